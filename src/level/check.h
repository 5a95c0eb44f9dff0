// The check of a grid: what the game will make of it, every finding with the
// cells it concerns, and where the hero can get.
#pragma once

#include <atomic>

#include "level/maze_analysis.h"
#include "level/tile_facts.h"

// Checks `grid`, loaded over the game's built-in layout, of which the level
// sets the cells in `set`, against a tile set (`tiles_failed`: it would not
// load, which the game would not survive). The findings come about the level
// as a whole first, then in the reading order of the first cell the level
// sets that each concerns, the walls the hero steps into ([first-walk],
// [wall-entered]) after all others. Safe on any thread: it borrows only that thread's
// hero and map.
// Given `stop`, the searches end early once it is set, and what the check
// returns then is incomplete: to be thrown away.
maze_analysis check_grid(const maze_grid &grid, const cell_marks &set, const tile_facts &tiles,
                         bool tiles_failed, judged_loads judged = judged_loads::both,
                         const std::atomic<bool> *stop = nullptr);

// Findings about walls the hero steps into, which come last.
bool about_leaks(const finding &f);

// The same for a grid whose every cell is the level's.
maze_analysis check_grid(const maze_grid &grid, const tile_facts &tiles, bool tiles_failed,
                         judged_loads judged = judged_loads::both,
                         const std::atomic<bool> *stop = nullptr);
