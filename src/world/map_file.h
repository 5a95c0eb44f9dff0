// The maze file "liczby.txt", as the game opens it: only a regular file of
// sane size is read, and opening it never blocks, whatever lies at that name
// (a named pipe, a device, a directory, a link to one of them).
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/maze_reader.h"

// A maze file larger than this is not read: thousands of times any real maze,
// and small enough that holding L on it keeps the game running smoothly.
constexpr std::size_t MAZE_FILE_LIMIT = 1024 * 1024;

enum class maze_file_status {
    open,        // `fd` is open for reading
    missing,     // no such file, or a part of its path is not a directory
    not_regular, // a directory, named pipe, device or socket
    too_large,   // over MAZE_FILE_LIMIT bytes
    unreadable,  // it exists but cannot be opened or examined: `error` says why
};

struct maze_file {
    maze_file_status status;
    int fd;            // open only when status is open; the caller closes it
    int error;         // errno of the failure, or 0
    std::int64_t size; // bytes, when known
};

// Opens a maze file for reading, or says why it is not read.
maze_file open_maze_file(const char *path);

// Reads "liczby.txt" from the working directory into `map`. A file that is
// not there or not read (see above) leaves the map as it was.
void reload_map();
