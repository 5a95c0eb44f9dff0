// The first walk told word by word: on an axis whose target is still the
// start target, the positions beyond it on the side its flag walks from.
#include "level/first_walk.h"

namespace {

// x + i on the side of `goal` that a walk with `flags` leaves (bit 0 toward
// lower positions, bit 1 toward higher).
std::uint64_t walking_from(int x, int goal, int flags) {
    return ((flags & 1) ? ~positions_below(x, goal + 1) : 0) |
           ((flags & 2) ? positions_below(x, goal) : 0);
}

// A state of hero_space's numbering walks to a start target.
bool walks(const hero_space &space, std::uint32_t s) {
    const auto axis_walks = [](const hero_axis &axis, int p, int choice) {
        return choice >= 4 && ((((choice - 4) & 1) && p > axis.start_target) ||
                               (((choice - 4) & 2) && p < axis.start_target));
    };
    const int bit = static_cast<int>(s % 64);
    return axis_walks(space.across, space.x_of(s), bit & 7) ||
           axis_walks(space.down, space.y_of(s), bit >> 3);
}

} // namespace

start_walk start_walk_of(const maze_grid &grid, const prepared_grid &prepared,
                         const tile_run &run) {
    const hero_space &space = the_hero_space();
    const tile_layout &layout = *run.layout;
    const hero_axis &ax = space.across, &ay = space.down;
    start_walk out;
    std::vector<std::uint32_t> walked(ay.width, 0), begun(ay.width, 0);
    // Only the pairs with a start target hold walking states, or lead to
    // them: a tile's target is never given up for the start's.
    for (std::size_t word = layout.words_with_tiles; word < layout.words; word++) {
        const std::uint64_t bits = run.seen[word];
        if (bits == 0)
            continue;
        const tile_layout::place at = layout.place_of(word);
        const int x = layout.x0[at.a] + 64 * at.chunk;
        const int fy = at.b - layout.rows;
        const bool y_walks = fy >= 0 && (((fy & 1) && at.y > ay.start_target) ||
                                         ((fy & 2) && at.y < ay.start_target));
        const std::uint64_t walking =
            bits &
            (y_walks                  ? ~std::uint64_t{0}
             : at.a >= layout.columns ? walking_from(x, ax.start_target, at.a - layout.columns)
                                      : 0);
        walked[at.y - ay.low] |= layout.columns_holding(at.a, at.chunk, walking);
        // A state not walking yet: where a step starts the walk elsewhere.
        for (std::uint64_t rest = bits & ~walking; rest != 0; rest &= rest - 1) {
            const int p = x + __builtin_ctzll(rest);
            const int cx = at.a >= layout.columns ? 4 + at.a - layout.columns
                                                  : at.a - ax.first_tile[p - ax.low];
            const int cy =
                at.b >= layout.rows ? 4 + at.b - layout.rows : at.b - ay.first_tile[at.y - ay.low];
            const std::uint32_t from =
                static_cast<std::uint32_t>(space.word_of(p, at.y) * 64 + cy * 8 + cx);
            std::uint32_t to[16];
            step_every_way(space, prepared, from, to);
            for (const std::uint32_t s : to)
                if (walks(space, s) && (space.x_of(s) != p || space.y_of(s) != at.y)) {
                    begun[at.y - ay.low] |=
                        layout.columns_holding(at.a, at.chunk, std::uint64_t{1} << (p - x));
                    break;
                }
        }
    }
    cell_marks crossed = {};
    mark_windows(ay, walked, crossed);
    mark_windows(ay, begun, out.begins);
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            out.walls[row][column] = crossed[row][column] && grid[row][column] == WALL_TILE;
    mark_start_tiles(out.start_tiles);
    return out;
}

void mark_start_tiles(cell_marks &tiles) {
    const hero_space &space = the_hero_space();
    const hero_axis &ax = space.across, &ay = space.down;
    const int zx = ax.zone_at[space.x_of(space.start_state) - ax.low];
    const int zy = ay.zone_at[space.y_of(space.start_state) - ay.low];
    for (int row = ay.zone_first[zy]; row <= ay.zone_last[zy]; row++)
        for (int column = ax.zone_first[zx]; column <= ax.zone_last[zx]; column++)
            tiles[row][column] = true;
}
