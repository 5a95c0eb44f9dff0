// Whether a file may be rewritten in place of the old one. A rewrite writes
// a new file beside it and renames it over the old (see replace_file.h), so
// it must not do what a level maker would not expect of saving a file:
// write over a file they made read-only, part hard links (the other names
// would keep the old content), or hand another user's file over to the
// caller. The tool's `format` and the editor's save ask before they write.
#pragma once

#include <sys/stat.h>

#include <string>

// True when the file found (`existing`, null when nothing is there yet) may
// be rewritten in its open directory `directory_fd` (whose path, for
// messages, is `directory`), or when nothing is there and the directory
// takes a new file. Otherwise false, with the cause in `why`, in words that
// say how to allow it: the file is read-only by its owner's permission bits,
// it has more than one name, it belongs to another user or group that the
// new file could not be given back to, or its directory does not take new
// files (the directory is named). A target_check for replace_file.
bool rewrite_allowed(const struct stat *existing, int directory_fd, const std::string &directory,
                     std::string &why);
