// The editor's commands: keys, questions and their answers, saving and
// quitting, the file watch and the recovery file.
#pragma once

#include "editor/editor.h"
#include "editor/input_events.h"

// A key pressed (or repeated): a shortcut, or the answer to a question.
void press_key(editor &e, const input_event &event);

// Alt or the middle button held over a tile asks for the way there.
void follow_way_wish(editor &e, const input_event &event);

// Ctrl+Q or the close button: asks first when there are unsaved changes.
void ask_to_quit(editor &e);

// Writes the recovery file when the grid has unsaved changes, removes it
// when it has none.
void keep_recovery(editor &e);

// Looks whether another program changed the file: reloads an unmodified
// grid, asks about a modified one.
void watch_file(editor &e);

// At the start: a recovery file left by an editor that did not close is
// offered.
void offer_recovery(editor &e);
