// Unsaved work kept so that a crash, a logout or a closed terminal loses
// nothing, and the record of who keeps it.
//
// A recovery file holds the grid in the layout the editor saves, so that the
// game's own reader reads it back (and an older editor still can), and after
// its 300th number, where that reader stops, lines that say whose it is and
// of which file:
//
//   # labirynt-edit: unsaved work; whose, and of which file
//   pid 4242
//   host maker-laptop
//   boot 6f1c...            the kernel's boot id
//   started 183746          the writer's start, clock ticks after boot
//   written 1766032000      seconds since 1970
//   maze /home/maker/levels/first.txt   (%XX for a byte below 32 and '%')
//   exists 1                the maze file as the work began from it:
//   device 2049             when opened or last saved
//   inode 131090
//   size 930
//   modified 1766031000000000000
//   hash 9b1c3e0f5a2d4e71   FNV-1a of its bytes
//
// It lies beside the maze as ".NAME.recover" (".NAME.PID.recover" while
// another running editor keeps that one), or, when that directory takes no
// file (read-only, removed, full), in the player's state directory as
// "NAME-HASH.recover", HASH naming the maze's absolute path, which the
// file's "maze" line confirms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/document/file_stamp.h"
#include "editor/document/owner.h"
#include "world/maze_reader.h"

struct document;

// What a recovery file says of itself besides the grid.
struct recovery_record {
    bool recorded = false; // false: written by an older editor, which said nothing
    process_owner owner;
    std::int64_t written = 0; // seconds since 1970
    std::string maze;         // the maze's absolute path
    file_stamp base;          // the maze file when the work began from it
    std::uint64_t base_hash = 0;
};

// What happened to the maze file since the work in a recovery began from it.
enum class file_since {
    unchanged, // the same bytes (a file merely written again with them too)
    changed,   // other bytes: restoring and saving would overwrite them
    removed,   // it was there and is gone
    appeared,  // it was not there (a new maze) and is now
    unknown,   // the recovery says nothing of it (an older editor's)
};

struct found_recovery {
    std::string path; // the recovery file
    maze_grid grid{};
    recovery_record record;
    file_stamp identity; // the recovery file itself, to remove exactly it
    // Another editor that is still running wrote it: never offered, never
    // removed; the window says that editor has the file open.
    bool owner_running = false;
    file_since since = file_since::unknown;
};

// The bytes' hash (FNV-1a, 64 bits): a change to a file is told by it.
std::uint64_t content_hash(const std::string &bytes);

// The recovery file's text: the grid, then its record.
std::string recovery_text(const maze_grid &grid, const recovery_record &record);
// The record's lines alone, from the line that marks them.
std::string record_text(const recovery_record &record);
// The record in a file's bytes, from its marking line on or after `from`
// (past a recovery's 300th number); recorded is false when it has none.
recovery_record read_record(const std::string &bytes, std::size_t from);

// Every whole recovery of the document's maze, beside it and in the
// player's state directory: those that may be offered first, newest first.
// Call at start-up, after open_document.
std::vector<found_recovery> find_recoveries(const document &doc);

// ".NAME.recover" beside the file: where a recovery goes first.
std::string recovery_path(const std::string &path);

// Writes the grid and this editor's record, whole or not at all: beside the
// file, or where that fails in the player's state directory. True when
// written; `message` is then empty, or says where the work went when it is
// not beside the file (to say at once). False with the reasons in
// `message`. It costs one small file written and synced (some 2 to 3 ms);
// it allocates, so it is not for a signal handler.
bool write_recovery(document &doc, std::string &message);

// Removes the recovery this editor wrote, and the one it restored, once the
// work is saved or discarded, or back at the saved state. Never another's:
// a recovery still unanswered at start-up, or one another running editor
// keeps, stays.
void remove_recovery(document &doc);

// Makes the found grid the document's, as one undo step, unsaved; the
// recovery becomes this editor's to remove. When the file changed since the
// work began, the document keeps the file's state as the recovery recorded
// it, so that the first save asks as for any change on disk.
void restore_recovery(document &doc, const found_recovery &found);

// The maker discarded a found recovery: it goes, unless its owner runs or it
// was replaced meanwhile.
void discard_recovery(const found_recovery &found);
