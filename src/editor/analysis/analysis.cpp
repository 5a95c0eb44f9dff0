// The editor's window onto the level analysis: the grid goes in as it is,
// the findings, the exploration and the landmarks come out as the overlay's
// plain data.
#include "editor/analysis/analysis.h"

#include <cstring>
#include <memory>
#include <string>

#include "level/check_reach.h"
#include "level/fixes.h"
#include "level/level.h"
#include "level/search_stop.h"
#include "world/borrowed_world.h"
#include "world/world.h"

namespace {

// A file's bytes as the level analysis holds a maze file, read by the game's
// reader over its built-in room.
std::unique_ptr<maze_text> maze_text_of(const std::string &bytes) {
    // The result is built in memory as if a file had been opened, which is why status and kind are
    // set by hand before the bytes are read.
    auto maze = std::make_unique<maze_text>();
    maze->status = maze_file_status::open;
    maze->kind = "a regular file";
    maze->bytes = bytes;
    read_maze_bytes(*maze, initial_map);
    return maze;
}

// There is no default case; a note falls through to the last return, which also covers values
// outside the enumeration.
finding_level level_of(severity s) {
    switch (s) {
    case severity::error:
        return finding_level::error;
    case severity::warning:
        return finding_level::warning;
    case severity::note:
        break;
    }
    return finding_level::note;
}

// The level tool's pointer to its `way` command becomes the editor's own.
std::string in_editor_words(std::string message) {
    const std::string tool = WAY_IN_HINT;
    // Just the first occurrence is replaced, and a message without the hint passes through
    // unchanged.
    const std::size_t at = message.find(tool);
    if (at != std::string::npos)
        message.replace(at, tool.size(), "Alt over it shows the hero's way in, N the next finding");
    return message;
}

editor_finding finding_of(const finding &f) {
    // The finding's name is put in brackets after the message and also kept as a field of its own,
    // so code can use it without taking the words apart.
    editor_finding out{
        level_of(f.level), in_editor_words(f.message) + " [" + f.name + "]", {}, f.name};
    // The tiles come straight from the cells the finding lists; its offset plays no part here.
    for (const auto &[column, row] : f.cells)
        out.tiles.push_back({column, row});
    return out;
}

// The level passed in is the editor's, already converted, and a note changes neither total.
void count(grid_analysis &a, finding_level level) {
    a.errors += level == finding_level::error;
    a.warnings += level == finding_level::warning;
}

mark_box box_of(const box &b) {
    return {b.x, b.y, b.w, b.h};
}

} // namespace

grid_analysis analyse_grid(const maze_grid &grid, const tile_facts &tiles, bool tiles_failed,
                           const std::atomic<bool> *stop, maze_analysis *checked_out) {
    grid_analysis out;
    // Not const, because the whole result may be moved out to the caller at the end.
    maze_analysis checked = check_grid(grid, tiles, tiles_failed, judged_loads::both, stop);
    out.explored = checked.explored;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            out.unreached[row][column] = checked.out_of_reach(grid, column, row);
            out.after_walking[row][column] = checked.reached_only_after_walking(grid, column, row);
            // The same question is asked twice with a different last argument, and the two answers
            // fill separate layers of the overlay.
            out.wall_entered[row][column] = checked.leak_drawn(column, row, true);
            out.leak_leads[row][column] = checked.leak_drawn(column, row, false);
        }

    const landmarks places = find_landmarks();
    out.hero_start = box_of(places.hero_start);
    for (std::size_t i = 0; i < places.diamonds.size(); i++) {
        out.diamonds.push_back(box_of(places.diamonds[i]));
        // A diamond counts as unreached when the exploration was made and found it neither from
        // the start nor after walking. If nothing was explored the mark is false. The entry has
        // the same index as the diamond's box.
        out.diamond_unreached.push_back(checked.explored && !checked.reach.diamond_reached[i] &&
                                        !checked.diamond_after_walking[i]);
    }
    for (const std::vector<box> &round : places.patrols) {
        std::vector<pixel_point> centres;
        for (const box &b : round)
            centres.push_back({b.centre_x(), b.centre_y()});
        out.patrols.push_back(std::move(centres));
    }

    // The findings keep the order they have in the checked analysis; fixes_of and attach_fixes
    // pair fixes with findings by that index.
    for (const finding &f : checked.findings) {
        out.findings.push_back(finding_of(f));
        count(out, out.findings.back().level);
    }
    // The move comes last, as the loops above still read from checked. A caller that does not want
    // the full analysis passes null.
    if (checked_out != nullptr)
        *checked_out = std::move(checked);
    return out;
}

// Gives one entry for each list that grid_fixes returns, in the same order. Entry i is worded from
// checked.findings[i], so checked must be the analysis of this same grid.
std::vector<editor_fix> fixes_of(const maze_grid &grid, const maze_analysis &checked,
                                 const tile_facts &tiles, bool tiles_failed,
                                 const std::atomic<bool> *stop) {
    cell_marks every;
    // Sets each byte to 1, so that all cells are marked and none is left out of the search for
    // fixes.
    std::memset(every, 1, sizeof every);
    std::vector<editor_fix> out;
    const auto all = grid_fixes(grid, every, checked, tiles, tiles_failed, stop);
    for (std::size_t i = 0; i < all.size(); i++) {
        const std::vector<tile_fix> &found = all[i];
        editor_fix fix;
        // The words for having no fix are written first and replaced below if one was found.
        fix.words = no_fix_words(checked.findings[i], found);
        if (!found.empty()) {
            // Further fixes in the list are not shown: the tiles and the words both come from the
            // first, so they always describe the same change.
            for (const tile_change &t : found.front())
                fix.tiles.push_back({t.column, t.row, t.code});
            fix.words = fix_words(found.front());
        }
        out.push_back(std::move(fix));
    }
    return out;
}

// Pairs by index and stops at the shorter list: with 5 findings and 3 fixes, the last 2 findings
// are left as they were. The fixes are moved from, so the caller's list should not be read
// afterwards.
void attach_fixes(grid_analysis &a, std::vector<editor_fix> &&fixes) {
    for (std::size_t i = 0; i < a.findings.size() && i < fixes.size(); i++)
        a.findings[i].fix = std::move(fixes[i]);
    // Set even when there was nothing to attach, which tells "looked for and none" from "not
    // looked for yet".
    a.fixes_known = true;
}

std::vector<editor_finding> reading_findings_of(const std::string &bytes) {
    std::vector<editor_finding> out;
    const std::unique_ptr<maze_text> maze = maze_text_of(bytes);
    for (const finding &f : reading_findings(*maze)) {
        editor_finding e = finding_of(f);
        int line = 0, column = 0;
        // An offset becomes a line and column for the reader of the message; a finding about the
        // whole file has neither.
        if (f.offset != whole_file) {
            maze->place(f.offset, line, column);
            e.message = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                        " of the file: " + e.message;
        }
        out.push_back(std::move(e));
    }
    return out;
}

shortest_way way_to_tile(const maze_grid &grid, int column, int row,
                         const std::atomic<bool> *stop) {
    // find_way takes no stop flag, so the flag is handed over through this object, which has to
    // outlive both searches below.
    const search_stop_scope stoppable(stop);
    shortest_way way;
    const std::string tile = tile_name(column, row);
    const hero_way from_start = find_way(grid, premise::start, column, row);
    // The second search, from anywhere, runs only if the first found nothing. The conditional
    // yields a temporary in both cases, and binding it to a const reference keeps it alive until
    // the function returns.
    const hero_way &shown =
        from_start.found ? from_start : find_way(grid, premise::anywhere, column, row);
    way.reachable = shown.found;
    if (!shown.found) {
        way.words = tile + ": no play gets there, whether the maze is loaded at the start or "
                           "after a walk";
        return way;
    }
    const way_walks walks = walks_of(shown);
    // The walk in the maze and the walk in the room go to separate paths, since they cross
    // different grids. The same offset is added to x and y to turn a place into the hero's centre.
    for (const hero_place &p : walks.in_maze)
        way.hero_path.push_back({p.x + HERO_CENTRE_OFFSET, p.y + HERO_CENTRE_OFFSET});
    for (const hero_place &p : walks.in_room)
        way.room_path.push_back({p.x + HERO_CENTRE_OFFSET, p.y + HERO_CENTRE_OFFSET});
    // The words say when the way is not open from the start, so that a way found by the second
    // search is not taken for one from the first step.
    way.words =
        tile + ": " + (from_start.found ? "" : "not from the start; after a walk: ") + shown.words;
    return way;
}
