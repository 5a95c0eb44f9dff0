// The shortest way to a tile, for a player to follow and for the level
// editor to draw: the input records from the game's start (the load of the
// maze, L, among them), where the hero stands after each, and the way in a
// player's words.
#pragma once

#include <string>
#include <vector>

#include "level/explore.h"
#include "world/input.h"

struct hero_place {
    int x, y; // the hero's position, as the game keeps it
};

struct hero_way {
    bool found = false;
    std::vector<input_record> records; // one per logic step, from the start
    std::vector<hero_place> places;    // after each record
    std::size_t load_step = 0;         // the record that holds L
    std::string words;
};

// The fewest steps from the game's start, the maze loaded the given way,
// until a tile window of (column, row) holds the hero; not found when no
// play loaded that way gets there, or the tile lies off the grid. Safe on
// any thread, as explore_grid.
hero_way find_way(const maze_grid &grid, premise from, int column, int row);

// Replays records from the game's start with the game's own step for the
// hero, the built-in room until the step that holds L and `grid` after it:
// where the hero is after each.
std::vector<hero_place> replay_way(const maze_grid &grid, const std::vector<input_record> &records);
