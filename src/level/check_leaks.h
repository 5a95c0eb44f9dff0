// The walls the hero steps into from the start, judged by what they lead
// to: the first walk from the start on its own, then every other group.
#pragma once

#include "level/check_cells.h"
#include "level/first_walk.h"

// Needs the search from the start (maze_analysis::reach), the walls it
// enters (wall_entered) in `check.out`, and its first walk.
void check_leaks(cell_check &check, const start_walk &walk);
