// What the game's reading makes of a maze file's text alone: where it stops
// or skips a cell, too few or too many numbers, numbers that wrap past 16
// bits, a file too large to be read at all. Each finding points at its place
// in the text.
#pragma once

#include <vector>

#include "level/finding.h"
#include "level/maze_text.h"

std::vector<finding> reading_findings(const maze_text &maze);
