// The hero's states and its step, as the level tool's search takes them.
#include "maze_tool/hero_states.h"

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
    targets = tiles + 4;
    band_low.assign(targets, low);
    band_high.assign(targets, high);
    // A tile's stop point is set from the windows of the tiles either side
    // of it, and the hero then walks only toward it: its band runs between.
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
    base.assign(targets, 0);
    slot_target.clear();
    slot_position.clear();
    for (int t = 0; t < targets; t++) {
        base[t] = static_cast<int>(slot_target.size());
        for (int p = band_low[t]; p <= band_high[t]; p++) {
            slot_target.push_back(static_cast<std::int16_t>(t));
            slot_position.push_back(static_cast<std::int16_t>(p));
        }
    }
    slots = static_cast<int>(slot_target.size());

    // Zones: runs of positions held by the same tiles' windows.
    zone_at.assign(high - low + 1, 0);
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
}

int hero_axis::slot(int target, int position) const {
    if (position < band_low[target] || position > band_high[target])
        outside(position, target_position(target));
    return base[target] + position - band_low[target];
}

std::uint32_t hero_space::state_of(int x, int y, const hero_motion &m) const {
    const auto target = [](const hero_axis &a, int doc, bool lower, bool higher, int position) {
        if (doc == a.start_target)
            return a.tiles + (lower ? 1 : 0) + (higher ? 2 : 0);
        const int tile = (doc + 5) / TILE_SIZE;
        if (doc < 0 || tile >= a.tiles || stop_point(tile) != doc)
            outside(position, doc);
        return tile;
    };
    const int tx = target(across, m.doc_x, m.move_left, m.move_right, x);
    const int ty = target(down, m.doc_y, m.move_up, m.move_down, y);
    return pack(across.slot(tx, x), down.slot(ty, y));
}

void hero_space::motion_of(std::uint32_t s, int &x, int &y, hero_motion &m) const {
    const int tx = across.slot_target[x_slot(s)], ty = down.slot_target[y_slot(s)];
    x = x_of(s);
    y = y_of(s);
    m.doc_x = across.target_position(tx);
    m.doc_y = down.target_position(ty);
    // Away from the start target both flags are set: the hero walks toward
    // the target as it would with only the one it needs.
    m.move_left = tx < across.tiles ? true : ((tx - across.tiles) & 1) != 0;
    m.move_right = tx < across.tiles ? true : ((tx - across.tiles) & 2) != 0;
    m.move_up = ty < down.tiles ? true : ((ty - down.tiles) & 1) != 0;
    m.move_down = ty < down.tiles ? true : ((ty - down.tiles) & 2) != 0;
}

const hero_space &the_hero_space() {
    static const hero_space space = [] {
        const hero_kept kept;
        world_state start;
        start_world(start);
        hero_space s;
        s.across.build(true, hero.x, start.motion.doc_x);
        s.down.build(false, hero.y, start.motion.doc_y);
        if (s.across.slots >= (1 << hero_space::x_bits) || s.down.slots >= (1 << 18)) {
            std::fprintf(stderr, "labirynt-maze: internal error: the hero's states do not fit\n");
            std::abort();
        }
        s.size = std::uint64_t(s.across.slots) * std::uint64_t(s.down.slots);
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
    // Every position in a zone must lie in the band of the target the aim
    // sets there: checked here once, so the step need not.
    const auto in_band = [](const hero_axis &a, int zone, int tile) {
        for (int p = a.low; p <= a.high; p++)
            if (a.zone_at[p - a.low] == zone)
                a.slot(tile, p); // aborts outside the band
        return a.base[tile] - a.band_low[tile];
    };
    out.slot_x.assign(out.aim_x.size(), prepared_grid::kept);
    out.slot_y.assign(out.aim_y.size(), prepared_grid::kept);
    for (int zx = 0; zx < ax.zones; zx++)
        for (int zy = 0; zy < ay.zones; zy++)
            for (int k = 0; k < 4; k++) {
                const std::size_t at = (std::size_t(zx) * ay.zones + zy) * 4 + k;
                if (out.aim_x[at] >= 0)
                    out.slot_x[at] = in_band(ax, zx, out.aim_x[at]);
                if (out.aim_y[at] >= 0)
                    out.slot_y[at] = in_band(ay, zy, out.aim_y[at]);
            }
    return out;
}

namespace {

// One axis of a step, before the aim: for each of the axis's four key
// combinations, the position after the move, its zone and the slot with the
// target kept.
struct moved_axis {
    int position[4], zone[4], kept[4];
    int distinct; // 1 when the keys change nothing in the move
};

inline void move_axis(const hero_axis &a, int slot, moved_axis &out) {
    const int target = a.slot_target[slot], position = a.slot_position[slot];
    if (target < a.tiles) {
        // Toward a tile's stop point, whatever the keys.
        const int goal = stop_point(target);
        const int p = position + (position < goal) - (position > goal);
        const int kept = slot + p - position;
        const int zone = a.zone_at[p - a.low];
        for (int k = 0; k < 4; k++) {
            out.position[k] = p;
            out.zone[k] = zone;
            out.kept[k] = kept;
        }
        out.distinct = 1;
        return;
    }
    for (int k = 0; k < 4; k++) {
        // The keys set their flags first; the move follows the flags.
        const int flags = (target - a.tiles) | k;
        int p = position;
        if ((flags & 2) && p < a.start_target)
            p++;
        else if ((flags & 1) && p > a.start_target)
            p--;
        out.position[k] = p;
        out.zone[k] = a.zone_at[p - a.low];
        out.kept[k] = a.base[a.tiles + flags] + p - a.band_low[a.tiles + flags];
    }
    out.distinct = 4;
}

} // namespace

void step_every_way(const hero_space &space, const prepared_grid &grid, std::uint32_t from,
                    std::uint32_t (&to)[16]) {
    const hero_axis &ax = space.across, &ay = space.down;
    moved_axis mx, my;
    move_axis(ax, space.x_slot(from), mx);
    move_axis(ay, space.y_slot(from), my);
    const int y_zones = ay.zones;
    for (int ad = 0; ad < 4; ad++)
        for (int ws = 0; ws < 4; ws++) {
            const std::size_t at = (std::size_t(mx.zone[ad]) * y_zones + my.zone[ws]) * 4;
            const std::int32_t sx = grid.slot_x[at + ad], sy = grid.slot_y[at + ws];
            const int x_slot = sx == prepared_grid::kept ? mx.kept[ad] : sx + mx.position[ad];
            const int y_slot = sy == prepared_grid::kept ? my.kept[ws] : sy + my.position[ws];
            const int k = (ws & 1) | (ad & 1) << 1 | (ws & 2) << 1 | (ad & 2) << 2;
            to[k] = hero_space::pack(x_slot, y_slot);
        }
}

int steps_from(const hero_space &space, const prepared_grid &grid, std::uint32_t from,
               std::uint32_t (&to)[16]) {
    const hero_axis &ax = space.across, &ay = space.down;
    moved_axis mx, my;
    move_axis(ax, space.x_slot(from), mx);
    move_axis(ay, space.y_slot(from), my);
    if (mx.distinct > 1 || my.distinct > 1) {
        step_every_way(space, grid, from, to);
        return 16;
    }
    // Both targets are tiles' stop points: the move is the same whatever the
    // keys, so the x slot depends on A and D alone, the y slot on W and S
    // alone, and the states the step leads to are every pair of them.
    const std::size_t at = (std::size_t(mx.zone[0]) * ay.zones + my.zone[0]) * 4;
    int xs[4], ys[4], nx = 0, ny = 0;
    for (int k = 0; k < 4; k++) {
        const std::int32_t sx = grid.slot_x[at + k], sy = grid.slot_y[at + k];
        const int x_slot = sx == prepared_grid::kept ? mx.kept[0] : sx + mx.position[0];
        const int y_slot = sy == prepared_grid::kept ? my.kept[0] : sy + my.position[0];
        bool new_x = true, new_y = true;
        for (int i = 0; i < nx; i++)
            new_x = new_x && xs[i] != x_slot;
        for (int j = 0; j < ny; j++)
            new_y = new_y && ys[j] != y_slot;
        if (new_x)
            xs[nx++] = x_slot;
        if (new_y)
            ys[ny++] = y_slot;
    }
    int n = 0;
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++)
            to[n++] = hero_space::pack(xs[i], ys[j]);
    return n;
}

aim_difference find_aim_difference(const hero_space &space, const prepared_grid &a,
                                   const prepared_grid &b) {
    const hero_axis &ax = space.across, &ay = space.down;
    std::vector<std::uint8_t> zone_differs(std::size_t(ax.zones) * ay.zones);
    for (std::size_t z = 0; z < zone_differs.size(); z++)
        for (int k = 0; k < 4; k++)
            if (a.aim_x[z * 4 + k] != b.aim_x[z * 4 + k] ||
                a.aim_y[z * 4 + k] != b.aim_y[z * 4 + k])
                zone_differs[z] = 1;
    aim_difference d;
    d.width = ax.high - ax.low + 1;
    const int height = ay.high - ay.low + 1;
    d.near.assign(std::size_t(d.width) * height, 0);
    // A step moves the hero at most a pixel on each axis before it aims.
    const auto zone_near = [](const hero_axis &axis, int p, int delta) {
        const int q = std::clamp(p + delta, axis.low, axis.high);
        return axis.zone_at[q - axis.low];
    };
    for (int y = ay.low; y <= ay.high; y++)
        for (int x = ax.low; x <= ax.high; x++) {
            bool differs = false;
            for (int dx = -1; dx <= 1 && !differs; dx++)
                for (int dy = -1; dy <= 1 && !differs; dy++)
                    differs = zone_differs[std::size_t(zone_near(ax, x, dx)) * ay.zones +
                                           zone_near(ay, y, dy)];
            d.near[std::size_t(y - ay.low) * d.width + (x - ax.low)] = differs;
        }
    return d;
}
