// Loads one of the game's images, but only once the file has passed the BMP
// check: the library's loader is not safe on a malformed file.
#pragma once

struct BITMAP;

// The image converted to the current colour depth, or nullptr when the file
// is missing, fails the check or is refused by the library.
BITMAP *load_checked_bmp(const char *path);
