// The exact search of every state the hero can get into: the states kept as
// rows of positions (tile_reach.h), stepped 64 at a time until no step leads
// to a state not yet found.
#include "level/explore.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "level/first_walk.h"
#include "level/hero_states.h"
#include "level/search_stop.h"
#include "level/side_thread.h"
#include "level/tile_reach.h"
#include "world/borrowed_world.h"
#include "world/diamonds.h"
#include "world/world.h"

namespace {

// Keeps the search out of every wall but those where the hero starts.
void hold_out_walls(const hero_space &space, const maze_grid &maze, tile_run &run) {
    cell_marks start = {}, walls = {};
    mark_start_tiles(start);
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            walls[row][column] = maze[row][column] == WALL_TILE && !start[row][column];
    run.hold_out(space, walls);
}

// Given `walls_closed`, the search tells there first what it reaches kept
// out of every wall but those where the hero starts, then goes on from the
// states it held out: it finds the same states, stepping each once.
tile_run from_the_start(const hero_space &space, const prepared_grid &grid,
                        const maze_grid *maze = nullptr, exploration *walls_closed = nullptr) {
    const tile_layout &layout = the_tile_layout();
    tile_run run(layout);
    if (walls_closed != nullptr)
        hold_out_walls(space, *maze, run);
    run.add_state(space, layout, space.start_state);
    search_tiles(space, layout, grid, run);
    if (walls_closed != nullptr) {
        *walls_closed = reach_found(space, run);
        run.let_in();
        search_tiles(space, layout, grid, run);
    }
    return run;
}

// Every state of the built-in room, from the start: found once.
const tile_run &built_in_reach() {
    static const tile_run run = [] {
        const search_unstoppable kept_for_every_search;
        tile_run r = from_the_start(the_hero_space(), prepare_grid(the_hero_space(), initial_map));
        r.waiting = {};
        return r;
    }();
    return run;
}

const prepared_grid &built_in_grid() {
    static const prepared_grid grid = prepare_grid(the_hero_space(), initial_map);
    return grid;
}

// Per position, a bit per position of each row: the flags given per word.
struct position_bits {
    int low_x = 0, low_y = 0;
    std::size_t stride = 0;
    std::vector<std::uint64_t> bits;

    position_bits(const hero_space &space, const std::vector<std::uint8_t> &flags)
        : low_x(space.across.low), low_y(space.down.low),
          stride(std::size_t(space.across.width) / 64 + 2), bits(stride * space.down.width, 0) {
        const std::size_t width = std::size_t(space.across.width);
        for (std::size_t y = 0; y < std::size_t(space.down.width); y++) {
            const std::uint8_t *row = &flags[y * width];
            // Rows often repeat the one before.
            if (y > 0 && std::equal(row, row + width, row - width)) {
                std::copy_n(&bits[(y - 1) * stride], stride, &bits[y * stride]);
                continue;
            }
            for (std::size_t x = 0; x < width; x++)
                if (row[x])
                    bits[y * stride + x / 64] |= std::uint64_t{1} << (x % 64);
        }
    }
    // Bit i: the flag of position (x + i, y).
    std::uint64_t from(int x, int y) const {
        const std::size_t off = std::size_t(x - low_x), i = (y - low_y) * stride + off / 64;
        const int r = static_cast<int>(off % 64);
        return r == 0 ? bits[i] : bits[i] >> r | bits[i + 1] << (64 - r);
    }
};

// Part of the search from the start: every state it found has been stepped,
// and the states its steps led to lie among them or among those it held
// apart.
struct stepped_part {
    const std::vector<std::uint64_t> *found;
    const std::vector<std::pair<std::size_t, std::uint64_t>> *held;
};

// From every state of the built-in room. Those whose step the new maze
// leaves as it was lead where they led, to states already found: only the
// others wait to be stepped. Every state the search from the start found
// (`start`, when given) is one of these or one they lead to, and has been
// stepped in this maze already: those need no step either, and only the
// states it held apart wait besides. Made ready first, without `start`.
struct anywhere_run {
    tile_run run;
    position_bits differs;
    anywhere_run(const hero_space &space, const prepared_grid &grid)
        : run(the_tile_layout(), built_in_reach().seen),
          differs(space, aim_differs_near(space, grid, built_in_grid())) {}
};

void set_waiting(anywhere_run &any, const stepped_part *start) {
    const tile_layout &layout = *any.run.layout;
    tile_run &run = any.run;
    for (std::size_t word = 0; word < layout.words; word++) {
        std::uint64_t &seen = run.seen[word];
        std::uint64_t waiting = seen;
        if (start != nullptr) {
            seen |= (*start->found)[word];
            waiting &= ~(*start->found)[word];
        }
        if (waiting == 0)
            continue;
        const tile_layout::place at = layout.place_of(word);
        waiting &= any.differs.from(layout.x0[at.a] + 64 * at.chunk, at.y);
        if (waiting != 0)
            run.wait(word, waiting);
    }
    if (start != nullptr)
        for (const auto &states : *start->held)
            run.add(states.first, states.second);
}

tile_run from_anywhere(const hero_space &space, const prepared_grid &grid) {
    anywhere_run any(space, grid);
    set_waiting(any, nullptr);
    search_tiles(space, *any.run.layout, grid, any.run);
    return std::move(any.run);
}

// The search from the start, what it reaches put in `reach`; given `walk`,
// kept out of the walls on the way, and the first walk told there.
tile_run searched_from_start(const hero_space &space, const prepared_grid &prepared,
                             const maze_grid &grid, exploration &reach, start_walk *walk) {
    exploration closed;
    tile_run run = from_the_start(space, prepared, &grid, walk != nullptr ? &closed : nullptr);
    reach = reach_found(space, run);
    if (walk != nullptr) {
        *walk = start_walk_of(grid, prepared, run);
        walk->walls_closed = closed;
    }
    return run;
}

} // namespace

exploration explore_grid(const maze_grid &grid, premise from, start_walk *walk) {
    const hero_space &space = the_hero_space();
    const prepared_grid prepared = prepare_grid(space, grid);
    exploration out;
    if (from == premise::start) {
        tile_run run = searched_from_start(space, prepared, grid, out, walk);
        run.give_back_words();
        return out;
    }
    tile_run run = from_anywhere(space, prepared);
    out = reach_found(space, run);
    run.give_back_words();
    return out;
}

namespace {

// The search loaded anywhere, made ready as `any`, after a search from the
// start has found `part`.
exploration anywhere_after(const hero_space &space, const prepared_grid &prepared,
                           anywhere_run &any, const stepped_part &part) {
    set_waiting(any, &part);
    search_tiles(space, *any.run.layout, prepared, any.run);
    const exploration out = reach_found(space, any.run);
    any.run.give_back_words();
    return out;
}

// One thread tells the other that what it waits for is ready.
struct handoff {
    std::mutex lock;
    std::condition_variable changed;
    bool given = false;
    // Told under the lock: the waiter cannot wake, return and end the
    // handoff while the telling still reaches for it.
    void give() {
        const std::lock_guard<std::mutex> held(lock);
        given = true;
        changed.notify_one();
    }
    void wait() {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [&] { return given; });
    }
};

} // namespace

void explore_both(const maze_grid &grid, exploration &start, exploration &anywhere,
                  start_walk *walk) {
    const hero_space &space = the_hero_space();
    const tile_layout &layout = the_tile_layout();
    const prepared_grid prepared = prepare_grid(space, grid);
    if (one_thread_kept()) {
        // The search from the start, kept out of the walls on the way, then
        // the search loaded anywhere from all it found.
        tile_run from_start = searched_from_start(space, prepared, grid, start, walk);
        anywhere_run any(space, prepared);
        anywhere = anywhere_after(space, prepared, any, {&from_start.seen, &from_start.held});
        from_start.give_back_words();
        return;
    }
    // On two threads: this one searches from the start straight through;
    // the other from the start kept out of the walls (what the judging of
    // the walls needs), makes the search loaded anywhere ready, and once
    // this one is through, searches loaded anywhere from all it found.
    exploration closed;
    tile_run from_start(layout);
    from_start.add_state(space, layout, space.start_state);
    handoff searched;
    side_thread beside([&] {
        if (walk != nullptr) {
            tile_run kept_out(layout);
            hold_out_walls(space, grid, kept_out);
            kept_out.add_state(space, layout, space.start_state);
            search_tiles(space, layout, prepared, kept_out);
            closed = reach_found(space, kept_out);
            kept_out.give_back_words();
        }
        anywhere_run any(space, prepared);
        searched.wait();
        // Only read from here on, on both threads.
        anywhere = anywhere_after(space, prepared, any, {&from_start.seen, &from_start.held});
    });
    search_tiles(space, layout, prepared, from_start);
    searched.give();
    start = reach_found(space, from_start);
    if (walk != nullptr)
        *walk = start_walk_of(grid, prepared, from_start);
    beside.join();
    if (walk != nullptr)
        walk->walls_closed = closed;
    from_start.give_back_words();
}

exploration explore_maze() {
    maze_grid grid;
    std::memcpy(grid, map, sizeof grid);
    return explore_grid(grid, premise::start);
}
