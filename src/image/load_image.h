// Loads one of the game's images, but only once the file has passed the BMP
// check: the library's loader is not safe on a malformed file.
#pragma once

#include <string>

struct BITMAP;

// The image converted to the current colour depth, or nullptr with the
// reason in `why` (the system's word for a file that cannot be read, or the
// check's for one it turns down). V4 and V5 files and top-down rows reach the
// library in their classic form.
BITMAP *load_checked_bmp(const char *path, std::string &why);
