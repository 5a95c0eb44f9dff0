// A maze file's check: its reading, then its grid's, in the order of the
// text.
#include "level/maze_check.h"

#include <algorithm>

#include "level/check_cells.h"
#include "level/check_reading.h"

// A finding that already has an offset keeps it, so the reading's own places are never
// overwritten.
void place_in_text(std::vector<finding> &findings, const maze_text &maze) {
    for (finding &f : findings) {
        if (f.offset != whole_file)
            continue;
        // The order of the cells decides where the finding points. A cell is a pair of column and
        // row, so column 3, row 2 is read 2 * 20 + 3 = 43.
        for (const auto &cell : f.cells)
            if (maze.sets(cell.second, cell.first)) {
                const number_read &r = maze.reads[cell.second * MAP_COLUMNS + cell.first];
                f.offset = r.start;
                f.length = r.end - r.start;
                break;
            }
    }
}

maze_analysis analyse_maze(const maze_text &maze, const tile_facts &tiles, bool tiles_failed,
                           judged_loads judged) {
    // Nothing was read into the grid, so no cell is checked; only the tile set and the refusal
    // itself are reported.
    if (maze.status == maze_file_status::too_large) {
        maze_analysis out;
        out.judged = judged;
        if (tiles_failed)
            check_tile_set_loads(out, tiles);
        for (finding &f : reading_findings(maze))
            out.findings.push_back(std::move(f));
        return out;
    }
    cell_marks set;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            set[row][column] = maze.sets(row, column);
    maze_analysis out = check_grid(maze.grid, set, tiles, tiles_failed, judged);
    // Taken out and placed before the merge, since `out.findings` is replaced below.
    std::vector<finding> cells = std::move(out.findings);
    place_in_text(cells, maze);
    // The reading's findings before the cells' at the same place.
    out.findings = reading_findings(maze);
    for (finding &f : cells)
        out.findings.push_back(std::move(f));
    std::stable_sort(out.findings.begin(), out.findings.end(),
                     [](const finding &a, const finding &b) {
                         // Findings about leaks go after all others, wherever they point.
                         if (about_leaks(a) != about_leaks(b))
                             return about_leaks(b);
                         // The whole file sorts as 0 and an offset as one more, so a finding at
                         // the first byte (1) still follows those about the whole file. The stable
                         // sort keeps the merged order among equals.
                         const std::size_t pa = a.offset == whole_file ? 0 : a.offset + 1;
                         const std::size_t pb = b.offset == whole_file ? 0 : b.offset + 1;
                         return pa < pb;
                     });
    return out;
}
