// Fixes of a maze file: its grid's, and those of how the game reads its
// text, each proven on the rewritten text; and a fix applied to the text.
#include "level/fixes.h"

#include <algorithm>
#include <cctype>

#include "level/cells.h"
#include "level/maze_check.h"
#include "world/map.h"

namespace {

// The cell whose number a finding points at; -1 for none.
int cell_at(const maze_text &maze, std::size_t offset) {
    for (int i = 0; i < MAZE_CELLS; i++)
        if (maze.reads[i].what == number_read::number && maze.reads[i].start == offset)
            return i;
    return -1;
}

// The obvious change for how the game reads the text, or none.
tile_fix reading_fix(const maze_text &maze, const finding &f) {
    tile_fix fix;
    if (f.name == "wraps") {
        const int i = cell_at(maze, f.offset);
        if (i >= 0)
            fix.push_back({i % MAP_COLUMNS, i / MAP_COLUMNS, maze.reads[i].code});
    } else if (f.name == "too-few-numbers") {
        // The codes the cells it does not set keep from the built-in room.
        for (int i = maze.numbers_read(); i < MAZE_CELLS; i++)
            fix.push_back(
                {i % MAP_COLUMNS, i / MAP_COLUMNS, initial_map[i / MAP_COLUMNS][i % MAP_COLUMNS]});
    }
    return fix;
}

} // namespace

std::string text_with_fix(const maze_text &maze, const tile_fix &fix) {
    std::vector<tile_change> in_place, after;
    for (const tile_change &t : fix)
        (maze.sets(t.row, t.column) ? in_place : after).push_back(t);
    std::string text = maze.bytes;
    // From the last number back, so the offsets before stay true.
    std::sort(in_place.begin(), in_place.end(), [](const tile_change &a, const tile_change &b) {
        return a.row * MAP_COLUMNS + a.column > b.row * MAP_COLUMNS + b.column;
    });
    for (const tile_change &t : in_place) {
        const number_read &r = maze.reads[t.row * MAP_COLUMNS + t.column];
        std::string code = std::to_string(t.code);
        std::size_t from = r.start;
        const std::size_t old_width = r.end - r.start;
        // Columns stay in line: a wider number takes blanks before it (one
        // is kept), a narrower one leaves them.
        std::size_t blanks = 0;
        while (blanks < from && text[from - blanks - 1] == ' ')
            blanks++;
        const bool line_start =
            blanks == from || text[from - blanks - 1] == '\n' || text[from - blanks - 1] == '\r';
        if (code.size() > old_width) {
            const std::size_t wanted = code.size() - old_width;
            const std::size_t spare = line_start ? blanks : (blanks > 0 ? blanks - 1 : 0);
            from -= std::min(wanted, spare);
        } else if (blanks > 0 || line_start) {
            code.insert(0, old_width - code.size(), ' ');
        }
        text.replace(from, r.end - from, code);
    }
    if (after.empty())
        return text;
    std::sort(after.begin(), after.end(), [](const tile_change &a, const tile_change &b) {
        return a.row * MAP_COLUMNS + a.column < b.row * MAP_COLUMNS + b.column;
    });
    if (!text.empty() && !std::isspace(static_cast<unsigned char>(text.back())))
        text += after.front().column == 0 ? "\n" : " ";
    const bool crlf = text.find("\r\n") != std::string::npos;
    for (const tile_change &t : after) {
        text += std::to_string(t.code);
        text += t.column == MAP_COLUMNS - 1 ? (crlf ? "\r\n" : "\n") : " ";
    }
    return text;
}

std::string fix_words(const tile_fix &fix) {
    if (fix.size() > 6) { // the rest of a file: where it starts and ends
        std::string codes;
        for (std::size_t i = 0; i < 3; i++)
            codes += std::to_string(fix[i].code) + " ";
        return "set the " + std::to_string(fix.size()) + " tiles from " +
               tile_name(fix.front().column, fix.front().row) + " to " +
               tile_name(fix.back().column, fix.back().row) + " to " + codes + "...";
    }
    std::string words = "set ";
    for (std::size_t i = 0; i < fix.size(); i++) {
        if (i > 0)
            words += i + 1 == fix.size() ? " and " : ", ";
        words += tile_name(fix[i].column, fix[i].row);
    }
    const bool one_code = std::all_of(
        fix.begin(), fix.end(), [&](const tile_change &t) { return t.code == fix.front().code; });
    if (one_code && !fix.empty())
        return words + " to " + std::to_string(fix.front().code);
    words = "set ";
    for (std::size_t i = 0; i < fix.size(); i++)
        words += (i > 0 ? ", " : "") + tile_name(fix[i].column, fix[i].row) + " to " +
                 std::to_string(fix[i].code);
    return words;
}

std::vector<std::vector<tile_fix>> maze_fixes(const maze_text &maze, const maze_analysis &analysis,
                                              const tile_facts &tiles, bool tiles_failed) {
    if (maze.status != maze_file_status::open)
        return std::vector<std::vector<tile_fix>>(analysis.findings.size());
    cell_marks set;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            set[row][column] = maze.sets(row, column);
    std::vector<std::vector<tile_fix>> out =
        grid_fixes(maze.grid, set, analysis, tiles, tiles_failed);
    for (std::size_t i = 0; i < analysis.findings.size(); i++) {
        const tile_fix fix = reading_fix(maze, analysis.findings[i]);
        if (fix.empty())
            continue;
        maze_text changed = maze;
        changed.bytes = text_with_fix(maze, fix);
        read_maze_bytes(changed, initial_map);
        const maze_analysis after = analyse_maze(changed, tiles, tiles_failed, analysis.judged);
        // The finding's place moves with the text: judged by name and cell.
        bool gone = true;
        for (const finding &f : after.findings)
            if (f.name == analysis.findings[i].name &&
                (f.name != "wraps" ||
                 cell_at(changed, f.offset) == cell_at(maze, analysis.findings[i].offset)))
                gone = false;
        maze_analysis before_elsewhere = analysis;
        before_elsewhere.findings[i].name.clear(); // judged above
        if (gone && fix_holds(maze.grid, before_elsewhere, i, changed.grid, after))
            out[i].push_back(fix);
    }
    return out;
}
