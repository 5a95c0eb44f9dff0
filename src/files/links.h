// Links at a path that a program is asked to read or replace.
#pragma once

#include <string>

// True when `path` is a symbolic link that leads to no file (a dangling
// one), with `why` naming where it points: "it is a link to 'TARGET', which
// leads to no file". Writing through such a link would make a file wherever
// it points, and replacing it would silently turn it into a regular file.
bool dangling_link(const std::string &path, std::string &why);

// Where the link at `path` points, as it is written; "" when it is no link.
std::string link_target(const std::string &path);
