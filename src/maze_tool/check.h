// What the game will make of a maze file: every finding, with the cells they
// concern and where the hero can get, for `check` to print and `render` to
// mark.
#pragma once

#include <vector>

#include "maze_tool/diagnostics.h"
#include "maze_tool/explore.h"
#include "maze_tool/maze_text.h"
#include "maze_tool/tiles.h"

struct maze_analysis {
    std::vector<finding> findings;            // in the order of the text
    bool flagged[MAP_ROWS][MAP_COLUMNS] = {}; // a finding concerns the cell
    bool explored = false;                    // `reach` holds the search
    exploration reach;
};

// What the game's reading makes of the file alone: where it stops or skips,
// too few or too many numbers, numbers that wrap, a file too large to read.
std::vector<finding> reading_findings(const maze_text &maze);

// Analyses a maze file that the game reads (or refuses as too large), its
// grid loaded over the game's built-in layout, against a loaded tile set.
// `tiles_failed` says the tile set beside the maze would not load.
maze_analysis analyse_maze(const maze_text &maze, const tile_set &tiles, bool tiles_failed);
