// A way a person can walk: a search over instructions rather than steps.
// Each instruction holds one key combination from where the hero stands
// still, lets go, and waits until the hero stands still again (the last one
// ends where the hero gets into the tile). A hold whose every length up to
// `timing_slack` steps shorter or longer ends the same way costs no
// timing; one that does not is step-exact. Ways are ranked by their
// step-exact holds, then their instructions, then their steps.
#pragma once

#include "level/explore.h"
#include "level/replay.h"
#include "level/way_timing.h"

// The records of the best such way into the window of (column, row), the
// maze loaded the given way, among those that rank before `to_beat`;
// `found` false when there is none. Only `found` and `records` are filled
// in. The keys held are one, or two of neighbouring sides: what a person
// holds.
hero_way find_steady_way(const maze_grid &grid, premise from, int column, int row,
                         const way_rank &to_beat);
