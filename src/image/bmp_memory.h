// The library's BMP loader, reading from memory instead of a file.
#pragma once

#include <cstddef>

struct BITMAP;

// What load_bmp makes of a file with these bytes: the image converted to the
// current colour depth, or nullptr. The colour table goes to the library's
// default_palette, as load_bmp's does.
BITMAP *load_bmp_from_memory(const unsigned char *bytes, std::size_t size);
