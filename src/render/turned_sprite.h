// A sprite drawn turned about its middle: the library's rotate_sprite, alone
// in a file of its own (see the top-level CMakeLists.txt for why).
#pragma once

#include <allegro.h>

// Draws `sprite` onto `canvas` with its top left at (x, y), turned by
// `angle` (16.16 fixed point, 256 to the full turn). x and y may be negative.
void draw_turned_sprite(BITMAP *canvas, BITMAP *sprite, int x, int y, fixed angle);
