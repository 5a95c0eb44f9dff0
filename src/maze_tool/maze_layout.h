// The layout `format` writes and the editor saves: 15 lines of 20 numbers in
// columns, the same grid the game reads.
#pragma once

#include <string>

#include "maze_tool/maze_text.h"

// The grid alone laid out: every code right-aligned to the widest, one space
// apart, a line break after each row.
std::string maze_layout(const maze_grid &grid);

// What a rewrite of `maze`'s file puts there with `grid` as its grid.
std::string formatted_maze(const maze_text &maze, const maze_grid &grid);
