// The tool's PNG pictures read back with the library's PNG add-on, and
// compared pixel for pixel with the game's own bitmaps.
#pragma once

#include <allegro.h>
#include <loadpng.h>

#include <memory>
#include <string>

#include "allegro_headless.h"

namespace maze_tool_test {

struct bitmap_deleter {
    void operator()(BITMAP *b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// A PNG file read back at the game's colour depth, with no gamma
// correction, so that its pixels compare with the game's own bitmaps.
inline BITMAP *load_picture(const std::string &path) {
    ensure_allegro_headless();
    _png_screen_gamma = 0.0;
    return load_png(path.c_str(), nullptr);
}

// How many pixels of two bitmaps of one size differ (all of them when the
// sizes differ), and where the first one is.
struct difference {
    long count = 0;
    int x = -1, y = -1;
};

inline difference compare(BITMAP *a, BITMAP *b) {
    difference d;
    if (a->w != b->w || a->h != b->h) {
        d.count = static_cast<long>(a->w) * a->h + 1;
        return d;
    }
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y) && d.count++ == 0)
                d.x = x, d.y = y;
    return d;
}

} // namespace maze_tool_test
