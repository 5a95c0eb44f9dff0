// How exact a way's timing must be for a person to follow it: the way cut
// into its parts (runs of records with the same keys, the step that holds L
// alone), and for each whether its length matters: whether the way still
// gets there when that part ends up to `timing_slack` steps sooner or later
// and everything after it comes as much sooner or later.
#pragma once

#include <cstddef>
#include <vector>

#include "level/replay.h"

// How many steps (a hundredth of a second each) a person's release of a key
// may come early or late.
constexpr int timing_slack = 3;

// Records [from, to): one key combination held, or let go, or the step that
// holds L.
struct way_part {
    std::size_t from, to;
};

std::vector<way_part> parts_of(const std::vector<input_record> &records);

// Whether playing `records` and then letting go until the hero stands still
// brings the hero into the window of (column, row) at some step.
bool gets_there(const maze_grid &grid, std::vector<input_record> records, int column, int row);

// Whether the part's length matters: some change of up to `timing_slack`
// steps either way (a key stays held at least one step) no longer gets there.
// The step that holds L is pressed, not timed: never step-exact.
bool step_exact(const maze_grid &grid, const std::vector<input_record> &records, const way_part &p,
                int column, int row);

// The step-exact parts of a way, in order, as flags per part of parts_of.
std::vector<bool> exact_parts(const maze_grid &grid, const std::vector<input_record> &records,
                              int column, int row);

// How a way ranks for a person: fewer step-exact parts first, then fewer
// instructions (keys held, L pressed), then fewer steps.
struct way_rank {
    int exact = 0, instructions = 0;
    std::size_t steps = 0;
    bool operator<(const way_rank &o) const {
        if (exact != o.exact)
            return exact < o.exact;
        if (instructions != o.instructions)
            return instructions < o.instructions;
        return steps < o.steps;
    }
};

// The rank of a way whose `step_exact` is known.
way_rank rank_of(const hero_way &way);
