// A way the hero goes, as the input records of the game's logic steps from
// its start (the load of the maze, L, among them), and where the hero stands
// after each, found by replaying them with the game's own step.
#pragma once

#include <string>
#include <vector>

#include "world/input.h"
#include "world/maze_reader.h"

struct hero_place {
    int x, y; // the hero's position, as the game keeps it
};

struct hero_way {
    bool found = false;
    std::vector<input_record> records; // one per logic step, from the start
    std::vector<hero_place> places;    // after each record
    std::size_t load_step = 0;         // the record that holds L
    // Per part of the records (see way_timing.h): whether its length must
    // be kept to the step.
    std::vector<bool> step_exact;
    std::string words;
};

// Replays records from the game's start with the game's own step for the
// hero, the built-in room until the step that holds L and `grid` after it:
// where the hero is after each.
std::vector<hero_place> replay_way(const maze_grid &grid, const std::vector<input_record> &records);
