// The picture `way -o` draws: the maze as the game draws it with the hero's
// way over it, tile by tile, and, when the way starts with a walk in the
// built-in room before L, that walk beside the maze in a small drawing of
// the built-in room.
#pragma once

#include "level/level.h"

struct BITMAP;

// SCREEN_WIDTH wide, or wider by the built-in room's drawing and a margin on
// each side of it; SCREEN_HEIGHT high. nullptr when there is no memory.
BITMAP *draw_way_picture(const maze_grid &grid, BITMAP *tiles, const hero_way &way);
