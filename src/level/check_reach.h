// Where the hero gets: floor, diamonds and walls, by the exact searches of
// explore.h.
#pragma once

#include "level/check_cells.h"

void check_reach(cell_check &check);
