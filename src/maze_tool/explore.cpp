// The exact search of every state the hero can get into: a breadth-first
// search over the dense numbering of hero_states.h, one bit per state.
#include "maze_tool/explore.h"

#include <cstring>
#include <vector>

#include "maze_tool/hero_states.h"
#include "world/borrowed_world.h"
#include "world/diamonds.h"
#include "world/world.h"

namespace {

// What a search has found: every state (a bit each, and in order), and the
// places the hero stands in.
struct reach_run {
    std::vector<std::uint64_t> seen;
    std::vector<std::uint32_t> queue;
    std::vector<std::uint8_t> stands; // per (y - low) * width + (x - low)
    int width = 0;

    explicit reach_run(const hero_space &space) {
        seen.assign((space.size + 63) / 64, 0);
        width = space.across.high - space.across.low + 1;
        stands.assign(std::size_t(width) * (space.down.high - space.down.low + 1), 0);
    }
    bool add(const hero_space &space, std::uint32_t state) {
        const std::uint32_t i = space.index(state);
        std::uint64_t &word = seen[i / 64];
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (word & bit)
            return false;
        word |= bit;
        queue.push_back(state);
        return true;
    }
    std::size_t place(const hero_space &space, std::uint32_t state) const {
        return std::size_t(space.y_of(state) - space.down.low) * width +
               (space.x_of(state) - space.across.low);
    }
};

// Steps every state of the queue from `head` on, and every state it leads
// to. States before `fresh` need stepping only where `differs` marks their
// place: elsewhere they step as they did where they were found.
void search(const hero_space &space, const prepared_grid &grid, reach_run &run,
            std::size_t fresh = 0, const aim_difference *differs = nullptr) {
    std::uint32_t to[16];
    for (std::size_t head = 0; head < run.queue.size(); head++) {
        const std::uint32_t state = run.queue[head];
        const std::size_t at = run.place(space, state);
        run.stands[at] = 1;
        if (head < fresh && !differs->near[at])
            continue;
        const int n = steps_from(space, grid, state, to);
        for (int i = 0; i < n; i++)
            run.add(space, to[i]);
    }
}

// Every state of the built-in room, from the start: found once.
const reach_run &built_in_reach() {
    static const reach_run run = [] {
        const hero_space &space = the_hero_space();
        reach_run r(space);
        r.queue.reserve(std::size_t{1} << 22);
        r.add(space, space.start_state);
        search(space, prepare_grid(space, initial_map), r);
        return r;
    }();
    return run;
}

const prepared_grid &built_in_grid() {
    static const prepared_grid grid = prepare_grid(the_hero_space(), initial_map);
    return grid;
}

exploration found_by(const hero_space &space, const reach_run &run) {
    exploration out;
    out.states = static_cast<std::int64_t>(run.queue.size());
    for (int y = space.down.low; y <= space.down.high; y++)
        for (int x = space.across.low; x <= space.across.high; x++)
            if (run.stands[std::size_t(y - space.down.low) * run.width + (x - space.across.low)])
                for_each_tile_holding(
                    x, y, [&](int column, int row) { out.entered[row][column] = true; });
    // The game's own pickup, for every tile the hero enters.
    const hero_kept kept;
    world_state w;
    start_world(w);
    for (int column = 0; column < MAP_COLUMNS; column++)
        for (int row = 0; row < MAP_ROWS; row++)
            if (out.entered[row][column])
                pick_up_diamonds(w.objects, column, row);
    for (int i = 0; i < w.objects.diament_limit; i++)
        out.diamond_reached[i] = w.objects.diamonds[i]->carried;
    return out;
}

} // namespace

exploration explore_grid(const maze_grid &grid, premise from) {
    const hero_space &space = the_hero_space();
    const prepared_grid prepared = prepare_grid(space, grid);
    if (from == premise::start) {
        reach_run run(space);
        run.queue.reserve(std::size_t{1} << 20);
        run.add(space, space.start_state);
        search(space, prepared, run);
        return found_by(space, run);
    }
    // From every state of the built-in room: those whose step the new maze
    // leaves as it was lead where they led, to states already found.
    const reach_run &before = built_in_reach();
    reach_run run = before;
    const aim_difference differs = find_aim_difference(space, prepared, built_in_grid());
    search(space, prepared, run, before.queue.size(), &differs);
    return found_by(space, run);
}

exploration explore_maze() {
    maze_grid grid;
    std::memcpy(grid, map, sizeof grid);
    return explore_grid(grid, premise::start);
}
