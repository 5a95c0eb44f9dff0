// The classic form of a BMP file, the only one the library's loader reads:
// a 40-byte info header, rows stored bottom-up, the colour table and the
// pixels where the loader looks for them.
#pragma once

#include <vector>

#include "image/bmp_check.h"

// The same picture as the checked file `bytes` with the layout the check
// found: the same sides, bit count, compression, colour masks, colour table
// and pixels. Alpha masks, colour spaces and profiles are left behind.
std::vector<unsigned char> classic_bmp(const unsigned char *bytes, const bmp_layout &l);
