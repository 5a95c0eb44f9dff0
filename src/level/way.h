// The way to a tile, for a player to follow and for the level
// editor to draw: the input records from the game's start (the load of the
// maze, L, among them), where the hero stands after each, and the way in a
// player's words.
#pragma once

#include "level/explore.h"
#include "level/replay.h"

// A way from the game's start, the maze loaded the given way, until a tile
// window of (column, row) holds the hero; not found when no play loaded that
// way gets there, or the tile lies off the grid. Of the ways there, the one
// with the fewest step-exact parts (see way_timing.h), then the fewest
// instructions, then the fewest steps, among the shortest way of all and the
// ways of whole instructions (way_search.h); "step-exact" appears in its
// words only for the parts whose length matters. Safe on any thread, as
// explore_grid.
hero_way find_way(const maze_grid &grid, premise from, int column, int row);
