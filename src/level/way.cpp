// The way to a tile: the shortest of all, found by a breadth-first search
// over the hero's states in two layers, before the load (the built-in room)
// and after it, unless a way of whole instructions ranks better.
#include "level/way.h"

#include <algorithm>

#include "level/hero_states.h"
#include "level/search_stop.h"
#include "level/way_search.h"
#include "level/way_timing.h"
#include "level/way_words.h"

namespace {

constexpr std::uint32_t loaded = 1u << 31; // the layer after the load
constexpr std::uint32_t none = 0xFFFFFFFFu;
constexpr std::uint8_t with_l = 16; // the step held L

struct layered_search {
    const hero_space &space;
    std::vector<std::uint64_t> seen;
    std::vector<std::uint32_t> queue, came_from;
    std::vector<std::uint8_t> keys;

    explicit layered_search(const hero_space &s) : space(s) { seen.assign(2 * s.words, 0); }
    bool add(std::uint32_t state, std::uint32_t from, std::uint8_t k) {
        const std::uint64_t i =
            (state & ~loaded) + (state & loaded ? space.words * 64 : std::uint64_t{0});
        std::uint64_t &word = seen[i / 64];
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (word & bit)
            return false;
        word |= bit;
        queue.push_back(state);
        came_from.push_back(from);
        keys.push_back(k);
        return true;
    }
};

// The fewest steps from the game's start to the tile, whatever the timing.
hero_way find_shortest_way(const maze_grid &grid, premise from, int column, int row) {
    hero_way way;
    const hero_space &space = the_hero_space();
    const prepared_grid before = prepare_grid(space, initial_map);
    const prepared_grid after = prepare_grid(space, grid);
    const auto arrives = [&](std::uint32_t state) {
        return (state & loaded) && in_tile_window(space.x_of(state & ~loaded),
                                                  space.y_of(state & ~loaded), column, row);
    };
    layered_search s(space);
    // From the start, the load is the first step, with no key held: the
    // hero stands where it started.
    if (from == premise::start)
        s.add(space.start_state | loaded, none, with_l);
    else
        s.add(space.start_state, none, 0);
    std::uint32_t to[16];
    std::size_t goal = none;
    for (std::size_t head = 0; head < s.queue.size() && goal == none; head++) {
        if (arrives(s.queue[head])) {
            goal = head;
            break;
        }
        if ((head & 4095) == 4095 && search_stopped())
            break;
        const std::uint32_t state = s.queue[head];
        const bool is_loaded = state & loaded;
        step_every_way(space, is_loaded ? after : before, state & ~loaded, to);
        for (int k = 0; k < 16 && goal == none; k++) {
            const auto from_here = static_cast<std::uint32_t>(head);
            if (!is_loaded)
                s.add(to[k], from_here, static_cast<std::uint8_t>(k));
            if (s.add(to[k] | loaded, from_here,
                      static_cast<std::uint8_t>(is_loaded ? k : k | with_l)) &&
                arrives(to[k] | loaded))
                goal = s.queue.size() - 1;
        }
    }
    if (goal == none)
        return way;
    way.found = true;
    for (std::size_t at = goal; at != none; at = s.came_from[at]) {
        if (s.came_from[at] == none && s.keys[at] == 0)
            break; // the start itself, before any step
        input_record in = keys_of_combination(s.keys[at] & 15);
        in.reload = s.keys[at] & with_l;
        way.records.push_back(in);
    }
    std::reverse(way.records.begin(), way.records.end());
    return way;
}

// A way told and judged: its places, its words, its step-exact parts.
void tell(const maze_grid &grid, hero_way &way, int column, int row) {
    for (std::size_t i = 0; i < way.records.size(); i++)
        if (way.records[i].reload)
            way.load_step = i;
    way.places = replay_way(grid, way.records);
    way.words = way_in_words(grid, way, column, row);
}

} // namespace

hero_way find_way(const maze_grid &grid, premise from, int column, int row) {
    if (column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS)
        return hero_way{};
    // Where the search over every state finds no way, there is none.
    hero_way shortest = find_shortest_way(grid, from, column, row);
    if (!shortest.found)
        return shortest;
    tell(grid, shortest, column, row);
    const way_rank to_beat = rank_of(shortest);
    hero_way steady = find_steady_way(grid, from, column, row, to_beat);
    if (!steady.found)
        return shortest;
    tell(grid, steady, column, row);
    return rank_of(steady) < to_beat ? steady : shortest;
}
