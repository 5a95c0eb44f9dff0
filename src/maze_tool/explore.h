// Where the hero can get in the maze now in `map`, found by running the
// game's own step for the hero (step_hero) under every combination of
// W/A/S/D, step after step, from the start, over every state the hero can
// get into. Exact: no flood fill over tiles, which the diagonal walk into a
// wall tile would fool.
#pragma once

#include <cstdint>
#include <vector>

#include "world/input.h"
#include "world/map.h"
#include "world/objects.h"

struct exploration {
    // A tile is entered when its window holds the hero in some reachable
    // state: the readouts outline it, and diamonds in it are picked up.
    bool entered[MAP_ROWS][MAP_COLUMNS] = {};
    // Per diamond slot, below the limit create_objects sets: picked up in
    // some reachable state.
    bool diamond_reached[SLOT_COUNT] = {};
    std::int64_t states = 0; // hero states reached, the start included

    // The first wall tile the hero gets into (in the order of the search),
    // with the shortest list of input records that walks it there.
    bool enters_a_wall = false;
    int wall_column = 0, wall_row = 0;
    std::vector<input_record> path_into_the_wall;

    // When a tile was asked for and the hero enters it: the shortest list of
    // input records that walks the hero into its window. The tests replay it
    // with the game's whole logic step, to show that where the search says
    // the hero gets, the game takes it.
    std::vector<input_record> path_into_the_tile;
};

// Explores the maze in `map` as if it were loaded before the hero's first
// step; with a tile given, also finds the way into it. Leaves `map` as it
// is; the hero record is changed while it runs and put back at the end.
exploration explore_maze(int column = -1, int row = -1);
