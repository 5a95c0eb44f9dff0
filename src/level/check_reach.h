// Where the hero gets: floor, diamonds and walls, by the exact searches of
// explore.h.
#pragma once

#include "level/check_cells.h"

// How a wall the hero passes into is shown a way in, as the level tool's
// note ends; the editor says its own way instead.
constexpr char WAY_IN_HINT[] = "labirynt-maze way shows a way in";

void check_reach(cell_check &check);
