// New, Open and Save As: the editor leaves one document for another as a
// clean close leaves it (its claim let go, the recovery it wrote removed
// once the work is saved or let go), and takes the next as a start takes
// it (claimed, or asked about when another editor has it; the unsaved work
// a crashed editor left on it offered). Unsaved changes are asked about
// first; nothing is let go before the new document is really there.
#pragma once

#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/input_events.h"

// The document's name for the maker: its file's name, or "untitled".
std::string document_name(const document &doc);
// The window's title: "labirynt-edit: NAME".
std::string window_title(const document &doc);

// Ctrl+N, Ctrl+O, Ctrl+Shift+S: true when `key` is one of them (and it is
// then carried out).
bool file_key(editor_state &e, const input_event &key);

// At the start, when nothing else is asked: the work on an untitled maze
// that an editor which did not close left in the player's directory.
void offer_untitled_work(editor_state &e);

// The path line for a name to save as; what e.question.then says follows
// the save.
void ask_for_name_to_save_as(editor_state &e);

// After a save: the new maze made, or the file to open asked for.
void carry_on_after_save(editor_state &e, after_save then);

// An answer to one of the file questions (leave_unsaved, choose_file,
// replace_file, open_elsewhere, restore_untitled).
void answer_file_question(editor_state &e, question asked, int key);

// A key, or a character typed, while the path line is asked for.
void chooser_key(editor_state &e, const input_event &key);
void chooser_text(editor_state &e, int character);

// The file questions in the window: the box's lines, and the status line's
// one-line summary.
std::vector<std::string> file_question_lines(const editor_state &e);
std::string file_question_summary(const editor_state &e);
