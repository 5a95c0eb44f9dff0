// The check of a maze file: how the game reads its text, then the check of
// the grid it reads, each finding placed in the text where it points (line
// and column for the level maker, as a compiler's diagnostics have them).
#pragma once

#include <vector>

#include "level/check.h"
#include "level/maze_text.h"

// Places findings about cells at the number that sets the first of their
// cells the file sets; one whose cells the file does not set (its reading
// stopped before them) is about the file as a whole.
void place_in_text(std::vector<finding> &findings, const maze_text &maze);

// Analyses a maze file that the game reads (or refuses as too large), its
// grid loaded over the game's built-in layout, against a tile set
// (`tiles_failed`: the one beside the maze would not load). Findings about
// the whole file come first, then in the order of the text. Safe on any
// thread, as check_grid.
maze_analysis analyse_maze(const maze_text &maze, const tile_facts &tiles, bool tiles_failed,
                           judged_loads judged = judged_loads::both);
