// Dijkstra's search over the states where the hero stands still, with a
// hold of each key combination and the wait after it as the edges.
#include "level/way_search.h"

#include <algorithm>
#include <queue>
#include <tuple>
#include <unordered_map>

#include "level/hero_states.h"
#include "level/search_stop.h"
#include "level/way_timing.h"
#include "world/map.h"

namespace {

constexpr std::uint32_t loaded = 1u << 31; // the layer after the load
constexpr std::uint32_t none = 0xFFFFFFFFu;
constexpr int longest_hold = 1200; // longer than any walk across the grid
constexpr int longest_walk = 4000;

using way_cost = way_rank;

way_cost plus(const way_cost &c, bool is_exact, std::size_t more_steps) {
    return {c.exact + (is_exact ? 1 : 0), c.instructions + 1, c.steps + more_steps};
}

// W, A, S, D, and each two of neighbouring sides (keys_of_combination).
constexpr int person_keys[] = {1, 2, 4, 8, 1 | 2, 2 | 4, 4 | 8, 8 | 1};

// Keys 1 to 15 (as keys_of_combination) held `hold` steps, then none for
// `wait`; keys 0 with `reload`: the step that holds L.
struct instruction {
    int keys = 0;
    bool reload = false;
    int hold = 0, wait = 0;
};

struct reached {
    way_cost cost;
    std::uint32_t from = none;
    instruction by;
};

struct queued {
    way_cost cost;
    std::uint32_t node;
    bool operator>(const queued &o) const { return o.cost < cost; }
};

// Holding one key combination from a still hero, step by step, and where
// the hero comes to rest when it lets go after each number of steps.
struct hold_walk {
    std::vector<std::uint32_t> state; // [0] the still hero, [n] after n steps held
    std::vector<std::uint32_t> rest;  // [n]: where it stands still after letting go
    std::vector<int> walk;            // [n]: steps until then
    std::vector<int> hit_after;       // [n]: steps after letting go until it gets there, or -1
    int arrives = -1;                 // the first n whose state is in the tile, or -1
    bool settled = false;             // holding longer than the last n changes nothing

    int last() const { return static_cast<int>(state.size()) - 1; }
    std::uint32_t rest_at(int n) const {
        if (n <= last())
            return rest[n];
        return settled ? rest[last()] : none;
    }
    int walk_at(int n) const { return walk[std::min(n, last())]; }
    bool gets_there(int n) const {
        if (arrives > 0 && n >= arrives)
            return true;
        if (n <= last())
            return hit_after[n] >= 0;
        return settled && hit_after[last()] >= 0;
    }
};

struct steady_search {
    const hero_space &space = the_hero_space();
    prepared_grid before, after;
    int column, row;
    std::unordered_map<std::uint32_t, reached> best;
    std::priority_queue<queued, std::vector<queued>, std::greater<queued>> queue;
    bool found = false;
    way_cost found_cost;
    std::uint32_t found_from = none;
    instruction found_by;

    bool in_tile(std::uint32_t s) const {
        return in_tile_window(space.x_of(s), space.y_of(s), column, row);
    }

    void offer(std::uint32_t node, way_cost cost, std::uint32_t from, instruction by) {
        auto [it, fresh] = best.try_emplace(node);
        if (!fresh && !(cost < it->second.cost))
            return;
        it->second = {cost, from, by};
        queue.push({cost, node});
    }

    void offer_end(way_cost cost, std::uint32_t from, instruction by) {
        if (!(cost < found_cost))
            return;
        found = true;
        found_cost = cost;
        found_from = from;
        found_by = by;
    }

    hold_walk walk_holding(std::uint32_t still, int keys, bool is_loaded) const {
        const prepared_grid &grid = is_loaded ? after : before;
        hold_walk h;
        h.state.push_back(still);
        std::vector<char> plain(1, 0); // [n]: step n moved as letting go would
        std::uint32_t to[16];
        for (int n = 1; n <= longest_hold; n++) {
            step_every_way(space, grid, h.state[n - 1], to);
            h.state.push_back(to[keys]);
            plain.push_back(to[keys] == to[0]);
            if (is_loaded && in_tile(to[keys])) {
                h.arrives = n;
                break;
            }
            if (to[keys] == h.state[n - 1]) {
                h.settled = true;
                break;
            }
            if (n >= 2 && to[keys] == h.state[n - 2])
                break; // the hero swings between two states for as long as it holds
        }
        const int last = h.last();
        h.rest.assign(last + 1, none);
        h.walk.assign(last + 1, 0);
        h.hit_after.assign(last + 1, -1);
        for (int n = last; n >= 1; n--) {
            if (n < last && plain[n + 1]) {
                // Letting go now walks through the state after the next step.
                h.rest[n] = h.rest[n + 1];
                h.walk[n] = h.walk[n + 1] + 1;
                h.hit_after[n] = is_loaded && in_tile(h.state[n]) ? 0
                                 : h.hit_after[n + 1] < 0         ? -1
                                                                  : h.hit_after[n + 1] + 1;
                continue;
            }
            std::uint32_t w = h.state[n];
            int j = 0;
            for (; j < longest_walk; j++) {
                if (is_loaded && h.hit_after[n] < 0 && in_tile(w))
                    h.hit_after[n] = j;
                step_every_way(space, grid, w, to);
                if (to[0] == w)
                    break;
                w = to[0];
            }
            h.rest[n] = w;
            h.walk[n] = j;
        }
        return h;
    }

    // The wait after a hold of n steps: the hero stands still at its end
    // whichever hold within the slack came before, and for the slack's
    // steps more.
    static int wait_after(const hold_walk &h, int n) {
        int wait = h.walk_at(n) + timing_slack;
        for (int d = -timing_slack; d <= timing_slack; d++)
            if (n + d >= 1)
                wait = std::max(wait, h.walk_at(n + d) + d);
        return wait;
    }

    void holds_from(std::uint32_t node, const way_cost &cost, int keys) {
        const bool is_loaded = node & loaded;
        const std::uint32_t still = node & ~loaded;
        const hold_walk h = walk_holding(still, keys, is_loaded);
        const std::uint32_t layer = is_loaded ? loaded : 0;
        const int last = h.last();
        if (is_loaded) {
            // The way ends in this hold, or in the walk after it.
            const auto ends_well = [&](int n) {
                for (int d = -timing_slack; d <= timing_slack; d++)
                    if (n + d >= 1 && !h.gets_there(n + d))
                        return false;
                return true;
            };
            if (h.arrives > 0)
                offer_end(plus(cost, !ends_well(h.arrives), h.arrives), node,
                          {keys, false, h.arrives, 0});
            for (int n = 1; n <= last; n++)
                if (n != h.arrives && h.hit_after[n] > 0)
                    offer_end(plus(cost, !ends_well(n), n + h.hit_after[n]), node,
                              {keys, false, n, h.hit_after[n]});
        }
        // Runs of hold lengths that bring the hero to rest in one place.
        const int longest = h.arrives > 0 ? h.arrives - 1 : last;
        for (int b = 1; b <= longest;) {
            int e = b;
            while (e < longest && h.rest[e + 1] == h.rest[b])
                e++;
            const std::uint32_t rest = h.rest[b];
            const bool endless = e == last && h.settled;
            const int low = b == 1 ? 1 : b + timing_slack;
            const int high = e - timing_slack;
            if (rest != still && rest != none) {
                int n = b;
                bool exact = true;
                if (endless) {
                    // Held until the hero stops, or as long as the slack asks.
                    n = std::max(low, last);
                    exact = false;
                } else if (low <= high) {
                    n = (low + high) / 2;
                    exact = false;
                }
                const int wait = wait_after(h, n);
                offer(rest | layer, plus(cost, exact, n + wait), node, {keys, false, n, wait});
            }
            b = e + 1;
        }
    }

    void expand(std::uint32_t node, const way_cost &cost) {
        if (node & loaded && in_tile(node & ~loaded))
            offer_end(cost, node, {0, false, 0, 0});
        // Every way on from here takes one more instruction at least.
        if (!(plus(cost, false, 1) < found_cost))
            return;
        if (!(node & loaded))
            offer(node | loaded, plus(cost, false, 1), node, {0, true, 1, 0});
        for (const int keys : person_keys)
            holds_from(node, cost, keys);
    }
};

void append(std::vector<input_record> &records, const instruction &by) {
    if (by.reload) {
        input_record l;
        l.reload = true;
        records.push_back(l);
        return;
    }
    records.insert(records.end(), static_cast<std::size_t>(by.hold), keys_of_combination(by.keys));
    records.insert(records.end(), static_cast<std::size_t>(by.wait), input_record{});
}

} // namespace

hero_way find_steady_way(const maze_grid &grid, premise from, int column, int row,
                         const way_rank &to_beat) {
    hero_way way;
    if (column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS)
        return way;
    steady_search s;
    s.before = prepare_grid(s.space, initial_map);
    s.after = prepare_grid(s.space, grid);
    s.column = column;
    s.row = row;
    s.found_cost = to_beat;
    if (from == premise::start)
        s.offer(s.space.start_state | loaded, plus(way_cost{}, false, 1), none, {0, true, 1, 0});
    else
        s.offer(s.space.start_state, way_cost{}, none, {});
    std::size_t expanded = 0;
    while (!s.queue.empty()) {
        // A stopped search's answer is thrown away, so it may end half done.
        if ((++expanded & 255) == 0 && search_stopped())
            return way;
        const queued q = s.queue.top();
        s.queue.pop();
        if (!(q.cost < s.found_cost))
            break;
        if (s.best[q.node].cost < q.cost)
            continue;
        s.expand(q.node, q.cost);
    }
    if (!s.found)
        return way;
    way.found = true;
    std::vector<instruction> steps{s.found_by};
    for (std::uint32_t at = s.found_from; at != none; at = s.best[at].from)
        steps.push_back(s.best[at].by);
    std::reverse(steps.begin(), steps.end());
    for (const instruction &by : steps)
        append(way.records, by);
    return way;
}
