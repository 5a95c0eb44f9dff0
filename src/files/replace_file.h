// Replacing a file in one step, so that a failure never leaves it half
// written: the new content goes into a temporary file beside it, is synced,
// and is renamed over it.
#pragma once

#include <functional>
#include <string>

// Fills the open temporary file (`fd`, at `temporary`); false, with the
// reason in `why`, when it could not.
using file_writer = std::function<bool(int fd, const char *temporary, std::string &why)>;

// Puts what `write` writes at `path`. A link is followed to the file it leads
// to, which is the one replaced; an existing file keeps its permissions (and
// its owner, where that may be given), a new one gets the usual ones (0666
// less the umask). Something other than a regular file at `path` is refused.
// On failure nothing at `path` changes, no temporary file is left, and `why`
// says what went wrong.
bool replace_file(const char *path, const file_writer &write, std::string &why);

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool write_all(int fd, const std::string &bytes);
