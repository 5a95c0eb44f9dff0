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
