// A way the hero can go, told in a player's words: moves in tiles ("tap A",
// "hold W until the hero stops (3 tiles)", "hold W+A for 2 tiles"), each
// naming only keys that change where the hero goes, step-exact timing said
// where the way needs it, and where the hero then stands.
#pragma once

#include <string>

#include "level/replay.h"

// The keys held in a record: "W", "S+D", or "" for none (L not among them).
std::string keys_of(const input_record &in);

// The way to (column, row) in words. Drops from it the keys that change
// nothing, so `way.records` may hold fewer keys afterwards.
std::string way_in_words(const maze_grid &grid, hero_way &way, int column, int row);
