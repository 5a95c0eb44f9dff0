// The layout `format` writes and the editor saves: 15 lines of 20 numbers in
// columns, the same grid the game reads, and below it whatever the file held
// after its 300th number, which the game never reads and the maker keeps.
#pragma once

#include <string>

#include "level/maze_text.h"

// The grid alone laid out: every code right-aligned to the widest, one space
// apart, a line break after each row.
std::string maze_layout(const maze_grid &grid);

// What the file holds after its 300th number, as it goes below the laid-out
// grid: byte for byte, except that blanks and the line break that end the
// 300th number's line give way to the grid's own line break. Empty for a
// file the game does not read, or one that ends with its 300th number.
std::string maze_tail(const maze_text &maze);

// What a rewrite of `maze`'s file puts there with `grid` as its grid: the
// grid laid out, then the file's tail. Formatting that text again gives it
// back unchanged.
std::string formatted_maze(const maze_text &maze, const maze_grid &grid);
