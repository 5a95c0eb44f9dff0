// Taking a path apart, the one way every program here does it.
#pragma once

#include <string>

// The directory that holds `path`: "." for a bare name, "/" for a name in
// the root.
std::string directory_of(const std::string &path);

// The last part of a path: its file's own name.
std::string file_name_of(const std::string &path);

// A hidden name beside `path`, in the same directory: ".NAME" and then
// `suffix`.
std::string hidden_beside(const std::string &path, const std::string &suffix);

// `path` from the root: its directory as the system resolves it (links and
// "..", when the directory is there), then its own name; relative to the
// working directory, as written, when the directory is gone.
std::string absolute_path_of(const std::string &path);
