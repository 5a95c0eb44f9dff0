// The pieces fixes are built from: the floor code a changed tile takes, and
// the openings, sets of walls whose turning to floor joins a region to
// floor the hero already reaches.
#pragma once

#include <cstdint>
#include <vector>

#include "level/cells.h"
#include "level/fixes.h"

// The floor code most used around `cells` (the eight cells about each);
// else the most used in the grid; else 0.
std::int16_t floor_around(const maze_grid &grid, const cell_group &cells);

// Every cell of `cells` set to `code`.
tile_fix all_to(const cell_group &cells, std::int16_t code);

// Sets of inner walls, joined by sides, at most widest_opening of them,
// that join `region` to a cell marked in `reached`; fewest first. A wall
// cell of the region itself is always among them.
std::vector<cell_group> openings(const maze_grid &grid, const cell_marks &reached,
                                 const cell_group &region);

// The floor joined by sides to `cell`, in reading order, or the cell alone
// when it is a wall.
cell_group region_of(const maze_grid &grid, std::pair<int, int> cell);
