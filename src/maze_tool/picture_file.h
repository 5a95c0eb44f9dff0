// The tool's pictures as PNG files, written with the library's PNG add-on.
#pragma once

#include <string>

struct BITMAP;

// Writes `picture` as a PNG file at `path` in one step: written beside it,
// checked whole and synced, then renamed over it, so that a failure leaves
// no partial file and an earlier picture by that name as it was. A link is
// followed to the file it leads to; an existing file keeps its permissions,
// a new one gets the usual ones (0666 less the umask). False, with the
// reason in `why`, when it cannot be written.
bool write_png_file(BITMAP *picture, const char *path, std::string &why);

// The picture `scale` times larger, each pixel a square of scale x scale
// pixels of its colour: nothing smoothed, nothing blended.
BITMAP *scaled_picture(BITMAP *picture, int scale);

// True when two paths name one existing file (the same file through
// different names or links included).
bool same_file(const char *a, const char *b);
