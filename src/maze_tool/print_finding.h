// Findings printed the way compilers print them:
//
//   FILE:LINE:COLUMN: error|warning|note: message [name]
//   <the source line>
//   <a caret under the spot, tildes under the rest of the number>
//
// LINE and COLUMN count from 1, COLUMN in bytes, so editors and CI problem
// matchers can jump to the spot. A finding about the whole file has no line
// and column ("FILE: error: message [name]"). `check --json` prints the same
// findings one JSON object a line.
#pragma once

#include <cstdio>

#include "level/fixes.h"
#include "level/level.h"

// Prints one finding with its source line and caret.
void print_finding(std::FILE *out, const maze_text &maze, const finding &f);

// Prints one finding as one line of JSON: file, line and column (null for
// the whole file), severity, name, message, cells ([column, row] pairs) and
// leads_to (for walls the hero steps into, the floor tiles reached only
// through them; empty for every other finding) and fixes (alternatives, each
// a list of [column, row, code]).
void print_finding_json(std::FILE *out, const maze_text &maze, const finding &f,
                        const std::vector<tile_fix> &fixes = {});
