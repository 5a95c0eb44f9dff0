// A group of walls the hero steps into leads somewhere when the search from
// the start with the group closed to the hero reaches less floor or fewer
// diamonds: a warning that names where. One that leads nowhere new is a
// quiet note, all such groups in one. The first walk from the start, which
// crosses walls wherever the game's start target lies beyond them, is a
// finding of its own, saying how it starts, what stops it and what to
// change.
#include "level/check_leaks.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "level/check_reach.h"
#include "level/closed_search.h"
#include "level/hero_states.h"
#include "level/side_thread.h"
#include "world/borrowed_world.h"
#include "world/map.h"
#include "world/movement.h"
#include "world/world.h"

namespace {

struct led_to {
    cell_group tiles; // floor and diamonds' tiles reached only through the group
    std::vector<int> diamonds;
};

// The same cells in reading order.
cell_group in_reading_order(const cell_group &cells) {
    const marked_cells marks = marks_of(cells);
    cell_group out;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            if (marks.at[row][column])
                out.push_back({column, row});
    return out;
}

// What closing `group` loses of what was reached (`with`): of the floor
// marked in `only` where given (closing more never reaches less, so a
// search with more closed tells what can be lost at all), else of all.
led_to what_it_leads_to(const cell_check &check, const exploration &with, const cell_group &group,
                        const cell_marks *only = nullptr) {
    // Enough: that floor, and all the diamonds reached before.
    search_goal enough;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            enough.tiles[row][column] = with.entered[row][column] &&
                                        check.grid[row][column] != WALL_TILE &&
                                        (only == nullptr || (*only)[row][column]);
    for (int i = 0; i < SLOT_COUNT; i++)
        enough.diamonds += with.diamond_reached[i];
    const exploration without = search_closed(check.grid, marks_of(group).at, &enough).reach;
    led_to out;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            if (enough.tiles[row][column] && !without.entered[row][column])
                out.tiles.push_back({column, row});
    for (int i = 0; i < SLOT_COUNT; i++)
        if (with.diamond_reached[i] && !without.diamond_reached[i])
            out.diamonds.push_back(i + 1);
    return out;
}

bool leads(const led_to &led) {
    return !led.tiles.empty() || !led.diamonds.empty();
}

std::string where_it_leads(const led_to &led) {
    std::string words;
    for (const cell_group &room : groups_of(marks_of(led.tiles).at))
        words += (words.empty() ? "" : ", ") + group_name(room);
    if (!led.diamonds.empty()) {
        words += words.empty() ? "" : " and ";
        words += led.diamonds.size() == 1 ? "diamond" : "diamonds";
        for (std::size_t i = 0; i < led.diamonds.size(); i++)
            words += (i == 0 ? " " : ", ") + std::to_string(led.diamonds[i]);
    }
    return words;
}

// Keys toward the start target on each axis, and toward the other side.
struct axis_words {
    const char *toward, *away;
    const char *side; // where the key looks: "left of", ...
};

axis_words words_of(bool across, const hero_axis &axis) {
    const bool lower = axis.start_target < axis.start_position;
    if (across)
        return lower ? axis_words{"A", "D", "left of"} : axis_words{"D", "A", "right of"};
    return lower ? axis_words{"W", "S", "above"} : axis_words{"S", "W", "below"};
}

std::string first_walk_words(const cell_check &check, const start_walk &walk) {
    const hero_space &space = the_hero_space();
    // The walk that crosses walls is the one whose start target lies
    // beyond a tile: the other axis's target lies inside the start tile.
    const bool across = std::abs(space.across.start_target - space.across.start_position) >=
                        std::abs(space.down.start_target - space.down.start_position);
    const hero_axis &axis = across ? space.across : space.down;
    const axis_words keys = words_of(across, axis);
    const int step = axis.start_target < axis.start_position ? -1 : 1;
    std::vector<std::string> named;
    int shown = 0, more = 0;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            if (!walk.begins[row][column] || check.grid[row][column] == WALL_TILE)
                continue;
            const int c = across ? column + step : column, r = across ? row : row + step;
            // Only a wall on the way to the target: one beyond it is not
            // what the walk crosses.
            if (c < 0 || c >= MAP_COLUMNS || r < 0 || r >= MAP_ROWS ||
                check.grid[r][c] != WALL_TILE ||
                (stop_point(across ? c : r) - axis.start_target) * step >= TILE_SIZE / 2)
                continue;
            if (shown++ < 3)
                named.push_back(tile_name(c, r));
            else
                more++;
        }
    // "tile 9 x 1, tile 9 x 2 and tile 9 x 3", or "... and 2 more".
    std::string opens;
    for (std::size_t i = 0; i < named.size(); i++)
        opens += (i == 0 ? "" : i + 1 == named.size() && more == 0 ? " and " : ", ") + named[i];
    if (more > 0)
        opens += " and " + std::to_string(more) + " more";
    const std::string target = across ? "x = " + std::to_string(axis.start_target)
                                      : "y = " + std::to_string(axis.start_target);
    std::string words = std::string(": holding ") + keys.toward + " where the tile " + keys.side +
                        " the hero is a wall, before " + keys.toward + " or " + keys.away +
                        " has set a target, starts it, for the game aims the hero at " + target +
                        " from the start; it stops there, or sooner where " + keys.toward + " or " +
                        keys.away + " is held in a tile whose neighbour that way is open";
    if (!opens.empty())
        words += "; to stop it sooner, open " + opens + ", so that " + keys.toward +
                 " there sets a target instead";
    return words;
}

} // namespace

void check_leaks(cell_check &check, const start_walk &walk) {
    maze_analysis &out = check.out;
    const exploration &with = out.reach;
    // A wall the hero starts in is the start's, not the walk's: said on
    // its own, as everything the hero reaches goes through it.
    cell_marks others = {};
    cell_group first, started_in;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const bool entered = out.wall_entered[row][column];
            const bool start = entered && walk.start_tiles[row][column];
            out.first_walk[row][column] = entered && !start && walk.walls[row][column];
            others[row][column] = entered && !start && !out.first_walk[row][column];
            if (out.first_walk[row][column])
                first.push_back({column, row});
            if (start)
                started_in.push_back({column, row});
        }
    if (!started_in.empty())
        add_finding(out, severity::note, "wall-entered",
                    "the hero passes into this wall from the start (" + group_name(started_in) +
                        "): it starts in it",
                    started_in);
    const std::vector<cell_group> groups = groups_of(others);
    // Closing fewer tiles never reaches less: what all the groups closed at
    // once lose (the search from the start told it, with every wall closed
    // but those where the hero starts) is all that any of them can, and
    // when that is nothing, it tells of every group.
    cell_group all = first;
    for (const cell_group &group : groups)
        all.insert(all.end(), group.begin(), group.end());
    led_to by_all;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            if (with.entered[row][column] && check.grid[row][column] != WALL_TILE &&
                !walk.walls_closed.entered[row][column])
                by_all.tiles.push_back({column, row});
    for (int i = 0; i < SLOT_COUNT; i++)
        if (with.diamond_reached[i] && !walk.walls_closed.diamond_reached[i])
            by_all.diamonds.push_back(i + 1);
    const marked_cells lost = marks_of(by_all.tiles);
    const auto judge = [&](const cell_group &group) {
        if (!leads(by_all) || group.size() == all.size())
            return by_all;
        return what_it_leads_to(check, with, group, &lost.at);
    };
    // Each group's search is its own: where there are searches, every other
    // one runs beside.
    std::vector<const cell_group *> judged;
    if (!first.empty())
        judged.push_back(&first);
    for (const cell_group &group : groups)
        judged.push_back(&group);
    std::vector<led_to> verdicts(judged.size());
    const auto judge_from = [&](std::size_t from, std::size_t step) {
        for (std::size_t i = from; i < judged.size(); i += step)
            verdicts[i] = judge(*judged[i]);
    };
    if (leads(by_all) && judged.size() > 1) {
        side_thread beside([&] { judge_from(1, 2); });
        judge_from(0, 2);
    } else {
        judge_from(0, 1);
    }
    std::size_t next = 0;
    if (!first.empty()) {
        const led_to &led = verdicts[next++];
        const bool leading = leads(led);
        std::string message = "the hero's first walk from the start crosses these walls (" +
                              group_name(first) + ")" + first_walk_words(check, walk);
        if (leading) {
            message += "; it leads to " + where_it_leads(led) + ", reached no other way";
            mark_cells(first, out.leak_leads);
        }
        add_finding(out, leading ? severity::warning : severity::note, "first-walk", message,
                    first);
        out.findings.back().leads_to = led.tiles;
    }
    cell_group quiet;
    int quiet_groups = 0;
    for (const cell_group &group : groups) {
        const led_to &led = verdicts[next++];
        if (!leads(led)) {
            quiet.insert(quiet.end(), group.begin(), group.end());
            quiet_groups++;
            continue;
        }
        mark_cells(group, out.leak_leads);
        add_finding(out, severity::warning, "wall-entered",
                    "the hero passes into this wall from the start (" + group_name(group) +
                        ") and through it reaches " + where_it_leads(led) +
                        ", which it reaches no other way; a wall stops the hero when a key aims "
                        "it straight at the wall, but not across a corner, diagonally; " +
                        WAY_IN_HINT,
                    group);
        out.findings.back().leads_to = led.tiles;
    }
    if (quiet_groups > 0)
        add_finding(out, severity::note, "wall-entered",
                    "the hero passes into " +
                        (quiet_groups == 1 ? "this wall (" + group_name(quiet) + ")"
                                           : std::to_string(quiet_groups) + " groups of walls (" +
                                                 std::to_string(quiet.size()) + " cells)") +
                        " from the start, across a corner, but reaches nothing through " +
                        (quiet_groups == 1 ? "it" : "them") +
                        " that it does not reach another way; " + WAY_IN_HINT,
                    in_reading_order(quiet));
}
