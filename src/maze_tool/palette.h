// The tile set as a labelled sheet for the level maker: each code's tile as
// the game draws it, laid out as in the tile set (four to a row, in code
// order), its code under it, the wall framed.
#pragma once

#include <string>

struct BITMAP;

// At most this many codes on a sheet (256 rows of the tile set); the game's
// own set has 16.
constexpr int PALETTE_MOST_CODES = 1024;

// Where on the sheet a code's tile lies (its top-left corner); its label is
// under it.
void palette_tile_place(int code, int &x, int &y);

// The colour of the wall's frame and label.
int palette_wall_colour();

// How many codes the sheet has places for: the tile set's room, at most
// PALETTE_MOST_CODES.
int palette_codes(BITMAP *tiles);

// The sheet, headed by `name` and the tile set's size: every code with any
// of a tile (whole, or in part with the grey background around it, as the
// game draws it), with its code. nullptr when there is no memory for it.
BITMAP *draw_palette(BITMAP *tiles, const std::string &name);
