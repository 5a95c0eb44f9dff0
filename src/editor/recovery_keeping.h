// The recovery file follows the document: written within a second of the
// first change it does not hold, and at once after many changes, however
// the changes keep coming (a crash loses at most the last second or two);
// removed as soon as the grid matches the file again (an undo back to the
// save, a save, a discard, a reload). This editor removes only a recovery
// it wrote itself: one found at the start stays until the maker answers.
#pragma once

#include "editor/editor.h"

// How long a change may wait for the recovery file, and how many may.
constexpr auto RECOVERY_DELAY = std::chrono::seconds(1);
constexpr int RECOVERY_CHANGES = 50;

// After every change of the grid (a painted tile, an undo, a reload), at
// e.now.
void note_change(editor_state &e);

// Writes the recovery file when its time or its count has come.
void keep_recovery_in_time(editor_state &e);

// Has it written now (e.orders.write_recovery), when the grid has changes
// the file does not hold.
void write_recovery_now(editor_state &e);

// The write failed: the status line says why, and it is tried again a
// second later.
void recovery_not_written(editor_state &e, const std::string &why);

// The write went to the player's state directory: the status line says
// where, at once.
void recovery_written_elsewhere(editor_state &e, const std::string &where);

// The grid matches the file again, or the maker discarded the changes:
// the recovery this editor wrote goes (e.orders.remove_recovery).
void drop_recovery(editor_state &e);
