// The hero's first walk from the start: the game aims it at a start target
// that may lie beyond a tile, and until A or D (W or S) sets a target of
// its own, holding the key toward that start target walks the hero on to
// it, through walls too. Told from the states a search found.
#pragma once

#include "level/cells.h"
#include "level/tile_reach.h"

struct start_walk {
    // Wall tiles entered while an axis still walks to its start target.
    cell_marks walls = {};
    // Tiles where that walk begins: the hero's tile in a state not yet
    // walking that one step takes, walking, to another position.
    cell_marks begins = {};
    // The tiles whose window holds the hero where it starts.
    cell_marks start_tiles = {};
};

// The first walk among the states `run` found in `grid` (made ready as
// `prepared`).
start_walk start_walk_of(const maze_grid &grid, const prepared_grid &prepared, const tile_run &run);
