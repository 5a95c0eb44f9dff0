// Replacing a file in one step, so that a failure never leaves it half
// written: the new content goes into a temporary file beside it, is synced,
// and is renamed over it.
//
// The temporary file has no name while it is written where the file system
// allows it (O_TMPFILE): it is given one only at the swap, a moment before
// the rename, so even a process killed outright (SIGKILL, a power cut) leaves
// nothing behind in the ordinary case. Elsewhere it is a hidden ".NAME.XXXXXX"
// beside the file.
//
// Signals: while replace_file runs, SIGINT, SIGTERM and SIGHUP remove a
// named temporary file before anything else happens. A signal the program
// leaves at its default then ends it with exit status 128 + the signal's
// number, as a shell reports a death by that signal; a signal it ignores
// stays ignored; a program's own handler is called after the removal, and
// when it returns, replace_file goes on (and fails, "interrupted", if it had
// a named temporary file to lose). The program's own dispositions are back
// in place when replace_file returns. One replacement at a time in a
// process, and never from a signal handler.
#pragma once

#include <functional>
#include <string>

// Fills the open temporary file (`fd`, which `temporary` names: a path that
// opens the same file, for writers that want a path); false, with the reason
// in `why`, when it could not.
using file_writer = std::function<bool(int fd, const char *temporary, std::string &why)>;

// Puts what `write` writes at `path`. A link is followed to the file it leads
// to, which is the one replaced; an existing file keeps its permissions (and
// its owner, where that may be given), a new one gets the usual ones (0666
// less the umask). Something other than a regular file at `path` is refused.
// On failure nothing at `path` changes, no temporary file is left, and `why`
// says what went wrong. Should an unnamed temporary file be refused its name
// at the swap, `write` is called once more, for a named one.
bool replace_file(const char *path, const file_writer &write, std::string &why);

// replace_file with a named temporary file from the start, as on a file
// system without unnamed ones: for tests of that way, and for measuring it.
bool replace_file_named_temporary(const char *path, const file_writer &write, std::string &why);

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool write_all(int fd, const std::string &bytes);

// The writer of a text, whole: false, with the system's reason, when it
// cannot be written.
file_writer text_writer(std::string text);
