// The search from the start with tiles closed, a state at a time: a
// breadth-first walk over the hero's states stepped by step_every_way, for
// the tests to hold the word search against.
#pragma once

#include "level/closed_search.h"

closed_reach search_closed_state_by_state(const maze_grid &grid, const cell_marks &closed,
                                          const search_goal *enough = nullptr);
