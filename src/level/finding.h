// Findings printed the way compilers print them:
//
//   FILE:LINE:COLUMN: error|warning|note: message [name]
//   <the source line>
//   <a caret under the spot, tildes under the rest of the number>
//
// LINE and COLUMN count from 1, COLUMN in bytes, so editors and CI problem
// matchers can jump to the spot. A finding about the whole file has no line
// and column ("FILE: error: message [name]"). The name in brackets stays the
// same from one version to the next, as a compiler's warning options do; `check
// --json` prints the same findings one JSON object a line.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "maze_tool/maze_text.h"

enum class severity { note, warning, error };

struct finding {
    severity level;
    std::size_t offset; // where in the text; whole_file for none
    std::size_t length; // bytes to underline from there (at least the caret)
    std::string message;
    std::string name;                       // "unreachable-floor", ...
    std::vector<std::pair<int, int>> cells; // (column, row) pairs, from 0
};

// A tile as the game's readouts name it: "tile C x R", counted from 0.
std::string tile_name(int column, int row);

constexpr std::size_t whole_file = static_cast<std::size_t>(-1);

// Prints one finding with its source line and caret.
void print_finding(std::FILE *out, const maze_text &maze, const finding &f);

// Prints one finding as one line of JSON: file, line and column (null for
// the whole file), severity, name, message and cells ([column, row] pairs).
void print_finding_json(std::FILE *out, const maze_text &maze, const finding &f);

// Tallies of what was printed, for the closing line ("2 errors, 3 warnings").
struct tally {
    int errors = 0;
    int warnings = 0;
    void count(const finding &f);
    std::string summary() const;
};
