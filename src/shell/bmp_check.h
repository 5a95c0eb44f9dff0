// A check of a BMP file before the library's loader sees it: the loader
// crashes, corrupts memory or stalls on some malformed files.
#pragma once

#include <cstddef>

// True when the bytes form a BMP that the loader reads whole, within bounds
// and with the file's own colours: an OS/2 (12-byte) or Windows (40-byte)
// header, sides of 1 to 4096 stored bottom-up, 1, 4, 8, 16, 24 or 32 bits,
// uncompressed, RLE8, RLE4 or one of the loader's bitfield layouts, every
// pixel inside the file, every index inside the colour table, and RLE runs
// that stay inside the image and end with the end-of-bitmap mark.
bool bmp_bytes_are_loadable(const unsigned char *bytes, std::size_t size);

// Same for a file; false when it cannot be read.
bool bmp_file_is_loadable(const char *path);
