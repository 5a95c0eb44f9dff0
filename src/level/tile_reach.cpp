// The states with both targets tiles', stepped 64 positions at a time.
#include "level/tile_reach.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "world/movement.h"

namespace {

// A word's owner: target column, target row, row of positions from y0,
// chunk.
std::uint32_t pack_owner(int a, int b, int row, int chunk) {
    return static_cast<std::uint32_t>(a | b << 5 | row << 10 | chunk << 20);
}

[[noreturn]] void does_not_fit() {
    std::fprintf(stderr, "labirynt-maze: internal error: the hero's tile states do not fit\n");
    std::abort();
}

// Bit i of a mask: position x + i lies before (or at) `goal`.
std::uint64_t below(int x, int goal) {
    const int k = goal - x;
    return k <= 0 ? 0 : k >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1;
}
std::uint64_t at(int x, int goal) {
    const int k = goal - x;
    return k >= 0 && k < 64 ? std::uint64_t{1} << k : 0;
}

} // namespace

const tile_layout &the_tile_layout() {
    static const tile_layout layout = [] {
        const hero_space &space = the_hero_space();
        const hero_axis &ax = space.across, &ay = space.down;
        tile_layout l;
        l.columns = ax.tiles;
        l.rows = ay.tiles;
        // A tile's target is never the start's, so the start's states are
        // never among these.
        if (l.columns > 32 || l.rows > 32)
            does_not_fit();
        for (int t = 0; t < std::max(l.columns, l.rows); t++)
            if (stop_point(t) == ax.start_target || stop_point(t) == ay.start_target)
                does_not_fit();
        for (int a = 0; a < ax.tiles; a++) {
            l.x0.push_back(ax.band_low[a]);
            l.chunks.push_back((ax.band_high[a] - ax.band_low[a] + 64) / 64);
            l.max_chunks = std::max(l.max_chunks, l.chunks.back());
        }
        for (int b = 0; b < ay.tiles; b++) {
            l.y0.push_back(ay.band_low[b]);
            l.height.push_back(ay.band_high[b] - ay.band_low[b] + 1);
            if (l.height.back() >= 1024)
                does_not_fit();
        }
        if (l.max_chunks >= 16)
            does_not_fit();
        for (int a = 0; a < l.columns; a++)
            for (int b = 0; b < l.rows; b++) {
                l.base.push_back(l.words);
                for (int row = 0; row < l.height[b]; row++)
                    for (int chunk = 0; chunk < l.chunks[a]; chunk++)
                        l.owner.push_back(pack_owner(a, b, row, chunk));
                l.words += std::size_t(l.height[b]) * l.chunks[a];
            }
        l.segments.resize(std::size_t(l.columns) * l.max_chunks);
        for (int a = 0; a < l.columns; a++)
            for (int chunk = 0; chunk < l.chunks[a]; chunk++) {
                std::vector<tile_layout::segment> &list =
                    l.segments[std::size_t(a) * l.max_chunks + chunk];
                for (int i = 0; i < 64; i++) {
                    const int x = l.x0[a] + 64 * chunk + i;
                    if (x > ax.band_high[a])
                        break;
                    const int zone = ax.zone_at[x - ax.low];
                    if (list.empty() || list.back().zone != zone) {
                        std::uint32_t columns = 0;
                        for (int t = ax.zone_first[zone]; t <= ax.zone_last[zone]; t++)
                            columns |= 1u << t;
                        list.push_back({0, zone, columns});
                    }
                    list.back().mask |= std::uint64_t{1} << i;
                }
            }
        return l;
    }();
    return layout;
}

void tile_run::add_state(const hero_space &space, const tile_layout &layout, std::uint32_t s) {
    const int x = space.x_of(s), y = space.y_of(s);
    const int a = space.across.first_tile[x - space.across.low] + static_cast<int>(s % 8);
    const int b = space.down.first_tile[y - space.down.low] + static_cast<int>(s / 8 % 8);
    const int i = x - layout.x0[a];
    add(layout.word_of(a, b, y, i / 64), std::uint64_t{1} << (i % 64));
}

void search_tiles(const hero_space &space, const tile_layout &layout, const prepared_grid &grid,
                  tile_run &run) {
    const hero_axis &ay = space.down;
    // The states at positions from x of target column `to`'s layout.
    const auto put = [&](int to, int b, int y, int x, std::uint64_t bits) {
        const int d = x - layout.x0[to];
        const int chunk = d >= 0 ? d / 64 : -((63 - d) / 64);
        const int shift = d - 64 * chunk;
        run.add(layout.word_of(to, b, y, chunk), bits << shift);
        if (shift != 0 && (bits >> (64 - shift)) != 0)
            run.add(layout.word_of(to, b, y, chunk + 1), bits >> (64 - shift));
    };
    for (std::size_t head = 0; head < run.to_step.size(); head++) {
        const std::uint32_t word = run.to_step[head];
        const std::uint64_t states = run.waiting[word];
        run.waiting[word] = 0;
        const auto [a, b, y, chunk] = layout.place_of(word);
        // The move: a pixel toward each target.
        const int goal_x = stop_point(a), goal_y = stop_point(b);
        const int ny = y + (y < goal_y) - (y > goal_y);
        const int x = layout.x0[a] + 64 * chunk;
        const std::uint64_t lower = states & below(x, goal_x), there = states & at(x, goal_x);
        const std::uint64_t higher = states & ~(below(x, goal_x) | at(x, goal_x));
        const std::uint64_t moved[3] = {(higher & 1) << 63, (lower << 1) | there | (higher >> 1),
                                        lower >> 63};
        const int zone_y = ay.zone_at[ny - ay.low];
        for (int piece = 0; piece < 3; piece++) {
            const std::uint64_t bits = moved[piece];
            if (bits == 0)
                continue;
            const int c = chunk + piece - 1;
            // No key aiming keeps both targets.
            run.add(layout.word_of(a, b, ny, c), bits);
            // The keys of each axis that aim set its target: every pair of
            // targets kept or aimed at, zone by zone.
            for (const tile_layout::segment &s :
                 layout.segments[std::size_t(a) * layout.max_chunks + c]) {
                const std::uint64_t in_zone = bits & s.mask;
                if (in_zone == 0)
                    continue;
                const std::size_t pair = std::size_t(s.zone) * ay.zones + zone_y;
                const std::uint32_t to_x = grid.aim_tiles_x[pair] | 1u << a;
                const std::uint32_t to_y = grid.aim_tiles_y[pair] | 1u << b;
                if (to_x == 1u << a && to_y == 1u << b)
                    continue;
                for (std::uint32_t xs = to_x; xs != 0; xs &= xs - 1)
                    for (std::uint32_t ys = to_y; ys != 0; ys &= ys - 1) {
                        const int na = __builtin_ctz(xs), nb = __builtin_ctz(ys);
                        if (na != a || nb != b)
                            put(na, nb, ny, x + 64 * (c - chunk), in_zone);
                    }
            }
        }
    }
    run.to_step.clear();
}
