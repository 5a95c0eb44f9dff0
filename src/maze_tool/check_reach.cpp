// Where the hero can never get: floor out of reach, one finding per stretch
// of it, and diamonds it can never pick up; and a note when it can pass into
// walls. Found by the exact search of every hero state (explore.cpp).
#include <algorithm>
#include <string>
#include <vector>

#include "maze_tool/finding_list.h"
#include "maze_tool/way_words.h"
#include "world/borrowed_world.h"
#include "world/map.h"
#include "world/world.h"

namespace {

// The floor connected to a cell (across its sides) that the hero never
// enters, in reading order; marks it done.
std::vector<int> stretch_from(const maze_text &maze, const exploration &e, int row, int column,
                              bool (&done)[MAP_ROWS][MAP_COLUMNS]) {
    // The bounds are tested first, so neighbours off the edge of the map can be passed in without
    // indexing outside the arrays.
    const auto out_of_reach = [&](int r, int c) {
        return r >= 0 && r < MAP_ROWS && c >= 0 && c < MAP_COLUMNS && !done[r][c] &&
               !e.entered[r][c] && maze.grid[r][c] != WALL_TILE;
    };
    std::vector<int> stretch;
    if (!out_of_reach(row, column))
        return stretch;
    stretch.push_back(row * MAP_COLUMNS + column);
    // Marked when queued, not when visited; otherwise a cell with two neighbours in the stretch
    // could be queued twice.
    done[row][column] = true;
    // The stretch is its own queue: cells appended below are visited by this same loop, which goes
    // by index because push_back may move the storage.
    for (std::size_t k = 0; k < stretch.size(); k++) {
        const int r = stretch[k] / MAP_COLUMNS, c = stretch[k] % MAP_COLUMNS;
        const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto &n : next) {
            if (!out_of_reach(n[0], n[1]))
                continue;
            done[n[0]][n[1]] = true;
            stretch.push_back(n[0] * MAP_COLUMNS + n[1]);
        }
    }
    // The cells were found in order of spreading; sorting the indices puts them in reading order,
    // which check_floor needs to pick the first one.
    std::sort(stretch.begin(), stretch.end());
    return stretch;
}

void check_floor(finding_list &findings) {
    const maze_text &maze = findings.maze;
    // Shared by all the calls below, so a cell belongs to one stretch at most and a stretch is
    // reported once, from the first of its cells the scan meets.
    bool done[MAP_ROWS][MAP_COLUMNS] = {};
    for (int row = 0; row < MAP_ROWS; row++) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const std::vector<int> stretch =
                stretch_from(maze, findings.out.reach, row, column, done);
            // Pointed at its first cell that the file sets.
            const auto first = std::find_if(stretch.begin(), stretch.end(), [&](int cell) {
                return maze.sets(cell / MAP_COLUMNS, cell % MAP_COLUMNS);
            });
            // Covers two cases: an empty stretch (a wall, a cell the hero enters, or one already
            // done) and a stretch with no cell set by the file, which is neither reported nor
            // flagged.
            if (first == stretch.end())
                continue;
            // at_cell flags only the cell it points at, so the rest of the stretch is flagged
            // here.
            for (int cell : stretch)
                findings.out.flagged[cell / MAP_COLUMNS][cell % MAP_COLUMNS] = true;
            findings.at_cell(severity::warning, *first / MAP_COLUMNS, *first % MAP_COLUMNS,
                             "the hero can never reach this floor: " +
                                 (stretch.size() == 1 ? "the cell at " + cell_name(*first)
                                                      : std::to_string(stretch.size()) +
                                                            " cells from " + cell_name(*first)) +
                                 ", as the maze stands when loaded before the hero's first step");
        }
    }
}

void check_diamonds(finding_list &findings) {
    // Starting a world moves the hero; analyse_maze holds a hero_kept around this check.
    world_state w;
    start_world(w); // where the game puts the diamonds
    for (int i = 0; i < w.objects.diament_limit; i++) {
        // Slot i here is the same diamond as in the search's result, which is filled from a world
        // started the same way.
        if (findings.out.reach.diamond_reached[i])
            continue;
        const diament &d = *w.objects.diamonds[i];
        int row = -1, column = -1;
        // Several tiles may hold the point; the test on row keeps the first. The callback gets the
        // column before the row, the reverse of cell_name and at_cell.
        for_each_tile_holding(d.x, d.y, [&](int c, int r) {
            if (row < 0)
                row = r, column = c;
        });
        const std::string message = "diamond " + std::to_string(i + 1) + " lies at (" +
                                    std::to_string(d.x) + ", " + std::to_string(d.y) + ")" +
                                    (row >= 0 ? ", in " + cell_name(row, column) : std::string()) +
                                    ", where the hero can never pick it up";
        // With no tile holding the diamond there is no cell to flag, so the finding goes to the
        // whole file.
        if (row >= 0)
            findings.at_cell(severity::warning, row, column, message);
        else
            findings.add(severity::warning, whole_file, 0, message);
    }
}

} // namespace

void check_reach(finding_list &findings) {
    {
        // explore_maze searches whatever `map` holds, so the file's grid is lent to it for the
        // search alone; the braces end the loan before the other checks.
        const map_lent lent(findings.maze.grid);
        findings.out.reach = explore_maze();
    }
    // The two checks below read `reach`, so they must come after the search.
    findings.out.explored = true;
    check_floor(findings);
    check_diamonds(findings);

    // A start inside a wall has its own warning.
    const exploration &e = findings.out.reach;
    // An empty path means no step was needed to be in the wall, so there would be no way to
    // describe.
    if (e.enters_a_wall && !e.path_into_the_wall.empty())
        findings.at_cell(severity::note, e.wall_row, e.wall_column,
                         "the hero can pass into walls in this maze, as into this one (" +
                             cell_name(e.wall_row, e.wall_column) +
                             "): " + way_in_words(e.path_into_the_wall) +
                             ". A wall stops the hero only when a key aims it straight at the "
                             "wall: a move across a corner, or the first walk to where the game "
                             "starts it aiming, goes on into it (a double wall holds)");
}
