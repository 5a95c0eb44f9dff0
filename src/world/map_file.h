// The maze file "liczby.txt", as the game opens it: only a regular file of
// sane size is read, and opening it never blocks, whatever lies at that name
// (a named pipe, a device, a directory, a link to one of them).
#pragma once

#include <cstddef>

#include "files/regular_file.h"
#include "world/game_constants.h"
#include "world/maze_reader.h"

using maze_file_status = file_status;
using maze_file = regular_file;

// Opens a maze file for reading, or says why it is not read.
inline maze_file open_maze_file(const char *path) {
    return open_regular_file(path, MAZE_FILE_LIMIT);
}

// Reads "liczby.txt" from the working directory into `map`. A file that is
// not there or not read (see above) leaves the map as it was.
void reload_map();
