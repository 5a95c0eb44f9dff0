// The search for fixes of a grid's findings, and the proof of each: the
// exact check of the changed grid.
#include "level/fixes.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "level/check.h"
#include "level/closed_search.h"
#include "level/fix_openings.h"
#include "level/leak_fixes.h"
#include "level/search_stop.h"
#include "world/game_constants.h"

namespace {

// At most this many openings are checked per finding, fewest tiles first,
// and at most this many proven ones kept.
constexpr int candidates_checked = 12;
constexpr int openings_kept = 2;

// Floor reached from the start.
bool reached_floor(const maze_grid &grid, const maze_analysis &a, int column, int row) {
    return a.reach.entered[row][column] && grid[row][column] != WALL_TILE;
}

// Findings of floor, or of a diamond, out of reach from the start.
bool about_floor(const finding &f) {
    return f.name == "unreachable-floor" || f.name == "reachable-after-walking";
}
bool about_diamond(const finding &f) {
    return f.name == "unreachable-diamond" || f.name == "diamond-after-walking";
}

marked_cells reached_floor_marks(const maze_grid &grid, const maze_analysis &a) {
    marked_cells out;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            out.at[r][c] = reached_floor(grid, a, c, r);
    return out;
}

bool overlaps(const cell_group &a, const cell_group &b) {
    for (const auto &cell : a)
        if (std::find(b.begin(), b.end(), cell) != b.end())
            return true;
    return false;
}

// Whether `f`, of the check after a fix, is the finding `mended` still. A
// leak is mended once it leads nowhere new: a quiet note of what is left
// of its walls may stay.
bool still_there(const finding &mended, const finding &f) {
    if (f.name != mended.name)
        return false;
    if (leads_somewhere(mended))
        return leads_somewhere(f) && overlaps(f.cells, mended.cells);
    return f.cells.empty() ? mended.cells.empty() : overlaps(f.cells, mended.cells);
}

// What a fix of finding `f` must leave reached from the start, by the
// goal-limited search alone: the floor reached before that stays floor,
// the diamonds reached before, and (judged from the start) the floor or
// diamond of the finding; for a leak, all that with what is left of its
// walls closed, so that they lead nowhere new. Where even that search does
// not reach them, the whole check of the changed grid would not keep the
// fix: it is spared.
bool may_hold(const maze_grid &grid, const maze_analysis &a, const finding &f,
              const maze_grid &changed) {
    if (!a.explored)
        return true;
    const bool floor = about_floor(f), diamond = about_diamond(f);
    const bool from_start = a.judged != judged_loads::anywhere;
    search_goal goal;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            goal.tiles[r][c] = reached_floor(grid, a, c, r) && changed[r][c] != WALL_TILE;
    if (floor && from_start)
        for (const auto &cell : f.cells)
            goal.tiles[cell.second][cell.first] |= changed[cell.second][cell.first] != WALL_TILE;
    for (int i = 0; i < SLOT_COUNT; i++)
        goal.diamonds += a.reach.diamond_reached[i];
    goal.diamonds += diamond && from_start;
    cell_marks closed = {};
    if (leads_somewhere(f))
        for (const auto &cell : f.cells)
            closed[cell.second][cell.first] = changed[cell.second][cell.first] == WALL_TILE;
    const exploration found = search_closed(changed, closed, &goal).reach;
    int diamonds = 0;
    for (int i = 0; i < SLOT_COUNT; i++)
        diamonds += found.diamond_reached[i];
    if (diamonds < goal.diamonds)
        return false;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            if (goal.tiles[r][c] && !found.entered[r][c])
                return false;
    return true;
}

} // namespace

bool fix_holds(const maze_grid &before_grid, const maze_analysis &before, std::size_t which,
               const maze_grid &after_grid, const maze_analysis &after) {
    const finding &mended = before.findings[which];
    // A warning is new where no warning of its name was before: a quiet
    // note of walls that now lead somewhere is a new warning.
    std::map<std::string, cell_marks> old_cells;
    std::map<std::string, int> old_whole;
    for (const finding &f : before.findings) {
        if (f.level == severity::note)
            continue;
        if (f.cells.empty())
            old_whole[f.name]++;
        mark_cells(f.cells, old_cells[f.name]);
    }
    std::map<std::string, int> new_whole;
    for (const finding &f : after.findings) {
        if (still_there(mended, f))
            return false;
        if (f.level == severity::note)
            continue;
        if (f.cells.empty()) {
            if (++new_whole[f.name] > old_whole[f.name])
                return false;
            continue;
        }
        const auto old = old_cells.find(f.name);
        for (const auto &cell : f.cells)
            if (old == old_cells.end() || !old->second[cell.second][cell.first])
                return false;
    }
    if (!after.explored || !before.explored)
        return true;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            if (reached_floor(before_grid, before, c, r) && after_grid[r][c] != WALL_TILE &&
                !after.reach.entered[r][c])
                return false;
    for (int i = 0; i < SLOT_COUNT; i++)
        if (before.reach.diamond_reached[i] && !after.reach.diamond_reached[i])
            return false;
    return true;
}

std::vector<std::vector<tile_fix>> grid_fixes(const maze_grid &grid, const cell_marks &set,
                                              const maze_analysis &analysis,
                                              const tile_facts &tiles, bool tiles_failed,
                                              const std::atomic<bool> *stop) {
    const search_stop_scope stoppable(stop);
    std::vector<std::vector<tile_fix>> out(analysis.findings.size());
    for (std::size_t i = 0; i < analysis.findings.size() && !search_stopped(); i++) {
        const finding &f = analysis.findings[i];
        std::vector<tile_fix> candidates = leak_candidates(grid, analysis, f);
        const bool floor = about_floor(f), diamond = about_diamond(f);
        if ((floor || diamond) && !f.cells.empty() && analysis.explored) {
            const cell_group region = floor ? f.cells : region_of(grid, f.cells[0]);
            for (const cell_group &walls :
                 openings(grid, reached_floor_marks(grid, analysis).at, region))
                candidates.push_back(all_to(walls, floor_around(grid, walls)));
            if (floor)
                candidates.push_back(all_to(f.cells, WALL_TILE));
        } else if (f.name == "open-border" && f.cells.size() == 1) {
            candidates.push_back(all_to(f.cells, WALL_TILE));
        } else if (f.name == "start-on-wall" && f.cells.size() == 1) {
            candidates.push_back(all_to(f.cells, floor_around(grid, f.cells)));
        }
        // The fill of a floor region is tried whatever the openings gave.
        const std::size_t openings_end = floor ? candidates.size() - 1 : candidates.size();
        int checked = 0;
        for (std::size_t k = 0; k < candidates.size() && !search_stopped(); k++) {
            const tile_fix &fix = candidates[k];
            if (k < openings_end && (checked++ >= candidates_checked ||
                                     static_cast<int>(out[i].size()) >= openings_kept))
                continue;
            maze_grid changed;
            std::memcpy(changed, grid, sizeof changed);
            cell_marks changed_set;
            std::memcpy(changed_set, set, sizeof changed_set);
            for (const tile_change &t : fix) {
                changed[t.row][t.column] = t.code;
                changed_set[t.row][t.column] = true;
            }
            if (!may_hold(grid, analysis, f, changed))
                continue;
            const maze_analysis after =
                check_grid(changed, changed_set, tiles, tiles_failed, analysis.judged);
            if (fix_holds(grid, analysis, i, changed, after))
                out[i].push_back(fix);
        }
    }
    return out;
}
