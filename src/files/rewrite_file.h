// Rewriting a user's file: refused where rewrite_allowed.h refuses, else
// replaced in one step as replace_file.h replaces it. The tool's `format` and
// the editor's save write through it.
#pragma once

#include <string>

#include "files/replace_file.h"

// False, with why in `why` (the refusal, or what went wrong), when the file
// was not rewritten; it is then as it was.
bool rewrite_file(const char *path, const file_writer &write, std::string &why);
