// The checks of a grid put together: what the game makes of the cells
// (check_cells.cpp) and where the hero can get (check_reach.cpp), the walls
// the hero steps into last.
#include "level/check.h"

#include <algorithm>
#include <cstring>

#include "level/check_cells.h"
#include "level/check_reach.h"
#include "level/search_stop.h"
#include "world/borrowed_world.h"

namespace {

// Where a finding's cells first meet the level: 0 for none (the level as a
// whole), else one past the reading order of that cell.
std::size_t first_set_cell(const finding &f, const cell_marks &set) {
    for (const auto &cell : f.cells)
        if (set[cell.second][cell.first])
            return static_cast<std::size_t>(cell.second * MAP_COLUMNS + cell.first) + 1;
    return 0;
}

} // namespace

// Walls the hero steps into come after every other finding: most lead
// nowhere new, and the rest are about what can be reached.
bool about_leaks(const finding &f) {
    return f.name == "wall-entered" || f.name == "first-walk";
}

maze_analysis check_grid(const maze_grid &grid, const cell_marks &set, const tile_facts &tiles,
                         bool tiles_failed, judged_loads judged, const std::atomic<bool> *stop) {
    const search_stop_scope stoppable(stop);
    const hero_kept kept;
    maze_analysis out;
    out.judged = judged;
    cell_check check{grid, set, out};
    if (tiles_failed)
        check_tile_set_loads(out, tiles);
    check_drawing(check, tiles);
    check_border(check);
    check_start(check);
    check_reach(check);
    std::stable_sort(out.findings.begin(), out.findings.end(),
                     [&](const finding &a, const finding &b) {
                         if (about_leaks(a) != about_leaks(b))
                             return about_leaks(b);
                         return first_set_cell(a, set) < first_set_cell(b, set);
                     });
    return out;
}

maze_analysis check_grid(const maze_grid &grid, const tile_facts &tiles, bool tiles_failed,
                         judged_loads judged, const std::atomic<bool> *stop) {
    cell_marks every;
    std::memset(every, 1, sizeof every);
    return check_grid(grid, every, tiles, tiles_failed, judged, stop);
}
