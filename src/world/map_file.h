// Loading the maze layout from the hand-edited text file "liczby.txt".
#pragma once

#include <cstddef>
#include <cstdio>

#include "world/map.h"

// Reads up to 300 decimal integers from `file` into `grid`, row by row, by the
// rules of a "%d" formatted read: white space skipped, optional sign, digits.
// A read that cannot start a number fails there, and every later read fails
// at the same place; cells not read keep their codes. A number of any length
// keeps the low 16 bits of its exact value, read as signed.
void read_maze(std::FILE *file, std::int16_t (&grid)[MAP_ROWS][MAP_COLUMNS]);

// Same, from text in memory (the fuzzer and the tests use this).
void read_maze_text(const char *text, std::size_t length,
                    std::int16_t (&grid)[MAP_ROWS][MAP_COLUMNS]);

// Reads "liczby.txt" from the working directory into `map`. A missing or
// unreadable file leaves the map as it was.
void reload_map();
