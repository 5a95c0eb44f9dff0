// Naming cells and grouping them.
#include "level/cells.h"

#include <algorithm>

#include "world/map.h"

std::string tile_name(int column, int row) {
    return "tile " + std::to_string(column) + " x " + std::to_string(row);
}

std::string cell_name(int index) {
    return tile_name(index % MAP_COLUMNS, index / MAP_COLUMNS);
}

// The group must not be empty, and its first cell is the one named, which is why groups_of sorts
// each group.
std::string group_name(const cell_group &group) {
    const std::string first = tile_name(group[0].first, group[0].second);
    return group.size() == 1 ? first : std::to_string(group.size()) + " cells from " + first;
}

const char *what_code_is(std::int16_t code) {
    return is_wall(code) ? "a wall" : "floor";
}

// Only sets marks and clears none, so several groups can be gathered into the same array.
void mark_cells(const cell_group &cells, cell_marks &marks) {
    for (const auto &cell : cells)
        marks[cell.second][cell.first] = true;
}

marked_cells marks_of(const cell_group &cells) {
    marked_cells marks;
    mark_cells(cells, marks.at);
    return marks;
}

// Scans in reading order and floods outwards from each marked cell not yet taken, so groups come
// out ordered by their first cells. With nothing marked the result is empty.
std::vector<cell_group> groups_of(const cell_marks &marked) {
    bool done[MAP_ROWS][MAP_COLUMNS] = {};
    std::vector<cell_group> groups;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            if (!marked[row][column] || done[row][column])
                continue;
            cell_group group{{column, row}};
            done[row][column] = true;
            // The group is its own queue: cells found are appended and visited later. It is walked
            // by index, and the cell copied out, because push_back may move the elements.
            for (std::size_t k = 0; k < group.size(); k++) {
                const int c = group[k].first, r = group[k].second;
                const int next[4][2] = {{c, r - 1}, {c - 1, r}, {c + 1, r}, {c, r + 1}};
                for (const auto &n : next)
                    if (n[0] >= 0 && n[0] < MAP_COLUMNS && n[1] >= 0 && n[1] < MAP_ROWS &&
                        marked[n[1]][n[0]] && !done[n[1]][n[0]]) {
                        // Marked when queued, not when visited, or a cell touching two queued ones
                        // would be added twice.
                        done[n[1]][n[0]] = true;
                        group.push_back({n[0], n[1]});
                    }
            }
            // The flood finds cells by distance: from (1, 0) it meets (1, 1) before (0, 1), and
            // sorting by row, then column, swaps them.
            std::sort(group.begin(), group.end(), [](const auto &a, const auto &b) {
                return a.second != b.second ? a.second < b.second : a.first < b.first;
            });
            groups.push_back(std::move(group));
        }
    return groups;
}
