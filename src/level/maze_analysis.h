// What the check makes of a level: every finding with the cells it
// concerns, and where the hero gets, for the level tool to print and draw
// and for the editor's overlay.
#pragma once

#include <string>
#include <vector>

#include "level/cells.h"
#include "level/explore.h"
#include "level/finding.h"

// Which ways of loading the maze (see explore.h) the findings about reach
// judge by: both (the default), or one of them alone.
enum class judged_loads { both, start, anywhere };

struct maze_analysis {
    std::vector<finding> findings;
    cell_marks flagged = {}; // a finding concerns the cell
    bool explored = false;   // the searches below were run
    judged_loads judged = judged_loads::both;
    exploration reach;          // the maze loaded from the start
    exploration reach_anywhere; // loaded anywhere in the built-in room
    // Tiles the hero enters only when the maze is loaded after walking.
    cell_marks after_walking = {};
    // Wall tiles the hero passes into, the maze loaded from the start.
    cell_marks wall_entered = {};
    // Of those, the walls the first walk from the start crosses, and the
    // walls of groups through which the hero reaches floor or a diamond it
    // reaches no other way (the overlay draws these by default).
    cell_marks first_walk = {};
    cell_marks leak_leads = {};
    // Diamonds picked up only when the maze is loaded after walking.
    bool diamond_after_walking[SLOT_COUNT] = {};

    // What the overlay marks in a cell. Floor that no play loaded the judged
    // way reaches:
    bool out_of_reach(const maze_grid &grid, int column, int row) const;
    // floor that only a walk before the load reaches (judged both ways):
    bool reached_only_after_walking(const maze_grid &grid, int column, int row) const;
    // a wall the hero passes into from the start:
    bool entered_wall(int column, int row) const;
    // one of those drawn: by default only those that lead somewhere, every
    // one with `all_leaks`.
    bool leak_drawn(int column, int row, bool all_leaks) const;
};

// Adds a finding about `cells` (the first it points at; none: the level as
// a whole), and flags them.
void add_finding(maze_analysis &out, severity level, const char *name, std::string message,
                 cell_group cells = {});
