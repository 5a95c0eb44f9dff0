// The findings about a maze file: how the game reads it (check_reading.cpp),
// what it makes of the cells (check_cells.cpp), and where the hero can get
// (check_reach.cpp), gathered in the order of the text.
#include "level/check.h"

#include <algorithm>

#include "level/finding_list.h"
#include "world/borrowed_world.h"

std::string cell_name(int index) {
    return tile_name(index % MAP_COLUMNS, index / MAP_COLUMNS);
}

const char *what_code_is(std::int16_t code) {
    return code == WALL_TILE ? "a wall" : "floor";
}

void finding_list::add(severity level, std::size_t offset, std::size_t length, const char *name,
                       std::string message, std::vector<std::pair<int, int>> cells) {
    for (const auto &cell : cells)
        out.flagged[cell.second][cell.first] = true;
    out.findings.push_back({level, offset, length, std::move(message), name, std::move(cells)});
}

void finding_list::at_cell(severity level, const char *name, int column, int row,
                           std::string message, std::vector<std::pair<int, int>> cells) {
    if (cells.empty())
        cells.push_back({column, row});
    const number_read &r = maze.reads[row * MAP_COLUMNS + column];
    if (!maze.sets(row, column))
        add(level, whole_file, 0, name, std::move(message), std::move(cells));
    else
        add(level, r.start, r.end - r.start, name, std::move(message), std::move(cells));
}

bool maze_analysis::out_of_reach(const maze_grid &grid, int column, int row) const {
    const exploration &judged_reach = judged == premises::start ? reach : reach_anywhere;
    return explored && grid[row][column] != WALL_TILE && !judged_reach.entered[row][column];
}

std::vector<finding> reading_findings(const maze_text &maze) {
    maze_analysis out;
    finding_list findings{maze, out};
    if (maze.status == maze_file_status::too_large)
        check_size(findings);
    else
        check_reading(findings);
    return out.findings;
}

maze_analysis analyse_maze(const maze_text &maze, const tile_facts &tiles, bool tiles_failed,
                           premises judged) {
    const hero_kept kept;
    maze_analysis out;
    out.judged = judged;
    finding_list findings{maze, out};
    if (tiles_failed)
        check_tile_set_loads(findings, tiles);
    if (maze.status == maze_file_status::too_large) {
        check_size(findings);
    } else {
        check_reading(findings);
        check_drawing(findings, tiles);
        check_border(findings);
        check_start(findings);
        check_reach(findings);
    }
    // Whole-file findings first, then in the order of the text.
    std::stable_sort(out.findings.begin(), out.findings.end(),
                     [](const finding &a, const finding &b) {
                         const std::size_t pa = a.offset == whole_file ? 0 : a.offset + 1;
                         const std::size_t pb = b.offset == whole_file ? 0 : b.offset + 1;
                         return pa < pb;
                     });
    return out;
}
