// The hero's states and its step, as the level tool's search takes them.
#include "level/hero_states.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "world/borrowed_world.h"
#include "world/world.h"

namespace {

[[noreturn]] void outside(int position, int target) {
    std::fprintf(stderr,
                 "labirynt-maze: internal error: the hero at %d with the target %d lies outside "
                 "every state the search provides for\n",
                 position, target);
    std::abort();
}

// Whether the window of `tile` holds `position` on one axis.
bool holds(int position, int tile) {
    return in_tile_window(position, 0, tile, 0);
}

} // namespace

void hero_axis::build(bool across, int start, int target) {
    tiles = across ? MAP_COLUMNS : MAP_ROWS;
    start_position = start;
    start_target = target;
    // The hero only ever walks toward a target: between the start, the
    // start target and the outermost stop points.
    low = std::min({start, target, stop_point(0), stop_point(tiles - 1)});
    high = std::max({start, target, stop_point(0), stop_point(tiles - 1)});
    width = high - low + 1;
    // A tile's stop point is set from the windows of the tiles either side
    // of it, and the hero then walks only toward it: its band runs between.
    band_low.assign(tiles, 0);
    band_high.assign(tiles, 0);
    for (int tile = 0; tile < tiles; tile++) {
        int from = stop_point(tile), to = stop_point(tile);
        for (int p = low; p <= high; p++)
            if (holds(p, tile - 1) || holds(p, tile + 1)) {
                from = std::min(from, p);
                to = std::max(to, p);
            }
        band_low[tile] = from;
        band_high[tile] = to;
    }
    first_tile.assign(width, 0);
    choices.assign(width, 0xF0); // the start target goes with every position
    for (int p = low; p <= high; p++) {
        int first = -1;
        for (int tile = 0; tile < tiles; tile++) {
            if (p < band_low[tile] || p > band_high[tile])
                continue;
            if (first < 0)
                first = tile;
            if (tile - first > 3) {
                std::fprintf(stderr, "labirynt-maze: internal error: too many targets at %d\n", p);
                std::abort();
            }
            choices[p - low] |= static_cast<std::uint8_t>(1 << (tile - first));
        }
        first_tile[p - low] = std::max(first, 0);
    }

    // Zones: runs of positions held by the same tiles' windows.
    zone_at.assign(width, 0);
    zone_first.clear();
    zone_last.clear();
    for (int p = low; p <= high; p++) {
        int first = -1, last = -2;
        for (int tile = 0; tile < tiles; tile++)
            if (holds(p, tile)) {
                if (first < 0)
                    first = tile;
                last = tile;
            }
        int zone = 0;
        while (zone < static_cast<int>(zone_first.size()) &&
               (zone_first[zone] != first || zone_last[zone] != last))
            zone++;
        if (zone == static_cast<int>(zone_first.size())) {
            zone_first.push_back(first);
            zone_last.push_back(last);
        }
        zone_at[p - low] = static_cast<std::uint8_t>(zone);
    }
    zones = static_cast<int>(zone_first.size());

    // The move, as the game makes it: the keys set their flags, then one
    // pixel toward the target where the flags allow.
    moves.assign(std::size_t(width) * 8 * 4, move{0, 0, 0});
    for (int p = low; p <= high; p++)
        for (int choice = 0; choice < 8; choice++) {
            if (!(choices[p - low] & (1 << choice)))
                continue;
            for (int keys = 0; keys < 4; keys++) {
                const int flags = choice >= 4 ? (choice - 4) | keys : 3;
                const int goal = target_of(p, choice);
                int q = p;
                if ((flags & 2) && q < goal)
                    q++;
                else if ((flags & 1) && q > goal)
                    q--;
                const int kept = choice >= 4 ? choice_of(q, goal, flags & 1, flags & 2)
                                             : choice_of(q, goal, true, true);
                moves[(std::size_t(p - low) * 8 + choice) * 4 + keys] = {
                    static_cast<std::int16_t>(q), static_cast<std::int8_t>(kept), zone_at[q - low]};
            }
        }
}

int hero_axis::target_of(int position, int choice) const {
    return choice >= 4 ? start_target : stop_point(first_tile[position - low] + choice);
}

int hero_axis::choice_of(int position, int target, bool lower, bool higher) const {
    if (position < low || position > high)
        outside(position, target);
    if (target == start_target)
        return 4 + (lower ? 1 : 0) + (higher ? 2 : 0);
    const int tile = (target + 5) / TILE_SIZE;
    const int choice = tile - first_tile[position - low];
    if (tile < 0 || tile >= tiles || stop_point(tile) != target || choice < 0 || choice > 3 ||
        !(choices[position - low] & (1 << choice)))
        outside(position, target);
    return choice;
}

std::uint32_t hero_space::state_of(int x, int y, const hero_motion &m) const {
    const int cx = across.choice_of(x, m.doc_x, m.move_left, m.move_right);
    const int cy = down.choice_of(y, m.doc_y, m.move_up, m.move_down);
    return static_cast<std::uint32_t>(word_of(x, y) * 64 + cy * 8 + cx);
}

void hero_space::motion_of(std::uint32_t s, int &x, int &y, hero_motion &m) const {
    x = x_of(s);
    y = y_of(s);
    const int cx = s % 8, cy = s / 8 % 8;
    m.doc_x = across.target_of(x, cx);
    m.doc_y = down.target_of(y, cy);
    // Away from the start target both flags are set: the hero walks toward
    // the target as it would with only the one it needs.
    m.move_left = cx < 4 || ((cx - 4) & 1);
    m.move_right = cx < 4 || ((cx - 4) & 2);
    m.move_up = cy < 4 || ((cy - 4) & 1);
    m.move_down = cy < 4 || ((cy - 4) & 2);
}

const hero_space &the_hero_space() {
    static const hero_space space = [] {
        const hero_kept kept;
        world_state start;
        start_world(start);
        hero_space s;
        s.across.build(true, hero.x, start.motion.doc_x);
        s.down.build(false, hero.y, start.motion.doc_y);
        s.words = std::size_t(s.across.width) * s.down.width;
        if (s.words * 64 > 0xFFFFFFFFu) {
            std::fprintf(stderr, "labirynt-maze: internal error: the hero's states do not fit\n");
            std::abort();
        }
        s.start_state = s.state_of(hero.x, hero.y, start.motion);
        return s;
    }();
    return space;
}

input_record keys_of_combination(int k) {
    input_record input;
    input.up = k & 1;
    input.left = k & 2;
    input.down = k & 4;
    input.right = k & 8;
    return input;
}

// Every position of a zone takes the target the aim sets there as one of
// its choices: checked once per zone and tile, so the step need not.
namespace {
void check_aim_fits(const hero_axis &a, int zone, int tile) {
    for (int p = a.low; p <= a.high; p++)
        if (a.zone_at[p - a.low] == zone)
            a.choice_of(p, stop_point(tile), true, true); // aborts where it does not
}
} // namespace

namespace {
void check_prepared(const hero_space &space, const prepared_grid &grid) {
    const hero_axis &ax = space.across, &ay = space.down;
    std::vector<std::uint8_t> done_x(std::size_t(ax.zones) * 32),
        done_y(std::size_t(ay.zones) * 32);
    for (int zx = 0; zx < ax.zones; zx++)
        for (int zy = 0; zy < ay.zones; zy++)
            for (int k = 0; k < 4; k++) {
                const std::size_t at = (std::size_t(zx) * ay.zones + zy) * 4 + k;
                const int tx = grid.aim_x[at], ty = grid.aim_y[at];
                if (tx >= 0 && !done_x[zx * 32 + tx]) {
                    check_aim_fits(ax, zx, tx);
                    done_x[zx * 32 + tx] = 1;
                }
                if (ty >= 0 && !done_y[zy * 32 + ty]) {
                    check_aim_fits(ay, zy, ty);
                    done_y[zy * 32 + ty] = 1;
                }
            }
}
} // namespace

prepared_grid prepare_grid(const hero_space &space, const maze_grid &grid) {
    const hero_axis &ax = space.across, &ay = space.down;
    prepared_grid out;
    out.aim_x.assign(std::size_t(ax.zones) * ay.zones * 4, -1);
    out.aim_y.assign(out.aim_x.size(), -1);
    // A position in each zone, and the game's own aim from there.
    std::vector<int> x_in(ax.zones), y_in(ay.zones);
    for (int p = ax.high; p >= ax.low; p--)
        x_in[ax.zone_at[p - ax.low]] = p;
    for (int p = ay.high; p >= ay.low; p--)
        y_in[ay.zone_at[p - ay.low]] = p;
    const hero_kept kept;
    const map_lent lent(grid);
    constexpr int unset = -1000; // no stop point
    for (int zx = 0; zx < ax.zones; zx++)
        for (int zy = 0; zy < ay.zones; zy++)
            for (int k = 0; k < 4; k++) {
                input_record keys;
                keys.left = keys.up = k & 1;
                keys.right = keys.down = k & 2;
                hero_motion m;
                m.doc_x = m.doc_y = unset;
                hero.x = static_cast<std::int16_t>(x_in[zx]);
                hero.y = static_cast<std::int16_t>(y_in[zy]);
                aim_hero(m, keys);
                const std::size_t at = (std::size_t(zx) * ay.zones + zy) * 4 + k;
                if (m.doc_x != unset)
                    out.aim_x[at] = static_cast<std::int8_t>((m.doc_x + 5) / TILE_SIZE);
                if (m.doc_y != unset)
                    out.aim_y[at] = static_cast<std::int8_t>((m.doc_y + 5) / TILE_SIZE);
            }
    check_prepared(space, out);
    // Per zone pair, every key combination at once.
    out.aim_tiles_x.assign(std::size_t(ax.zones) * ay.zones, 0);
    out.aim_tiles_y.assign(out.aim_tiles_x.size(), 0);
    for (std::size_t z = 0; z < out.aim_tiles_x.size(); z++)
        for (int k = 0; k < 4; k++) {
            const int tx = out.aim_x[z * 4 + k], ty = out.aim_y[z * 4 + k];
            out.aim_tiles_x[z] |= tx >= 0 ? 1u << tx : keeps_target;
            out.aim_tiles_y[z] |= ty >= 0 ? 1u << ty : keeps_target;
        }
    return out;
}

void step_every_way(const hero_space &space, const prepared_grid &grid, std::uint32_t from,
                    std::uint32_t (&to)[16]) {
    const hero_axis &ax = space.across, &ay = space.down;
    const int x = space.x_of(from), y = space.y_of(from);
    const int cx = from % 8, cy = from / 8 % 8;
    const hero_axis::move *mx = &ax.moves[(std::size_t(x - ax.low) * 8 + cx) * 4];
    const hero_axis::move *my = &ay.moves[(std::size_t(y - ay.low) * 8 + cy) * 4];
    for (int ad = 0; ad < 4; ad++)
        for (int ws = 0; ws < 4; ws++) {
            const int nx = mx[ad].position, ny = my[ws].position;
            const std::size_t at = (std::size_t(mx[ad].zone) * ay.zones + my[ws].zone) * 4;
            const int tx = grid.aim_x[at + ad], ty = grid.aim_y[at + ws];
            const int choice_x = tx >= 0 ? tx - ax.first_tile[nx - ax.low] : mx[ad].kept;
            const int choice_y = ty >= 0 ? ty - ay.first_tile[ny - ay.low] : my[ws].kept;
            const int k = (ws & 1) | (ad & 1) << 1 | (ws & 2) << 1 | (ad & 2) << 2;
            to[k] =
                static_cast<std::uint32_t>(space.word_of(nx, ny) * 64 + choice_y * 8 + choice_x);
        }
}

std::vector<std::uint8_t> aim_differs_near(const hero_space &space, const prepared_grid &a,
                                           const prepared_grid &b) {
    const hero_axis &ax = space.across, &ay = space.down;
    std::vector<std::uint8_t> zone_differs(std::size_t(ax.zones) * ay.zones);
    for (std::size_t z = 0; z < zone_differs.size(); z++)
        for (int k = 0; k < 4; k++)
            if (a.aim_x[z * 4 + k] != b.aim_x[z * 4 + k] ||
                a.aim_y[z * 4 + k] != b.aim_y[z * 4 + k])
                zone_differs[z] = 1;
    // A step moves the hero at most a pixel on each axis before it aims.
    const auto zone_near = [](const hero_axis &axis, int p, int d) {
        return axis.zone_at[std::clamp(p + d, axis.low, axis.high) - axis.low];
    };
    std::vector<std::uint8_t> near(space.words, 0);
    std::vector<std::uint8_t> x_zone_differs(ax.zones);
    for (int y = ay.low; y <= ay.high; y++) {
        // A row whose neighbourhood lies in the zones of the row before
        // reads what that row reads.
        const auto same_zones = [&](int d) {
            return zone_near(ay, y, d) == zone_near(ay, y - 1, d);
        };
        if (y > ay.low && same_zones(-1) && same_zones(0) && same_zones(1)) {
            std::copy_n(&near[space.word_of(ax.low, y - 1)], ax.width,
                        &near[space.word_of(ax.low, y)]);
            continue;
        }
        // The x zones whose pair with a zone near y differs.
        std::fill(x_zone_differs.begin(), x_zone_differs.end(), 0);
        for (int d = -1; d <= 1; d++) {
            const int zy = zone_near(ay, y, d);
            for (int zx = 0; zx < ax.zones; zx++)
                x_zone_differs[zx] |= zone_differs[std::size_t(zx) * ay.zones + zy];
        }
        for (int x = ax.low; x <= ax.high; x++) {
            near[space.word_of(x, y)] = x_zone_differs[zone_near(ax, x, -1)] |
                                        x_zone_differs[zone_near(ax, x, 0)] |
                                        x_zone_differs[zone_near(ax, x, 1)];
        }
    }
    return near;
}
