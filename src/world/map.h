// The maze grid: tile codes, tile geometry and the tile window shared by
// movement, pickup and the readouts.
#pragma once

#include <algorithm>
#include <cstdint>

struct BITMAP;

constexpr int MAP_COLUMNS = 20;
constexpr int MAP_ROWS = 15;
constexpr int TILE_SIZE = 40;
constexpr std::int16_t WALL_TILE = 8;

// Row by row: map[row][column]. Holds the built-in layout from program start.
extern std::int16_t map[MAP_ROWS][MAP_COLUMNS];

// The built-in layout: walls around the border, plain floor (15) inside.
extern const std::int16_t initial_map[MAP_ROWS][MAP_COLUMNS];

// Puts the built-in layout back (tests and benchmarks start from it).
void restore_initial_map();

// Code of a cell; a cell outside the grid reads as a wall, so nothing can
// ever be sent off the grid.
std::int16_t map_cell(int column, int row);

// A point belongs to a tile when it lies within 20 pixels of the tile's
// origin on both axes, ends included.
inline bool in_tile_window(int x, int y, int column, int row) {
    const int ox = column * TILE_SIZE;
    const int oy = row * TILE_SIZE;
    return ox - 20 <= x && x <= ox + 20 && oy - 20 <= y && y <= oy + 20;
}

// Floor of a / TILE_SIZE, for pixel coordinates of either sign.
inline int floor_tiles(int a) {
    return a >= 0 ? a / TILE_SIZE : -((-a + TILE_SIZE - 1) / TILE_SIZE);
}

// The tile scan: calls visit(column, row) for every tile whose window holds
// (x, y), columns outer and rows inner, as a scan over the whole grid would.
// Only tiles from ceil((p - 20) / 40) to floor((p + 20) / 40) can hold p, at
// most two on each axis, so only those are visited.
template <typename Visit> void for_each_tile_holding(int x, int y, Visit visit) {
    const int first_column = std::max(0, floor_tiles(x + 19));
    const int last_column = std::min(MAP_COLUMNS - 1, floor_tiles(x + 20));
    const int first_row = std::max(0, floor_tiles(y + 19));
    const int last_row = std::min(MAP_ROWS - 1, floor_tiles(y + 20));
    for (int column = first_column; column <= last_column; column++)
        for (int row = first_row; row <= last_row; row++)
            visit(column, row);
}

// Draws `columns` x `rows` cells, starting at the given cell offsets, from the
// tile set onto `dest`. Cells outside the grid draw nothing.
void show_map(BITMAP *tiles, BITMAP *dest, int column_offset, int row_offset, int columns, int rows,
              int tile_size);
