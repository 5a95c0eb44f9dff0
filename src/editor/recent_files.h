// The files opened and saved lately, kept between runs in the player's state
// directory as "recent-mazes", one absolute path a line, newest first, so
// that Up on the path line reaches yesterday's maze too.
#pragma once

#include "editor/file_chooser.h"

// The list as the last run left it (nothing when there is none).
void load_recent_files(file_chooser &c);

// A file opened or saved: first in the list, and the list kept. A list that
// cannot be written stays this run's alone: nothing of the maze depends on it.
void note_recent_file(file_chooser &c, const std::string &absolute_path);
