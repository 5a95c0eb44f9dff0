// What the level analysis says about the grid being edited, as the editor's
// own plain data: the overlay's categories per tile, the marks of the start
// of play, the findings with their tiles and proven fixes, and the hero's
// shortest way to a tile. The only file of the editor that runs the check
// and the searches.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "world/maze_reader.h"

struct tile_facts;
struct maze_analysis;

struct tile_ref {
    int column;
    int row;
};

struct pixel_point {
    int x;
    int y;
};

struct mark_box {
    int x, y, w, h;
};

enum class finding_level { note, warning, error };

// A tile and the code a fix gives it.
struct tile_code {
    int column;
    int row;
    std::int16_t code;
};

// A change of tiles proven to mend a finding; no tiles: none is known.
struct editor_fix {
    std::vector<tile_code> tiles;
    // "set tile 7 x 3 and tile 8 x 3 to 15"; with no tiles, why none is
    // offered where the search says so, else empty.
    std::string words;
};

struct editor_finding {
    finding_level level;
    std::string message;
    std::vector<tile_ref> tiles; // the tiles it is about; none for the whole file
    std::string kind;            // "unreachable-floor", ...; empty for a reading error
    editor_fix fix{};            // the best fix found, once the fixes are searched
};

struct grid_analysis {
    bool explored = false; // the per-tile categories are known
    // Floor no play reaches (the maze loaded before the hero's first step).
    bool unreached[MAP_ROWS][MAP_COLUMNS] = {};
    // Floor the hero reaches only when it has walked before the maze is
    // loaded.
    bool after_walking[MAP_ROWS][MAP_COLUMNS] = {};
    // Walls the hero gets into, and of those the ones that lead somewhere
    // (drawn unless every leak is asked for).
    bool wall_entered[MAP_ROWS][MAP_COLUMNS] = {};
    bool leak_leads[MAP_ROWS][MAP_COLUMNS] = {};

    mark_box hero_start{};
    std::vector<mark_box> diamonds;
    std::vector<bool> diamond_unreached;           // per diamond, as `diamonds`
    std::vector<std::vector<pixel_point>> patrols; // the centre, step by step

    std::vector<editor_finding> findings;
    int errors = 0;
    int warnings = 0;
    // The findings' fixes are searched (they come after the rest).
    bool fixes_known = false;
};

// The analysis of `grid`, every cell of it the level's, against the tile
// set's facts (`tiles_failed` when the one beside the maze would not load).
// Runs on any thread: it borrows that thread's own hero and map, and needs
// nothing of the drawing library. Given `stop`, it ends early once that is
// set, and its result is to be thrown away. Given `checked`, the level's
// own check is left there, for the search of fixes.
grid_analysis analyse_grid(const maze_grid &grid, const tile_facts &tiles, bool tiles_failed,
                           const std::atomic<bool> *stop = nullptr,
                           maze_analysis *checked = nullptr);

// Per finding of `checked` (the check analyse_grid left of `grid`), in its
// order, the best fix proven; the same stop as analyse_grid's. Takes far
// longer than the analysis: every candidate is checked whole.
std::vector<editor_fix> fixes_of(const maze_grid &grid, const maze_analysis &checked,
                                 const tile_facts &tiles, bool tiles_failed,
                                 const std::atomic<bool> *stop = nullptr);

// Gives the analysis' findings their fixes (fixes_of's, for its grid).
void attach_fixes(grid_analysis &a, std::vector<editor_fix> &&fixes);

// What the game's reading makes of a file's bytes (a BOM, a letter, too few
// numbers), for a file that opened with reading errors.
std::vector<editor_finding> reading_findings_of(const std::string &bytes);

struct shortest_way {
    bool reachable = false;
    std::vector<pixel_point> hero_path; // the hero's centre, step by step, from the load on
    // The walk in the built-in room before the load, as hero_path; empty
    // when the hero does not move there.
    std::vector<pixel_point> room_path;
    std::string words; // the way in a player's words, or why there is none
};

// The hero's shortest way from the start into the window of a tile, as the
// level tool finds it, walked with the game's own step for the line; the
// same stop as analyse_grid's.
shortest_way way_to_tile(const maze_grid &grid, int column, int row,
                         const std::atomic<bool> *stop = nullptr);
