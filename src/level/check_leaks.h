// The walls the hero steps into from the start, judged by what they lead
// to: the first walk from the start on its own, then every other group.
#pragma once

#include "level/check_cells.h"

// Needs the search from the start (maze_analysis::reach) and the walls it
// enters (wall_entered) in `check.out`.
void check_leaks(cell_check &check);
