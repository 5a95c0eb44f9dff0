// A check of a BMP file before the library's loader sees it: the loader
// crashes, corrupts memory or stalls on some malformed files.
#pragma once

#include <cstddef>

// True when the bytes form a BMP that the loader reads safely.
bool bmp_bytes_are_loadable(const unsigned char *bytes, std::size_t size);

// Same for a file; false when it cannot be read.
bool bmp_file_is_loadable(const char *path);
