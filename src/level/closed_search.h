// The search from the start with some tiles closed to the hero: every state
// whose position lies in a closed tile's window is left out, as if the hero
// could not get there. What is reached then, set beside what is reached
// with nothing closed, tells whether a group of walls the hero steps into
// leads anywhere.
#pragma once

#include "level/cells.h"
#include "level/explore.h"
#include "level/first_walk.h"

struct closed_reach {
    exploration reach; // entered tiles, diamonds picked up, states
    start_walk walk;   // the first walk among the states reached
};

// Searches `grid` loaded from the start, with the tiles marked in `closed`
// closed to the hero. Given `enough`, the search ends as soon as every tile
// it marks is entered and as many diamonds are picked up as it says (what
// is found then holds those, the state count falls short, and the first
// walk is not told). Safe on any thread, as explore_grid.
struct search_goal {
    cell_marks tiles = {};
    int diamonds = 0;
};
closed_reach search_closed(const maze_grid &grid, const cell_marks &closed,
                           const search_goal *enough = nullptr);
