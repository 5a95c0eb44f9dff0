// A breadth-first walk over the hero's states from the start, stepped by the
// game's own step (hero_states.h), keeping out the states in closed tiles.
#include "state_by_state_search.h"

#include <vector>

#include "level/hero_states.h"
#include "world/borrowed_world.h"
#include "world/diamonds.h"
#include "world/world.h"

namespace {

// Column and row ranges include both ends and may reach past the grid's edge, so walk them through
// for_each_tile, which drops what lies outside.
struct window {
    int first_column, last_column, first_row, last_row;
};

// The zone tables are indexed from the axis's lowest position, hence the subtraction: x must not
// be below ax.low, nor y below ay.low.
window window_of(const hero_space &space, int x, int y) {
    const hero_axis &ax = space.across, &ay = space.down;
    const int zx = ax.zone_at[x - ax.low], zy = ay.zone_at[y - ay.low];
    return {ax.zone_first[zx], ax.zone_last[zx], ay.zone_first[zy], ay.zone_last[zy]};
}

bool in_grid(int column, int row) {
    return column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS;
}

template <typename F> void for_each_tile(const window &w, F f) {
    for (int row = w.first_row; row <= w.last_row; row++)
        for (int column = w.first_column; column <= w.last_column; column++)
            if (in_grid(column, row))
                f(column, row);
}

// True where an axis's choice is the start target with its flag toward it
// set and the hero not yet there: the hero walks on toward it.
bool walks_to_start(const hero_axis &axis, int position, int choice) {
    if (choice < 4)
        return false;
    // Choices 4 to 7 carry two flags: bit 0 walks toward lower positions, bit 1 toward higher.
    // Choice 5 gives flags 1, so it counts only while position is above start_target; on the
    // target neither test holds.
    const int flags = choice - 4;
    return (position > axis.start_target && (flags & 1)) ||
           (position < axis.start_target && (flags & 2));
}

// The low six bits of a state hold both axes' choices, three bits each. With s % 64 = 44, across
// has choice 4 (no flags) and down has choice 5. One axis still walking is enough.
bool on_first_walk(const hero_space &space, std::uint32_t s) {
    const int bit = static_cast<int>(s % 64);
    return walks_to_start(space.across, space.x_of(s), bit & 7) ||
           walks_to_start(space.down, space.y_of(s), bit >> 3);
}

} // namespace

closed_reach search_closed_state_by_state(const maze_grid &grid, const cell_marks &closed,
                                          const search_goal *enough) {
    const hero_space &space = the_hero_space();
    const prepared_grid prepared = prepare_grid(space, grid);
    closed_reach out;
    std::vector<std::uint64_t> seen(space.words, 0);
    std::vector<std::uint32_t> queue;
    // One closed tile in the window shuts the whole state; tiles outside the grid cannot.
    const auto open = [&](std::uint32_t s) {
        bool shut = false;
        for_each_tile(window_of(space, space.x_of(s), space.y_of(s)),
                      [&](int column, int row) { shut = shut || closed[row][column]; });
        return !shut;
    };
    // Marking on entry to the queue keeps each state in it at most once: state 130 is bit 2 of
    // word 2. A shut state is never marked, so it is tested again whenever a step leads to it.
    const auto visit = [&](std::uint32_t s) {
        std::uint64_t &word = seen[s / 64];
        const std::uint64_t bit = std::uint64_t{1} << (s % 64);
        if ((word & bit) || !open(s))
            return;
        word |= bit;
        queue.push_back(s);
    };
    // What of `enough` is still to find: its tiles not entered yet, and its
    // diamonds not picked up yet by the pickup run as tiles are entered.
    const hero_kept kept;
    world_state picked;
    start_world(picked);
    int wanted = 0, diamonds = 0;
    if (enough != nullptr) {
        diamonds = enough->diamonds;
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                wanted += enough->tiles[row][column];
    }
    // The early return keeps a tile shared by many states from being taken off wanted twice. The
    // diamonds still to find are recounted from the full number, since one pickup may carry
    // several or none.
    const auto enter = [&](int column, int row) {
        if (out.reach.entered[row][column])
            return;
        out.reach.entered[row][column] = true;
        if (enough == nullptr)
            return;
        wanted -= enough->tiles[row][column];
        pick_up_diamonds(picked.objects, column, row);
        diamonds = enough->diamonds;
        for (int i = 0; i < picked.objects.diament_limit; i++)
            diamonds -= picked.objects.diamonds[i]->carried;
    };
    // Filled before the start state is tested: if that state is shut, the queue stays empty but
    // the start tiles are still reported.
    for_each_tile(window_of(space, space.x_of(space.start_state), space.y_of(space.start_state)),
                  [&](int column, int row) { out.walk.start_tiles[row][column] = true; });
    visit(space.start_state);
    // The queue is both work list and record, growing as it is read. With a goal, the loop ends
    // once tiles and diamonds are both found, after the completing state's own steps are queued.
    for (std::size_t next = 0;
         next < queue.size() && (enough == nullptr || wanted > 0 || diamonds > 0); next++) {
        // Copied, not referenced: visit may reallocate the queue.
        const std::uint32_t from = queue[next];
        const bool walking = on_first_walk(space, from);
        const int x = space.x_of(from), y = space.y_of(from);
        for_each_tile(window_of(space, x, y), [&](int column, int row) {
            enter(column, row);
            if (walking && grid[row][column] == WALL_TILE)
                out.walk.walls[row][column] = true;
        });
        std::uint32_t to[16];
        step_every_way(space, prepared, from, to);
        for (const std::uint32_t s : to) {
            // A first walk begins where a step from a state not walking both sets it going and
            // moves the hero; the tiles left behind are marked, even if the new state is shut or
            // already seen.
            if (!walking && on_first_walk(space, s) && (space.x_of(s) != x || space.y_of(s) != y))
                for_each_tile(window_of(space, x, y),
                              [&](int column, int row) { out.walk.begins[row][column] = true; });
            visit(s);
        }
    }
    // After an early stop this also counts states queued but not yet stepped from.
    out.reach.states = static_cast<std::int64_t>(queue.size());
    // The game's own pickup, for every tile the hero enters.
    world_state w;
    start_world(w);
    // A fresh world and a fixed column-by-column order keep the result independent of the order in
    // which the search entered the tiles.
    for (int column = 0; column < MAP_COLUMNS; column++)
        for (int row = 0; row < MAP_ROWS; row++)
            if (out.reach.entered[row][column])
                pick_up_diamonds(w.objects, column, row);
    for (int i = 0; i < w.objects.diament_limit; i++)
        out.reach.diamond_reached[i] = w.objects.diamonds[i]->carried;
    return out;
}
