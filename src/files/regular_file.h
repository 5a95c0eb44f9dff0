// Opening a file that a player or a tool may have put anything at: only a
// regular file of a bounded size is read, and opening never blocks, whatever
// lies at the name (a named pipe with no writer, a device, a directory, a
// link to one of them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class file_status {
    open,        // `fd` is open for reading
    missing,     // no such file, or a part of its path is not a directory
    not_regular, // a directory, named pipe, device or socket: `kind` says which
    too_large,   // over the limit given
    unreadable,  // it exists but cannot be opened or examined: `error` says why
};

struct regular_file {
    file_status status;
    int fd;            // open only when status is open; the caller closes it
    int error;         // errno of the failure, or 0
    std::int64_t size; // bytes, when known
    const char *kind;  // what it is: "a regular file", "a directory", ...
};

// Opens a file for reading if it is a regular file of at most `limit` bytes,
// or says why it is not read.
regular_file open_regular_file(const char *path, std::uint64_t limit);

// Reads up to `limit` bytes of an open file into `bytes` (fewer when the file
// is shorter); false with errno set when a read fails.
bool read_up_to(int fd, std::size_t limit, std::string &bytes);
