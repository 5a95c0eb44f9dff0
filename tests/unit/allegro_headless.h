// Starts the library without a display, once per test binary: memory
// bitmaps, every drawing call and the built-in font work, nothing is shown.
#pragma once

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "world/game_constants.h"

// Starts the library once; sets the game's colour depth on every call, in
// case another test has changed it since.
inline void ensure_allegro_headless() {
    static const bool started = [] {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        return true;
    }();
    (void)started;
    set_color_depth(COLOUR_DEPTH);
}
