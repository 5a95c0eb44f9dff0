// The level being edited, as a value: the grid, its undo history, and what
// the editor knows of the file on disk. Nothing here draws or reads a
// device; the window turns the player's input into these calls, and the
// unit tests call them as a script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/document/file_stamp.h"
#include "editor/document/recovery.h"
#include "level/level.h"
#include "world/maze_reader.h"

// One tile changed by an edit: which, what it was, what it became.
struct cell_change {
    int column;
    int row;
    std::int16_t before;
    std::int16_t after;
};

// One undo step: a whole stroke, fill or rectangle, however many tiles.
struct edit_step {
    std::vector<cell_change> changes;
};

struct document {
    std::string path;  // the maze file, as given
    maze_grid grid{};  // what is being edited
    std::string bytes; // the file's bytes as last read or written ("" when new)
    bool file_existed = false;
    // The file had reading errors (a BOM, a letter, too few numbers): the
    // grid is what the game would load over its built-in room, and the first
    // save asks before rewriting the file whole.
    bool had_reading_errors = false;
    // Tiles the file does not set (its reading stopped before them); cleared
    // by the first save.
    bool unset[MAP_ROWS][MAP_COLUMNS] = {};
    // What the game's reading made of the file as last read or written
    // (offsets into `bytes`), for the findings list.
    std::vector<finding> file_findings;
    file_stamp disk; // the file as last read or written
    // The saved state's file is not the one on disk: the grid was restored
    // from a recovery begun from a file that changed since. A save asks.
    bool base_differs = false;
    std::uint64_t base_hash = 0; // content_hash of the saved state's file
    std::string absolute_path;   // the maze's, fixed at open: recoveries name it

    std::string recovery_file;    // where this editor last wrote its recovery
    std::string adopted_recovery; // the recovery restored from, this editor's to remove
    file_stamp adopted_identity;  // which file that was
    std::string claim_file;       // this editor's claim to the maze (maze_claim.h)

    std::vector<edit_step> undo_list;
    std::vector<edit_step> redo_list;
    edit_step stroke;              // the stroke being painted, not yet an undo step
    bool stroke_open = false;      // between begin_stroke and end_stroke
    std::size_t saved_depth = 0;   // undo_list's size when the file matched the grid
    bool saved_depth_lost = false; // the matching state was undone past and replaced
};

// --- Editing: each change is one undo step, and clears what redo had. ---

// A stroke: begin, paint every tile the pointer crosses, end. A tile painted
// twice in one stroke is one change; a stroke that changed nothing leaves no
// undo step. The grid shows each tile as it is painted. A paint outside a
// stroke is a stroke of its own; any other edit, undo, redo or save ends the
// stroke in progress first. Tiles off the grid are ignored.
void begin_stroke(document &doc);
void paint(document &doc, int column, int row, std::int16_t code);
void end_stroke(document &doc);

// The connected region (up, down, left, right) of tiles with the code of
// (column, row), all set to `code`.
void flood_fill(document &doc, int column, int row, std::int16_t code);

// Every tile between two corners, either order, set to `code`.
void fill_rectangle(document &doc, int column0, int row0, int column1, int row1, std::int16_t code);

// False when there is nothing to undo (redo).
bool undo(document &doc);
bool redo(document &doc);

// The grid differs from what the file held when last read or saved.
bool modified(const document &doc);

// Makes `grid` the document's as one undo step (a reload, a restored
// recovery); no step when nothing changes.
void replace_grid(document &doc, const maze_grid &grid);

// --- The file. ---

enum class open_outcome {
    opened,   // read; doc.had_reading_errors tells whether it read cleanly, and
              // `message`, when not empty, says what to tell at once (a file
              // too large for the game to read)
    new_file, // nothing there yet: the built-in room, created on the first save
    refused,  // a directory, FIFO, device, unreadable: `message` says why
};
// Reads the maze at `path` the way the game does, over its built-in room.
// A path whose directory is missing is refused too: it could never be saved;
// so is a link that leads to no file, named with where it points.
// A refusal's `message` is whole, in the level tool's words: "cannot read
// 'FILE': it is a directory; the game reads only a regular file".
open_outcome open_document(const std::string &path, document &doc, std::string &message);

// What is at the path now, compared with what the editor last read or wrote.
file_stamp stamp_of(const std::string &path);
bool changed_on_disk(const document &doc);
// changed_on_disk, and then the file's bytes differ from those the editor
// read or wrote: a file merely touched, or written again with the same
// bytes, takes its new stamp and is no change. Reads the file only when its
// stamp changed.
bool disk_content_changed(document &doc);

// Reads the file again, dropping the history's claim that it matches: the
// edits stay undoable (the reload is one undo step). `message` says what
// happened, in a sentence; on false (it is no longer a file the game reads)
// only why, and the document is as it was. A file removed by another program
// leaves the grid as it is, unsaved: true.
bool reload_from_disk(document &doc, std::string &message);

enum class save_outcome {
    saved,
    changed_on_disk,    // another program changed the file since it was read: ask first
    needs_confirmation, // the file had reading errors: ask before rewriting it whole
    failed,             // `message` says why (the reason alone); every edit is kept
};
// Writes the grid as `labirynt-maze format` lays it out, keeping what the
// file had after its 300th number, in one atomic replace. The file is read
// first and compared byte for byte with what the editor read or wrote, so a
// change that left the stamp as it was is caught too. `force` answers yes to
// both questions; a rewrite the file's owner would not expect (a read-only
// file, hard links, another user's file) fails whatever `force` says, and
// so does a grid whose laid-out text would pass the game's limit on a maze
// file's size: the game would not read the file.
save_outcome save_document(document &doc, bool force, std::string &message);

// A new maze: the built-in room, untitled (an empty path) until it is
// saved under a name.
void start_untitled(document &doc);

// Saves the grid at `path`, which becomes the document's file: the text a
// save here would write (the grid laid out, then what this document's file
// held after its 300th number), over whatever is there (the caller has
// asked), refused as save_document refuses. On failure the document is as
// it was. The history stays; the saved state is the grid now.
save_outcome save_document_as(document &doc, const std::string &path, std::string &message);
