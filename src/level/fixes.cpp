// The search for fixes of a grid's findings, and the proof of each: the
// exact check of the changed grid.
#include "level/fixes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "level/check.h"
#include "level/closed_search.h"
#include "level/search_stop.h"
#include "world/game_constants.h"

namespace {

// At most this many openings are checked per finding, fewest tiles first,
// and at most this many proven ones kept.
constexpr int candidates_checked = 12;
constexpr int openings_kept = 2;

bool on_grid(int column, int row) {
    return column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS;
}

bool border(int column, int row) {
    return row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1;
}

const int sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The floor code most used around `cells` (the eight cells about each);
// else the most used in the grid; else 0.
std::int16_t floor_around(const maze_grid &grid, const cell_group &cells) {
    std::map<std::int16_t, int> near, all;
    for (const auto &cell : cells)
        for (int dr = -1; dr <= 1; dr++)
            for (int dc = -1; dc <= 1; dc++) {
                const int c = cell.first + dc, r = cell.second + dr;
                if (on_grid(c, r) && grid[r][c] != WALL_TILE)
                    near[grid[r][c]]++;
            }
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            if (grid[r][c] != WALL_TILE)
                all[grid[r][c]]++;
    const auto &counts = near.empty() ? all : near;
    std::int16_t best = 0;
    int most = 0;
    for (const auto &entry : counts)
        if (entry.second > most)
            best = entry.first, most = entry.second;
    return best;
}

tile_fix all_to(const cell_group &cells, std::int16_t code) {
    tile_fix fix;
    for (const auto &cell : cells)
        fix.push_back({cell.first, cell.second, code});
    return fix;
}

// Floor reached from the start.
bool reached_floor(const maze_grid &grid, const maze_analysis &a, int column, int row) {
    return a.reach.entered[row][column] && grid[row][column] != WALL_TILE;
}

// The floor joined by sides to `cell`, or the cell alone when it is a wall.
cell_group region_of(const maze_grid &grid, std::pair<int, int> cell) {
    if (grid[cell.second][cell.first] == WALL_TILE)
        return {cell};
    cell_marks in = {};
    cell_group todo{cell};
    in[cell.second][cell.first] = true;
    for (std::size_t i = 0; i < todo.size(); i++)
        for (const auto &side : sides) {
            const int c = todo[i].first + side[0], r = todo[i].second + side[1];
            if (on_grid(c, r) && !in[r][c] && grid[r][c] != WALL_TILE) {
                in[r][c] = true;
                todo.push_back({c, r});
            }
        }
    std::sort(todo.begin(), todo.end(), [](auto a, auto b) {
        return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
    });
    return todo;
}

// Sets of inner walls, joined by sides, at most widest_opening of them,
// that join `region` to floor reached from the start; fewest first. A wall
// cell of the region itself is always among them.
std::vector<cell_group> openings(const maze_grid &grid, const maze_analysis &a,
                                 const cell_group &region) {
    cell_marks in_region = {};
    cell_group must; // walls of the region itself
    for (const auto &cell : region) {
        in_region[cell.second][cell.first] = true;
        if (grid[cell.second][cell.first] == WALL_TILE)
            must.push_back(cell);
    }
    std::set<cell_group> found;
    const auto touches = [&](const cell_group &path, bool reached) {
        for (const auto &cell : path)
            for (const auto &side : sides) {
                const int c = cell.first + side[0], r = cell.second + side[1];
                if (!on_grid(c, r))
                    continue;
                if (reached ? reached_floor(grid, a, c, r) : in_region[r][c])
                    return true;
            }
        return false;
    };
    // Grows paths of walls depth first from each wall beside the region.
    const auto grow = [&](auto &self, cell_group &path) -> void {
        if (touches(path, true)) {
            cell_group sorted = path;
            sorted.insert(sorted.end(), must.begin(), must.end());
            std::sort(sorted.begin(), sorted.end(), [](auto x, auto y) {
                return std::make_pair(x.second, x.first) < std::make_pair(y.second, y.first);
            });
            sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
            if (static_cast<int>(sorted.size()) <= widest_opening)
                found.insert(sorted);
            return;
        }
        if (static_cast<int>(path.size() + must.size()) >= widest_opening)
            return;
        const auto last = path.back();
        for (const auto &side : sides) {
            const int c = last.first + side[0], r = last.second + side[1];
            if (!on_grid(c, r) || border(c, r) || grid[r][c] != WALL_TILE || in_region[r][c] ||
                std::find(path.begin(), path.end(), std::make_pair(c, r)) != path.end())
                continue;
            path.push_back({c, r});
            self(self, path);
            path.pop_back();
        }
    };
    if (!must.empty() && touches(must, true))
        found.insert(must);
    for (int r = 1; r < MAP_ROWS - 1; r++)
        for (int c = 1; c < MAP_COLUMNS - 1; c++) {
            if (grid[r][c] != WALL_TILE || in_region[r][c])
                continue;
            cell_group path{{c, r}};
            if (touches(path, false) || (!must.empty() && touches(must, false)))
                grow(grow, path);
        }
    std::vector<cell_group> out(found.begin(), found.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const cell_group &x, const cell_group &y) { return x.size() < y.size(); });
    return out;
}

bool overlaps(const cell_group &a, const cell_group &b) {
    for (const auto &cell : a)
        if (std::find(b.begin(), b.end(), cell) != b.end())
            return true;
    return false;
}

// What a fix of finding `f` must leave reached from the start, by the
// goal-limited search alone: the floor reached before that stays floor,
// the diamonds reached before, and (judged from the start) the floor or
// diamond of the finding. Where even that search does not reach them, the
// whole check of the changed grid would not keep the fix: it is spared.
bool may_hold(const maze_grid &grid, const maze_analysis &a, const finding &f,
              const maze_grid &changed) {
    if (!a.explored)
        return true;
    const bool floor = f.name == "unreachable-floor" || f.name == "reachable-after-walking";
    const bool diamond = f.name == "unreachable-diamond" || f.name == "diamond-after-walking";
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
    const exploration found = search_closed(changed, cell_marks{}, &goal).reach;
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
    std::map<std::string, cell_marks> old_cells;
    std::map<std::string, int> old_whole;
    for (const finding &f : before.findings) {
        if (f.cells.empty())
            old_whole[f.name]++;
        mark_cells(f.cells, old_cells[f.name]);
    }
    std::map<std::string, int> new_whole;
    for (const finding &f : after.findings) {
        if (f.name == mended.name &&
            (f.cells.empty() ? mended.cells.empty() : overlaps(f.cells, mended.cells)))
            return false; // still there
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
        std::vector<tile_fix> candidates;
        const bool floor = f.name == "unreachable-floor" || f.name == "reachable-after-walking";
        const bool diamond = f.name == "unreachable-diamond" || f.name == "diamond-after-walking";
        if ((floor || diamond) && !f.cells.empty() && analysis.explored) {
            const cell_group region = floor ? f.cells : region_of(grid, f.cells[0]);
            for (const cell_group &walls : openings(grid, analysis, region))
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
