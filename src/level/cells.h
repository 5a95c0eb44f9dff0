// Cells of the grid as the findings name them ("tile 3 x 4", as the game's
// readouts do, counted from 0), and grouped where they touch.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/maze_reader.h"

// A mark per cell of the grid, row by row: marks[row][column].
using cell_marks = bool[MAP_ROWS][MAP_COLUMNS];

// Cells in reading order, as (column, row) pairs.
using cell_group = std::vector<std::pair<int, int>>;

// "tile C x R".
std::string tile_name(int column, int row);

// A cell in reading order (from 0), named as tile_name names it.
std::string cell_name(int index);

// A group by its size and first cell: "tile 3 x 4", or "12 cells from tile
// 3 x 4".
std::string group_name(const cell_group &group);

// "a wall" or "floor", what a code is to the hero.
const char *what_code_is(std::int16_t code);

// Whether cell `a` comes before `b` in reading order (row by row).
inline bool before_in_reading(const std::pair<int, int> &a, const std::pair<int, int> &b) {
    return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
}

// Marks every cell of `cells` in `marks`.
void mark_cells(const cell_group &cells, cell_marks &marks);

// A group's cells as marks (in a struct: an array is not returned).
struct marked_cells {
    cell_marks at = {};
};
marked_cells marks_of(const cell_group &cells);

// The marked cells in groups joined across their sides, each in reading
// order, the groups in the reading order of their first cells.
std::vector<cell_group> groups_of(const cell_marks &marked);
