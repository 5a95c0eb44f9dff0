// What the game will make of a maze file: every finding, with the cells they
// concern and where the hero can get, for `check` to print and `render` to
// mark.
#pragma once

#include <vector>

#include "level/explore.h"
#include "level/finding.h"
#include "level/maze_text.h"
#include "level/tile_facts.h"

// Which ways of loading the maze the findings about reach judge by: both
// (the default), or one of them alone.
enum class premises { both, start, anywhere };

struct maze_analysis {
    std::vector<finding> findings;            // in the order of the text
    bool flagged[MAP_ROWS][MAP_COLUMNS] = {}; // a finding concerns the cell
    bool explored = false;                    // the searches below were run
    premises judged = premises::both;
    exploration reach;          // the maze loaded from the start
    exploration reach_anywhere; // loaded anywhere in the built-in room
    // Tiles the hero enters only when the maze is loaded after walking.
    bool after_walking[MAP_ROWS][MAP_COLUMNS] = {};
    // Wall tiles the hero passes into, the maze loaded from the start.
    bool wall_entered[MAP_ROWS][MAP_COLUMNS] = {};
    // Diamonds picked up only when the maze is loaded after walking.
    bool diamond_after_walking[SLOT_COUNT] = {};

    // Floor that no play loaded the judged way reaches.
    bool out_of_reach(const maze_grid &grid, int column, int row) const;
};

// What the game's reading makes of the file alone: where it stops or skips,
// too few or too many numbers, numbers that wrap, a file too large to read.
std::vector<finding> reading_findings(const maze_text &maze);

// Analyses a maze file that the game reads (or refuses as too large), its
// grid loaded over the game's built-in layout, against a loaded tile set.
// `tiles_failed` says the tile set beside the maze would not load. Safe on
// any thread (it borrows only that thread's hero and map).
maze_analysis analyse_maze(const maze_text &maze, const tile_facts &tiles, bool tiles_failed,
                           premises judged = premises::both);
