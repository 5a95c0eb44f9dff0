// Openings and the floor code of a changed tile.
#include "level/fix_openings.h"

#include <algorithm>
#include <map>
#include <set>

#include "world/game_constants.h"

namespace {

bool on_grid(int column, int row) {
    return column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS;
}

bool border(int column, int row) {
    return row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1;
}

// Steps as (column, row), without diagonals: cells that meet only at a corner are not joined.
const int sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

} // namespace

// The areas about neighbouring cells overlap, so a floor cell near two of them is counted twice
// and weighs more. A cell of the group that is floor itself counts too.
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
    // The whole grid decides only when no floor lies within one cell of the group.
    const auto &counts = near.empty() ? all : near;
    std::int16_t best = 0;
    int most = 0;
    // The map runs from the lowest code up and only a higher count replaces the best, so a tie
    // goes to the lower code: 2 and 5 seen three times each give 2. A grid without floor leaves 0.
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

cell_group region_of(const maze_grid &grid, std::pair<int, int> cell) {
    if (grid[cell.second][cell.first] == WALL_TILE)
        return {cell};
    cell_marks in = {};
    cell_group todo{cell};
    in[cell.second][cell.first] = true;
    // The list is both queue and result. It grows while it is walked, so it is read by index,
    // which stays good when the vector moves its cells. Marking a cell as it is pushed keeps it
    // from entering twice.
    for (std::size_t i = 0; i < todo.size(); i++)
        for (const auto &side : sides) {
            const int c = todo[i].first + side[0], r = todo[i].second + side[1];
            if (on_grid(c, r) && !in[r][c] && grid[r][c] != WALL_TILE) {
                in[r][c] = true;
                todo.push_back({c, r});
            }
        }
    std::sort(todo.begin(), todo.end(), before_in_reading);
    return todo;
}

std::vector<cell_group> openings(const maze_grid &grid, const cell_marks &reached_floor,
                                 const cell_group &region) {
    cell_marks in_region = {};
    // These have to turn to floor whichever path is taken, so they count toward widest_opening and
    // are part of each opening found.
    cell_group must; // walls of the region itself
    for (const auto &cell : region) {
        in_region[cell.second][cell.first] = true;
        if (grid[cell.second][cell.first] == WALL_TILE)
            must.push_back(cell);
    }
    // Two walls side by side can be walked from either end; sorted into reading order, both walks
    // give the same group and the set keeps one.
    std::set<cell_group> found;
    const auto touches = [&](const cell_group &path, bool reached) {
        for (const auto &cell : path)
            for (const auto &side : sides) {
                const int c = cell.first + side[0], r = cell.second + side[1];
                if (!on_grid(c, r))
                    continue;
                if (reached ? reached_floor[r][c] : in_region[r][c])
                    return true;
            }
        return false;
    };
    // Grows paths of walls depth first from each wall beside the region.
    const auto grow = [&](auto &self, cell_group &path) -> void {
        // A path ends at the first reached cell it touches, since going on would only add walls
        // that the join does not need.
        if (touches(path, true)) {
            cell_group sorted = path;
            sorted.insert(sorted.end(), must.begin(), must.end());
            std::sort(sorted.begin(), sorted.end(), before_in_reading);
            sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
            if (static_cast<int>(sorted.size()) <= widest_opening)
                found.insert(sorted);
            return;
        }
        // One more wall would pass the limit: were it 3, with one wall in the region, a path of
        // two stops here.
        if (static_cast<int>(path.size() + must.size()) >= widest_opening)
            return;
        const auto last = path.back();
        // Only the last wall is extended, so a path bends but never forks. Border walls stay shut,
        // and a wall already on the path is passed over, or the walk could turn back on itself.
        for (const auto &side : sides) {
            const int c = last.first + side[0], r = last.second + side[1];
            if (!on_grid(c, r) || border(c, r) || grid[r][c] != WALL_TILE || in_region[r][c] ||
                std::find(path.begin(), path.end(), std::make_pair(c, r)) != path.end())
                continue;
            path.push_back({c, r});
            self(self, path);
            // All depths share one path, so the wall is taken off again before the next side is
            // tried.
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
    // Being stable, the sort leaves groups of equal size in the set's order, so the same grid
    // gives the same list each time.
    std::stable_sort(out.begin(), out.end(),
                     [](const cell_group &x, const cell_group &y) { return x.size() < y.size(); });
    return out;
}
