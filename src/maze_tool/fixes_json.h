// A finding's fixes in `check --json`: a list of alternatives, each a list
// of [column, row, code]; [] where there is none.
#pragma once

#include <string>
#include <vector>

#include "level/fixes.h"

std::string fixes_json(const std::vector<tile_fix> &fixes);
