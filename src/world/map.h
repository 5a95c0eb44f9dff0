// The maze grid: tile codes, tile geometry and the tile window shared by
// movement, pickup and the readouts.
#pragma once

#include <algorithm>
#include <cstdint>

#include "world/game_constants.h"

// Row by row: map[row][column]. Holds the built-in layout from program start.
// Each thread has its own, as it has its own `hero`: the game runs its world
// on one thread, and a program that runs the rules beside a window (the level
// editor's analysis) runs them on a grid that no other thread sees.
extern thread_local std::int16_t map[MAP_ROWS][MAP_COLUMNS];

// The built-in layout: walls around the border, plain floor (15) inside.
extern const std::int16_t initial_map[MAP_ROWS][MAP_COLUMNS];

// Puts the built-in layout back (tests and benchmarks start from it).
void restore_initial_map();

// Whether the hero is kept out of tiles of this code: only code 8 is a wall,
// every other code is floor.
inline bool is_wall(std::int16_t code) {
    return code == WALL_TILE;
}

// Code of a cell; a cell outside the grid reads as a wall, so nothing can
// ever be sent off the grid.
inline std::int16_t map_cell(int column, int row) {
    if (column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS)
        return WALL_TILE;
    return map[row][column];
}

// A point belongs to a tile when it lies within TILE_WINDOW_REACH pixels of
// the tile's origin on both axes, ends included.
inline bool in_tile_window(int x, int y, int column, int row) {
    const int ox = column * TILE_SIZE;
    const int oy = row * TILE_SIZE;
    return ox - TILE_WINDOW_REACH <= x && x <= ox + TILE_WINDOW_REACH &&
           oy - TILE_WINDOW_REACH <= y && y <= oy + TILE_WINDOW_REACH;
}

// Floor of a / TILE_SIZE, for pixel coordinates of either sign.
inline int floor_tiles(int a) {
    return a >= 0 ? a / TILE_SIZE : -((-a + TILE_SIZE - 1) / TILE_SIZE);
}

// The tile scan: calls visit(column, row) for every tile whose window holds
// (x, y), columns outer and rows inner, as a scan over the whole grid would.
// Only tiles from ceil((p - reach) / 40) to floor((p + reach) / 40) can hold
// p, at most two on each axis, so only those are visited.
template <typename Visit> void for_each_tile_holding(int x, int y, Visit visit) {
    // ceil(a / 40) is floor((a + 39) / 40).
    constexpr int up_to_first = TILE_SIZE - 1 - TILE_WINDOW_REACH;
    const int first_column = std::max(0, floor_tiles(x + up_to_first));
    const int last_column = std::min(MAP_COLUMNS - 1, floor_tiles(x + TILE_WINDOW_REACH));
    const int first_row = std::max(0, floor_tiles(y + up_to_first));
    const int last_row = std::min(MAP_ROWS - 1, floor_tiles(y + TILE_WINDOW_REACH));
    for (int column = first_column; column <= last_column; column++)
        for (int row = first_row; row <= last_row; row++)
            visit(column, row);
}
