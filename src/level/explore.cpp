// The exact search of every state the hero can get into: the states of each
// position one word (hero_states.h), stepped a word at a time until no step
// leads to a state not yet found.
#include "level/explore.h"

#include <cstring>
#include <vector>

#include "level/hero_states.h"
#include "level/tile_reach.h"
#include "world/borrowed_world.h"
#include "world/diamonds.h"
#include "world/world.h"

namespace {

// What a search has found: every state, and the states found but not yet
// stepped. Those with a start target a word per position, with the words
// that hold such states in a list; the rest (nearly all) as tile_reach.h
// keeps them.
struct reach_run {
    std::vector<std::uint64_t> seen, waiting;
    std::vector<std::uint32_t> to_step;
    tile_run tiles;

    reach_run(const hero_space &space, const tile_layout &layout)
        : seen(space.words, 0), waiting(space.words, 0), tiles(layout) {}

    void add(const hero_space &space, const tile_layout &layout, std::uint32_t word,
             std::uint64_t states) {
        for (std::uint64_t t = states & hero_bits::tile_choices; t != 0; t &= t - 1)
            tiles.add_state(space, layout,
                            word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(t)));
        const std::uint64_t fresh = states & ~hero_bits::tile_choices & ~seen[word];
        if (fresh == 0)
            return;
        seen[word] |= fresh;
        if (waiting[word] == 0)
            to_step.push_back(word);
        waiting[word] |= fresh;
    }
};

// Steps every waiting state, and every state it leads to: those with a
// start target first, as no state with both targets tiles' leads back to
// one (the start's target is no tile's).
void search(const hero_space &space, const tile_layout &layout, const prepared_grid &grid,
            reach_run &run) {
    const auto reach = [&](std::uint32_t word, std::uint64_t states) {
        run.add(space, layout, word, states);
    };
    for (std::size_t head = 0; head < run.to_step.size(); head++) {
        const std::uint32_t word = run.to_step[head];
        const std::uint64_t states = run.waiting[word];
        run.waiting[word] = 0;
        const int x = static_cast<int>(word % space.across.width) + space.across.low;
        const int y = static_cast<int>(word / space.across.width) + space.down.low;
        step_position(space, grid, x, y, states, reach);
    }
    run.to_step.clear();
    search_tiles(space, layout, grid, run.tiles);
}

reach_run from_the_start(const hero_space &space, const prepared_grid &grid) {
    const tile_layout &layout = the_tile_layout();
    reach_run run(space, layout);
    run.add(space, layout, space.start_state / 64, std::uint64_t{1} << (space.start_state % 64));
    search(space, layout, grid, run);
    return run;
}

// Every state of the built-in room, from the start: found once.
const reach_run &built_in_reach() {
    static const reach_run run = [] {
        reach_run r = from_the_start(the_hero_space(), prepare_grid(the_hero_space(), initial_map));
        r.waiting = {};
        r.tiles.waiting = {};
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
    const hero_axis &ax = space.across, &ay = space.down;
    const tile_layout &layout = the_tile_layout();
    // A tile is entered when some position with a state found lies in its
    // window: on each axis, in the window's stretch of positions.
    std::vector<std::uint32_t> columns(ay.width, 0); // per row of positions
    for (int y = ay.low; y <= ay.high; y++) {
        const std::uint64_t *row_words = &run.seen[space.word_of(ax.low, y)];
        for (int x = ax.low; x <= ax.high; x++) {
            const std::uint64_t states = row_words[x - ax.low];
            if (states == 0)
                continue;
            out.states += __builtin_popcountll(states);
            const int zone = ax.zone_at[x - ax.low];
            for (int column = ax.zone_first[zone]; column <= ax.zone_last[zone]; column++)
                columns[y - ay.low] |= 1u << column;
        }
    }
    for_each_found(layout, run.tiles, [&](int a, int chunk, int y, std::uint64_t bits) {
        out.states += __builtin_popcountll(bits);
        for (const tile_layout::segment &s :
             layout.segments[std::size_t(a) * layout.max_chunks + chunk])
            if (bits & s.mask)
                columns[y - ay.low] |= s.columns;
    });
    for (int y = ay.low; y <= ay.high; y++) {
        const int zone = ay.zone_at[y - ay.low];
        for (int row = ay.zone_first[zone]; row <= ay.zone_last[zone]; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                out.entered[row][column] |= (columns[y - ay.low] >> column) & 1;
    }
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

// Per position, as a bit per position of each row: the flags given per word.
struct position_bits {
    int low_x = 0, low_y = 0;
    std::size_t stride = 0;
    std::vector<std::uint64_t> bits;

    position_bits(const hero_space &space, const std::vector<std::uint8_t> &flags)
        : low_x(space.across.low), low_y(space.down.low),
          stride(std::size_t(space.across.width) / 64 + 2), bits(stride * space.down.width, 0) {
        for (int y = 0; y < space.down.width; y++)
            for (int x = 0; x < space.across.width; x++)
                if (flags[std::size_t(y) * space.across.width + x])
                    bits[y * stride + x / 64] |= std::uint64_t{1} << (x % 64);
    }
    // Bit i: the flag of position (x + i, y).
    std::uint64_t from(int x, int y) const {
        const std::size_t off = std::size_t(x - low_x), i = (y - low_y) * stride + off / 64;
        const int r = static_cast<int>(off % 64);
        return r == 0 ? bits[i] : bits[i] >> r | bits[i + 1] << (64 - r);
    }
};

// From every state of the built-in room. Those whose step the new maze
// leaves as it was lead where they led, to states already found: only the
// others wait to be stepped. Every state found from the start (`start`,
// when given) is one of these or one they lead to, and has been stepped in
// this maze already, with all it leads to: those need no step either.
reach_run from_anywhere(const hero_space &space, const prepared_grid &grid,
                        const reach_run *start) {
    const reach_run &before = built_in_reach();
    const tile_layout &layout = the_tile_layout();
    reach_run run(space, layout);
    run.seen = before.seen;
    run.tiles.seen = before.tiles.seen;
    const std::vector<std::uint8_t> differs = aim_differs_near(space, grid, built_in_grid());
    for (std::size_t word = 0; word < space.words; word++) {
        std::uint64_t waiting = differs[word] ? run.seen[word] : 0;
        if (start != nullptr) {
            run.seen[word] |= start->seen[word];
            waiting &= ~start->seen[word];
        }
        if (waiting != 0) {
            run.waiting[word] = waiting;
            run.to_step.push_back(static_cast<std::uint32_t>(word));
        }
    }
    const position_bits differs_at(space, differs);
    for (std::size_t word = 0; word < layout.words; word++) {
        std::uint64_t &seen = run.tiles.seen[word];
        std::uint64_t waiting = seen;
        if (start != nullptr) {
            seen |= start->tiles.seen[word];
            waiting &= ~start->tiles.seen[word];
        }
        if (waiting == 0)
            continue;
        const tile_layout::place at = layout.place_of(word);
        waiting &= differs_at.from(layout.x0[at.a] + 64 * at.chunk, at.y);
        if (waiting != 0) {
            run.tiles.waiting[word] = waiting;
            run.tiles.to_step.push_back(static_cast<std::uint32_t>(word));
        }
    }
    search(space, layout, grid, run);
    return run;
}

} // namespace

exploration explore_grid(const maze_grid &grid, premise from) {
    const hero_space &space = the_hero_space();
    const prepared_grid prepared = prepare_grid(space, grid);
    return found_by(space, from == premise::start ? from_the_start(space, prepared)
                                                  : from_anywhere(space, prepared, nullptr));
}

void explore_both(const maze_grid &grid, exploration &start, exploration &anywhere) {
    const hero_space &space = the_hero_space();
    const prepared_grid prepared = prepare_grid(space, grid);
    const reach_run from_start = from_the_start(space, prepared);
    start = found_by(space, from_start);
    anywhere = found_by(space, from_anywhere(space, prepared, &from_start));
}

exploration explore_maze() {
    maze_grid grid;
    std::memcpy(grid, map, sizeof grid);
    return explore_grid(grid, premise::start);
}
