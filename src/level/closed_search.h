// The search from the start with some tiles closed to the hero: every state
// whose position lies in a closed tile's window is left out, as if the hero
// could not get there. What is reached then, set beside what is reached
// with nothing closed, tells whether a group of walls the hero steps into
// leads anywhere. It also tells which wall tiles the hero enters while an
// axis still walks toward the target the game starts it with: its first
// walk.
#pragma once

#include "level/cells.h"
#include "level/explore.h"

struct closed_reach {
    exploration reach; // entered tiles, diamonds picked up, states
    // Wall tiles entered while an axis still walks to its start target.
    cell_marks first_walk = {};
    // Tiles where that walk begins: the hero's tile in a state whose flag
    // toward the start target has just been set and that walks on from it.
    cell_marks first_walk_begins = {};
    // The tiles whose window holds the hero where it starts.
    cell_marks start_tiles = {};
};

// Searches `grid` loaded from the start, with the tiles marked in `closed`
// closed to the hero. Given `enough`, the search ends as soon as every tile
// it marks is entered and as many diamonds are picked up as it says (what
// is found then holds those, the state count falls short). Safe on any
// thread, as explore_grid.
struct search_goal {
    cell_marks tiles = {};
    int diamonds = 0;
};
closed_reach search_closed(const maze_grid &grid, const cell_marks &closed,
                           const search_goal *enough = nullptr);
