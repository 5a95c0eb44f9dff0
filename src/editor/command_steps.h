// What the window's commands (commands.h) share with the file commands
// (document_switch.h): the notice, the file's own findings, the claim on a
// maze and the unsaved work found beside it, a save and what follows it.
#pragma once

#include <string>

#include "editor/editor.h"

void tell(editor_state &e, const std::string &words, bool error = false);

// The document's reading errors listed until a save rewrites the file.
void read_file_findings(editor_state &e);

// A second editor started on the file is warned of this one (an untitled
// maze has no file to claim).
void claim(editor_state &e);

// Unsaved work an editor that did not close left on the document's file is
// offered; another running editor's is its own.
void offer_recovery(editor_state &e);

// The work found (e.question.recovered) restored over the document's grid,
// as one undo step; the recovery file is this editor's to remove from now.
void restore_found_work(editor_state &e);

// Saves, asking first where the file changed or had reading errors; an
// untitled maze asks for a name. What e.question.then says follows the save.
void save(editor_state &e, bool force);

// The document's file holds the grid now: the recovery goes, and what was
// to follow the save follows.
void saved(editor_state &e);
