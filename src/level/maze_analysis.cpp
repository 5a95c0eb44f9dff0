// What the check found, and what the overlay makes of it per cell.
#include "level/maze_analysis.h"

// Only a check judged by the start load looks at `reach`. Both other settings look at
// `reach_anywhere`, so under `both` a floor cell that only a walk before the load opens up is not
// marked here but by reached_only_after_walking.
bool maze_analysis::out_of_reach(const maze_grid &grid, int column, int row) const {
    const exploration &judged_reach = judged == judged_loads::start ? reach : reach_anywhere;
    return explored && grid[row][column] != WALL_TILE && !judged_reach.entered[row][column];
}

bool maze_analysis::reached_only_after_walking(const maze_grid &grid, int column, int row) const {
    return explored && judged == judged_loads::both && after_walking[row][column] &&
           grid[row][column] != WALL_TILE;
}

bool maze_analysis::entered_wall(int column, int row) const {
    return explored && wall_entered[row][column];
}

bool maze_analysis::leak_drawn(int column, int row, bool all_leaks) const {
    return entered_wall(column, row) && (all_leaks || leak_leads[row][column]);
}

// The finding starts out as one about the whole file, with length 0; place_in_text later gives it
// an offset from its cells.
void add_finding(maze_analysis &out, severity level, const char *name, std::string message,
                 cell_group cells) {
    // Flagged first, because the move below empties `cells`.
    mark_cells(cells, out.flagged);
    out.findings.push_back({level, whole_file, 0, std::move(message), name, std::move(cells)});
}
