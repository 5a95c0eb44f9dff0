// Findings printed the way compilers print them:
//
//   FILE:LINE:COLUMN: error|warning|note: message
//   <the source line>
//   <a caret under the spot, tildes under the rest of the number>
//
// LINE and COLUMN count from 1, COLUMN in bytes, so editors and CI problem
// matchers can jump to the spot. A finding about the whole file has no line
// and column ("FILE: error: message").
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "maze_tool/maze_text.h"

enum class severity { note, warning, error };

struct finding {
    severity level;
    std::size_t offset; // where in the text; whole_file for none
    std::size_t length; // bytes to underline from there (at least the caret)
    std::string message;
};

constexpr std::size_t whole_file = static_cast<std::size_t>(-1);

// Prints one finding with its source line and caret.
void print_finding(std::FILE *out, const maze_text &maze, const finding &f);

// Tallies of what was printed, for the closing line ("2 errors, 3 warnings").
struct tally {
    int errors = 0;
    int warnings = 0;
    void count(const finding &f);
    std::string summary() const;
};
