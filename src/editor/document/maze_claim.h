// Which editor has a maze open, so that a second editor on the same file
// says so before it offers the first one's live recovery as a crash's or
// saves over its work.
//
// Mature editors mark a file as open where the next one looks: Vim's swap
// file and LibreOffice's ".~lock.NAME#" are made when the file is opened,
// Emacs's ".#NAME" at the first change. The claim here is made at open, as
// Vim and LibreOffice do, so that an editor that has changed nothing yet is
// noticed too; and it is a file of its own, ".NAME.lock" beside the maze (in
// the player's state directory when that directory takes no file), apart
// from the recovery, which comes and goes with the unsaved changes. It holds
// its owner's record (recovery.h); a claim whose owner no longer runs is
// stale, and the next editor's claim replaces it. Two editors started in
// the same instant may both claim: the claim warns, and each recovery's own
// record is what keeps one editor from removing another's work.
#pragma once

#include <string>

#include "editor/document/owner.h"

struct document;

// Another running editor has claimed the maze: true, with which.
bool maze_claimed_elsewhere(const document &doc, process_owner &holder);

// Claims the maze for this editor (call once it is opened for editing, and
// no other running editor holds it). False with why in `message` when no
// place takes the claim: the editing goes on, only a second editor would
// not be warned.
bool claim_maze(document &doc, std::string &message);

// Removes this editor's claim, if it is still its own: at every exit.
void release_maze(document &doc);
