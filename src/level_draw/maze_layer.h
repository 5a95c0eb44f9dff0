// A maze drawn exactly as the game draws its map, by the game's own frame
// code: for the level tool's pictures, its tile sheet and the editor's map.
#pragma once

#include "world/maze_reader.h"

struct BITMAP;

// The map layer for this grid onto `canvas` (or a part of a picture): what
// the game's window shows under everything else.
void draw_maze_layer(const maze_grid &grid, BITMAP *tiles, BITMAP *canvas);

// A cell of one code as the game's map layer draws it (the grey background,
// the code's tile over it) onto `cell`, a tile-sized bitmap or part of one:
// the tool's tile sheet and the editor's palette show the codes so.
void draw_code_cell(std::int16_t code, BITMAP *tiles, BITMAP *cell);

// The bottom layer of the game's frame for this grid, drawn from `tiles`:
// the whole window, SCREEN_WIDTH x SCREEN_HEIGHT. nullptr when there is no
// memory for it.
BITMAP *draw_maze_picture(const maze_grid &grid, BITMAP *tiles);
