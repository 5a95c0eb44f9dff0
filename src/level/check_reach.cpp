// Where the hero gets, the maze loaded from the start and loaded after a
// walk in the built-in room: floor and diamonds that no play reaches, those
// that only a walk before the load reaches (one finding per region, saying
// where to stand and what to hold), every group of wall tiles the hero
// passes into from the start, and once the note on what a walk before the
// load does to walls. Found by the exact searches of explore.cpp.
#include <string>
#include <vector>

#include "level/finding_list.h"
#include "level/hero_states.h"
#include "level/way.h"
#include "level/way_words.h"
#include "world/borrowed_world.h"
#include "world/map.h"
#include "world/world.h"

std::vector<cell_group> groups_of(const bool (&marked)[MAP_ROWS][MAP_COLUMNS]) {
    bool done[MAP_ROWS][MAP_COLUMNS] = {};
    std::vector<cell_group> groups;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            if (!marked[row][column] || done[row][column])
                continue;
            cell_group group{{column, row}};
            done[row][column] = true;
            for (std::size_t k = 0; k < group.size(); k++) {
                const int c = group[k].first, r = group[k].second;
                const int next[4][2] = {{c, r - 1}, {c - 1, r}, {c + 1, r}, {c, r + 1}};
                for (const auto &n : next)
                    if (n[0] >= 0 && n[0] < MAP_COLUMNS && n[1] >= 0 && n[1] < MAP_ROWS &&
                        marked[n[1]][n[0]] && !done[n[1]][n[0]]) {
                        done[n[1]][n[0]] = true;
                        group.push_back({n[0], n[1]});
                    }
            }
            std::sort(group.begin(), group.end(), [](const auto &a, const auto &b) {
                return a.second != b.second ? a.second < b.second : a.first < b.first;
            });
            groups.push_back(std::move(group));
        }
    return groups;
}

namespace {

bool inner(int column, int row) {
    return column > 0 && column < MAP_COLUMNS - 1 && row > 0 && row < MAP_ROWS - 1;
}

// "tile 3 x 4", or "12 cells from tile 3 x 4".
std::string extent(const cell_group &group) {
    const std::string first = tile_name(group[0].first, group[0].second);
    return group.size() == 1 ? first : std::to_string(group.size()) + " cells from " + first;
}

// A finding about a group, pointed at its first cell that the file sets.
void at_group(finding_list &findings, severity level, const char *name, const cell_group &group,
              const std::string &message) {
    for (const auto &cell : group)
        if (findings.maze.sets(cell.second, cell.first)) {
            findings.at_cell(level, name, cell.first, cell.second, message, group);
            return;
        }
    findings.add(level, whole_file, 0, name, message, group);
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

void check_floor(finding_list &findings) {
    const maze_text &maze = findings.maze;
    maze_analysis &out = findings.out;
    bool nowhere[MAP_ROWS][MAP_COLUMNS] = {}, later[MAP_ROWS][MAP_COLUMNS] = {};
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            nowhere[row][column] = out.out_of_reach(maze.grid, column, row);
            later[row][column] = out.judged == premises::both &&
                                 maze.grid[row][column] != WALL_TILE &&
                                 out.after_walking[row][column];
        }
    const std::string no_play = out.judged == premises::start
                                    ? "no play that loads the maze at the start reaches this floor"
                                    : "no play reaches this floor";
    for (const cell_group &group : groups_of(nowhere))
        at_group(findings, severity::warning, "unreachable-floor", group,
                 no_play + " (" + extent(group) + ")");
    for (const cell_group &group : groups_of(later))
        at_group(findings, severity::warning, "reachable-after-walking", group,
                 "the hero cannot reach this floor from the start (" + extent(group) +
                     "), only when the maze is loaded after a walk: " +
                     how_to_load_into(maze.grid, group));
}

void check_diamonds(finding_list &findings) {
    const maze_analysis &out = findings.out;
    const exploration &judged = out.judged == premises::start ? out.reach : out.reach_anywhere;
    const hero_kept kept;
    world_state w;
    start_world(w); // where the game puts the diamonds
    for (int i = 0; i < w.objects.diament_limit; i++) {
        const bool never = !judged.diamond_reached[i];
        const bool later = out.judged == premises::both && out.diamond_after_walking[i];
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
            never ? where + (out.judged == premises::start
                                 ? ", where the hero never picks it up when the maze is loaded "
                                   "at the start"
                                 : ", where the hero can never pick it up")
                  : where + ", where the hero cannot pick it up from the start; a player can who "
                            "walks before loading the maze (it can be picked up in the built-in "
                            "room, before the load)";
        const char *name = never ? "unreachable-diamond" : "diamond-after-walking";
        if (row >= 0)
            findings.at_cell(severity::warning, name, column, row, message);
        else
            findings.add(severity::warning, whole_file, 0, name, message);
    }
}

void check_walls(finding_list &findings) {
    const hero_space &space = the_hero_space();
    const std::string start_target = "(" + std::to_string(space.across.start_target) + ", " +
                                     std::to_string(space.down.start_target) + ")";
    bool first = true;
    for (const cell_group &group : groups_of(findings.out.wall_entered)) {
        // Why, said with the first.
        const std::string why =
            first ? ": at the start the game aims the hero at " + start_target +
                        ", so its first walk crosses any walls on the way; after that a wall "
                        "stops it when a key aims it straight at the wall, but not across a "
                        "corner, diagonally"
                  : "";
        at_group(findings, severity::note, "wall-entered", group,
                 "the hero passes into this wall from the start (" + extent(group) + ")" + why +
                     "; labirynt-maze way shows a way in");
        first = false;
    }
}

// Said once: what a walk before the load does to walls.
void note_walking_first(finding_list &findings) {
    const maze_analysis &out = findings.out;
    bool later = false;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            later = later || (out.after_walking[row][column] &&
                              (out.judged == premises::anywhere ||
                               findings.maze.grid[row][column] != WALL_TILE));
    for (int i = 0; i < SLOT_COUNT; i++)
        later = later || out.diamond_after_walking[i];
    if (later)
        findings.add(severity::note, whole_file, 0, "loaded-after-walking",
                     "a player who walks in the built-in room before holding L can stand on any "
                     "inner tile when the maze loads, a wall included, and so get into every "
                     "inner room");
}

} // namespace

void check_reach(finding_list &findings) {
    maze_analysis &out = findings.out;
    const maze_grid &grid = findings.maze.grid;
    out.reach = explore_grid(grid, premise::start);
    if (out.judged != premises::start)
        out.reach_anywhere = explore_grid(grid, premise::anywhere);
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
    check_floor(findings);
    check_diamonds(findings);
    check_walls(findings);
    if (out.judged != premises::start)
        note_walking_first(findings);
}
