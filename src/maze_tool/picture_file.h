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

// Writes the picture as write_png_file does and destroys it; a null
// picture is one there was no memory for. Says why on stderr when it cannot
// be written. Returns the command's exit status: 0 written, 1 not.
int write_picture(BITMAP *picture, const char *output);

// True, with a message on stderr, when `output` is the file `input` (the
// maze file or the tile set, named in `what`), which the picture would
// replace.
bool output_is_input(const char *output, const char *input, const char *what);
