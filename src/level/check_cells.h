// The checks of a grid, each adding what it finds to the analysis: the tile
// set that keeps the game from starting, codes it has no tile for, an open
// border, a start on a wall (check_cells.cpp), and where the hero gets
// (check_reach.cpp).
#pragma once

#include "level/maze_analysis.h"
#include "level/tile_facts.h"

// What the checks read, and where they put what they find.
struct cell_check {
    const maze_grid &grid;
    // The cells the level sets: the others keep the codes of the maze
    // loaded before (a file whose reading stopped early), which are the
    // game's, not the level maker's.
    const cell_marks &set;
    maze_analysis &out;
};

void check_tile_set_loads(maze_analysis &out, const tile_facts &tiles);
void check_drawing(cell_check &check, const tile_facts &tiles); // codes with no tile
void check_border(cell_check &check);
void check_start(cell_check &check);
