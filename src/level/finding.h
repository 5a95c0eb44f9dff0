// What the check finds in a level: a finding's severity, its message and the
// name that stays the same from one version to the next (as a compiler's
// warning options do), the cells it concerns, and, once placed in a file's
// text, where there it points.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

enum class severity { note, warning, error };

// The offset of a finding about the whole file (or not placed in a text).
constexpr std::size_t whole_file = static_cast<std::size_t>(-1);

struct finding {
    severity level;
    std::size_t offset; // where in the text; whole_file for none
    std::size_t length; // bytes to underline from there (at least the caret)
    std::string message;
    std::string name;                       // "unreachable-floor", ...
    std::vector<std::pair<int, int>> cells; // (column, row) pairs, from 0
    // For a group of walls the hero steps into: the floor tiles (a
    // diamond's among them) that the hero reaches only through it.
    std::vector<std::pair<int, int>> leads_to = {};
};

// Tallies of findings, for a closing line ("2 errors, 3 warnings").
struct tally {
    int errors = 0;
    int warnings = 0;
    void count(const finding &f);
    std::string summary() const;
};
