// A way the hero can go, as a list of input records, told in a player's
// words ("from the start, hold S for 159 steps, then hold S+D for 26 steps").
#pragma once

#include <string>
#include <vector>

#include "world/input.h"

// The keys held in a record: "W", "S+D", or "" for none.
std::string keys_of(const input_record &in);

// The way, made easier to follow (a key let go and pressed again at once is
// held instead, wherever the hero still ends in the same place), from the
// last place on it where the hero stands still, or from the start. Walked
// with the game's own step.
std::string way_in_words(const std::vector<input_record> &way);
