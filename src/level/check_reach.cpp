// Where the hero gets, the maze loaded from the start and loaded after a
// walk in the built-in room: floor and diamonds that no play reaches, those
// that only a walk before the load reaches (one finding per region, saying
// where to stand and what to hold), every group of wall tiles the hero
// passes into from the start, and once the note on what a walk before the
// load does to walls. Found by the exact searches of explore.cpp.
#include "level/check_reach.h"

#include <string>
#include <vector>

#include "level/check_leaks.h"
#include "level/hero_states.h"
#include "level/way.h"
#include "world/borrowed_world.h"
#include "world/map.h"
#include "world/world.h"

namespace {

bool inner(int column, int row) {
    return column > 0 && column < MAP_COLUMNS - 1 && row > 0 && row < MAP_ROWS - 1;
}

// Where to stand in the built-in room, and what to hold with L, to load the
// maze with the hero in this region: any inner tile of it, L alone; else
// the first step of the shortest way that holds L.
std::string how_to_load_into(const maze_grid &grid, const cell_group &group) {
    for (const auto &cell : group)
        if (inner(cell.first, cell.second))
            return "stand in " + tile_name(cell.first, cell.second) +
                   " of the built-in room and hold L";
    hero_way way = find_way(grid, premise::anywhere, group[0].first, group[0].second);
    if (!way.found)
        return "walk in the built-in room first and hold L";
    return way.words;
}

void check_floor(cell_check &check) {
    const maze_analysis &out = check.out;
    cell_marks nowhere = {}, later = {};
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            nowhere[row][column] = out.out_of_reach(check.grid, column, row);
            later[row][column] = out.reached_only_after_walking(check.grid, column, row);
        }
    const std::string no_play = out.judged == judged_loads::start
                                    ? "no play that loads the maze at the start reaches this floor"
                                    : "no play reaches this floor";
    for (const cell_group &group : groups_of(nowhere))
        add_finding(check.out, severity::warning, "unreachable-floor",
                    no_play + " (" + group_name(group) + ")", group);
    for (const cell_group &group : groups_of(later))
        add_finding(check.out, severity::warning, "reachable-after-walking",
                    "the hero cannot reach this floor from the start (" + group_name(group) +
                        "), only when the maze is loaded after a walk: " +
                        how_to_load_into(check.grid, group),
                    group);
}

void check_diamonds(cell_check &check) {
    const maze_analysis &out = check.out;
    const exploration &judged = out.judged == judged_loads::start ? out.reach : out.reach_anywhere;
    const hero_kept kept;
    world_state w;
    start_world(w); // where the game puts the diamonds
    for (int i = 0; i < w.objects.diament_limit; i++) {
        const bool never = !judged.diamond_reached[i];
        const bool later = out.judged == judged_loads::both && out.diamond_after_walking[i];
        if (!never && !later)
            continue;
        const diament &d = *w.objects.diamonds[i];
        int row = -1, column = -1;
        for_each_tile_holding(d.x, d.y, [&](int c, int r) {
            if (row < 0)
                row = r, column = c;
        });
        const std::string where = "diamond " + std::to_string(i + 1) + " lies at (" +
                                  std::to_string(d.x) + ", " + std::to_string(d.y) + ")" +
                                  (row >= 0 ? ", in " + tile_name(column, row) : std::string());
        const std::string message =
            never ? where + (out.judged == judged_loads::start
                                 ? ", where the hero never picks it up when the maze is loaded "
                                   "at the start"
                                 : ", where the hero can never pick it up")
                  : where + ", where the hero cannot pick it up from the start; a player can who "
                            "walks before loading the maze (it can be picked up in the built-in "
                            "room, before the load)";
        const char *name = never ? "unreachable-diamond" : "diamond-after-walking";
        add_finding(check.out, severity::warning, name, message,
                    row >= 0 ? cell_group{{column, row}} : cell_group{});
    }
}

// Said once: what a walk before the load does to walls.
void note_walking_first(cell_check &check) {
    const maze_analysis &out = check.out;
    bool later = false;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            later =
                later || (out.after_walking[row][column] && (out.judged == judged_loads::anywhere ||
                                                             check.grid[row][column] != WALL_TILE));
    for (int i = 0; i < SLOT_COUNT; i++)
        later = later || out.diamond_after_walking[i];
    if (later)
        add_finding(check.out, severity::note, "loaded-after-walking",
                    "a player who walks in the built-in room before holding L can stand on any "
                    "inner tile when the maze loads, a wall included, and so get into every "
                    "inner room");
}

} // namespace

void check_reach(cell_check &check) {
    maze_analysis &out = check.out;
    const maze_grid &grid = check.grid;
    start_walk walk;
    if (out.judged == judged_loads::start)
        out.reach = explore_grid(grid, premise::start, &walk);
    else
        explore_both(grid, out.reach, out.reach_anywhere, &walk);
    out.explored = true;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            out.wall_entered[row][column] =
                grid[row][column] == WALL_TILE && out.reach.entered[row][column];
            out.after_walking[row][column] =
                out.reach_anywhere.entered[row][column] && !out.reach.entered[row][column];
        }
    for (int i = 0; i < SLOT_COUNT; i++)
        out.diamond_after_walking[i] =
            out.reach_anywhere.diamond_reached[i] && !out.reach.diamond_reached[i];
    check_floor(check);
    check_diamonds(check);
    check_leaks(check, walk);
    if (out.judged != judged_loads::start)
        note_walking_first(check);
}
