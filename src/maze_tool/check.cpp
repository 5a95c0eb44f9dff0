// The findings about a maze file: how the game reads it (check_reading.cpp),
// what it makes of the cells (check_cells.cpp), and where the hero can get
// (check_reach.cpp), gathered in the order of the text.
#include "maze_tool/check.h"

#include <algorithm>

#include "maze_tool/finding_list.h"
#include "world/borrowed_world.h"

// Gathers the findings about a maze into one maze_analysis. Each check gets a finding_list, which
// ties the maze read to the analysis being filled; its add and at_cell append findings, and
// at_cell also flags the cell. analyse_maze runs the checks in turn and sorts what they found,
// while reading_findings runs only the reading checks and keeps the order they were found in.
std::string cell_name(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

// The index counts row by row, the inverse of row * MAP_COLUMNS + column.
std::string cell_name(int index) {
    return cell_name(index / MAP_COLUMNS, index % MAP_COLUMNS);
}

const char *what_code_is(std::int16_t code) {
    return code == WALL_TILE ? "a wall" : "floor";
}

void finding_list::add(severity level, std::size_t offset, std::size_t length,
                       std::string message) {
    out.findings.push_back({level, offset, length, std::move(message)});
}

void finding_list::at_cell(severity level, int row, int column, std::string message) {
    const number_read &r = maze.reads[row * MAP_COLUMNS + column];
    out.flagged[row][column] = true;
    // A cell the file does not set has no number to underline, so its finding goes to the whole
    // file, though the cell is flagged all the same.
    if (!maze.sets(row, column))
        add(level, whole_file, 0, std::move(message));
    else
        add(level, r.start, r.end - r.start, std::move(message));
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

maze_analysis analyse_maze(const maze_text &maze, const tile_set &tiles, bool tiles_failed) {
    // Held for the whole analysis because checks below start a world, which places the hero.
    const hero_kept kept;
    maze_analysis out;
    finding_list findings{maze, out};
    if (tiles_failed)
        check_tile_set_loads(findings, tiles);
    if (maze.status == maze_file_status::too_large) {
        // No other check runs on such a file, so `explored` stays false and `reach` holds no
        // search.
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
                         // whole_file is the largest size_t and would sort last; it becomes 0 and
                         // real offsets move up by one, so offset 0 becomes 1 and still follows
                         // it.
                         const std::size_t pa = a.offset == whole_file ? 0 : a.offset + 1;
                         const std::size_t pb = b.offset == whole_file ? 0 : b.offset + 1;
                         return pa < pb;
                     });
    return out;
}
