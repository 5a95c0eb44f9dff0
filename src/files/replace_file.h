// Replacing a file in one step, so that a failure never leaves it half
// written: the new content goes into a temporary file beside it, is synced,
// and is renamed over it.
//
// The path is looked up once: its directory is opened, and every later step
// (the check of what is there, the temporary file, the rename) works in that
// open directory on the file's own name, never following a link there. A
// link or a file swapped in between the check and the rename is never
// written through; a file put there meanwhile fails the replacement.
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

#include <sys/stat.h>

#include <functional>
#include <string>

// Fills the open temporary file (`fd`, which `temporary` names: a path that
// opens the same file, for writers that want a path); false, with the reason
// in `why`, when it could not.
using file_writer = std::function<bool(int fd, const char *temporary, std::string &why)>;

// What replace_file does with a symbolic link at the path.
enum class at_link {
    follow, // replaces the file it leads to; a link that leads to no file is
            // refused, naming where it points
    refuse, // refuses it: for a program's own files, which nobody links
};

// A look at the file about to be replaced before anything is written:
// `existing` is null when there is none yet; `directory_fd` is its open
// directory, `directory` that directory's path for messages. False, with
// why in `why`, refuses the replacement.
using target_check = std::function<bool(const struct stat *existing, int directory_fd,
                                        const std::string &directory, std::string &why)>;

struct replace_rules {
    at_link links = at_link::follow;
    target_check check;           // none: every regular file may be replaced
    bool named_temporary = false; // as on a file system without unnamed files
};

// Puts what `write` writes at `path`. An existing file keeps its permissions
// (and its owner, where that may be given), a new one gets the usual ones
// (0666 less the umask). Something other than a regular file at `path` is
// refused. On failure nothing at `path` changes, no temporary file is left,
// and `why` says what went wrong. Should an unnamed temporary file be
// refused its name at the swap, `write` is called once more, for a named
// one.
bool replace_file(const char *path, const file_writer &write, std::string &why,
                  const replace_rules &rules = {});

// replace_file with a named temporary file from the start, as on a file
// system without unnamed ones: for tests of that way, and for measuring it.
bool replace_file_named_temporary(const char *path, const file_writer &write, std::string &why);

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool write_all(int fd, const std::string &bytes);

// The writer of a text, whole: false, with the system's reason, when it
// cannot be written.
file_writer text_writer(std::string text);
