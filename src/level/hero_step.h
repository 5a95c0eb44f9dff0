// The step of every state of one position at once (see hero_states.h): the
// states whose targets are both tiles' stop points move the same way
// whatever the keys, so they are stepped as whole sets of bits; the few
// with a start target are stepped one by one.
#pragma once

#include <cstdint>

namespace hero_bits {

// Bit j of m set: byte j of the result 1. (Bit j of m, shifted by 7k for
// each k, lands on a multiple of 8 only for k = j, and with m below 16 no
// two shifted copies meet, so nothing carries.)
inline std::uint64_t bytes_of(unsigned m) {
    return (std::uint64_t(m & 0xF) * 0x0002040810204081ull) & 0x0101010101010101ull;
}

// The choices of x present in any byte; the bytes (choices of y) with any.
inline unsigned x_choices(std::uint64_t w) {
    w |= w >> 32;
    w |= w >> 16;
    w |= w >> 8;
    return static_cast<unsigned>(w & 0xFF);
}
inline unsigned y_choices(std::uint64_t w) {
    w |= w >> 4;
    w |= w >> 2;
    w |= w >> 1;
    // The low bit of byte j, multiplied, lands on bit 56 + j.
    return static_cast<unsigned>(((w & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
}

inline std::uint64_t shifted(std::uint64_t w, int by) {
    return by >= 0 ? w << by : w >> -by;
}
inline unsigned shifted(unsigned m, int by) {
    return by >= 0 ? m << by : m >> -by;
}

// Both choices a tile: bits 0 to 3 of bytes 0 to 3. x the start target, y
// a tile: bits 4 to 7 of the same bytes.
constexpr std::uint64_t tile_choices = 0x0F0F0F0Full;
constexpr std::uint64_t x_start_choices = 0xF0F0F0F0ull;

} // namespace hero_bits

template <typename Reach>
void step_position(const hero_space &space, const prepared_grid &grid, int x, int y,
                   std::uint64_t states, Reach reach) {
    using namespace hero_bits;
    const hero_axis &ax = space.across, &ay = space.down;
    const std::uint32_t word = static_cast<std::uint32_t>(space.word_of(x, y));
    // With the start target on y: one by one (the hero leaves it within a
    // few pixels).
    for (std::uint64_t rest = states & ~(tile_choices | x_start_choices); rest != 0;
         rest &= rest - 1) {
        std::uint32_t to[16];
        step_every_way(space, grid, word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(rest)),
                       to);
        for (std::uint32_t s : to)
            reach(s / 64, std::uint64_t{1} << (s % 64));
    }
    const std::uint64_t tiles = states & tile_choices;
    const std::uint64_t x_start = states & x_start_choices;
    if ((tiles | x_start) == 0)
        return;
    // The choices that move toward lower positions, stay, and move toward
    // higher ones, on each axis: as masks of the word's bits.
    const hero_axis::tile_ways &wx = ax.ways[x - ax.low], &wy = ay.ways[y - ay.low];
    std::uint64_t x_way[3], y_way[3];
    for (int d = 0; d < 3; d++) {
        x_way[d] = std::uint64_t(wx.way[d]) * 0x01010101ull;
        y_way[d] = bytes_of(wy.way[d]) * 0xFF;
    }
    const std::int32_t across = ax.width;
    // x with the start target, y a tile's: the keys A and D decide x's move
    // and flags, so each x choice and each pair of them goes its own way,
    // with every state of y at once.
    for (int c = 4; c < 8 && x_start != 0; c++) {
        const std::uint64_t column = x_start & (0x01010101ull << c);
        if (column == 0)
            continue;
        for (int dy = -1; dy <= 1; dy++) {
            const std::uint64_t g = column & y_way[dy + 1];
            if (g == 0)
                continue;
            const int ny = y + dy;
            const unsigned rows = shifted(y_choices(g), wy.shift[dy + 1]);
            for (int ad = 0; ad < 4; ad++) {
                const hero_axis::move &mx = ax.moves[(std::size_t(x - ax.low) * 8 + c) * 4 + ad];
                const int nx = mx.position;
                const std::size_t at =
                    (std::size_t(mx.zone) * ay.zones + ay.zone_at[ny - ay.low]) * 4;
                const std::uint32_t to = static_cast<std::uint32_t>(space.word_of(nx, ny));
                const unsigned aimed_y = grid.aimed[to] >> 4;
                const int choice_x = grid.aim_x[at + ad] >= 0
                                         ? grid.aim_x[at + ad] - ax.first_tile[nx - ax.low]
                                         : mx.kept;
                reach(to, (std::uint64_t{1} << choice_x) * bytes_of(rows | aimed_y));
            }
        }
    }
    if (tiles == 0)
        return;
    for (int dy = -1; dy <= 1; dy++) {
        const std::uint64_t in_rows = tiles & y_way[dy + 1];
        if (in_rows == 0)
            continue;
        for (int dx = -1; dx <= 1; dx++) {
            const std::uint64_t g = in_rows & x_way[dx + 1];
            if (g == 0)
                continue;
            const std::uint32_t to = static_cast<std::uint32_t>(word + dy * across + dx);
            const unsigned aimed_x = grid.aimed[to] & 0xFu, aimed_y = grid.aimed[to] >> 4;
            const int sx = wx.shift[dx + 1], sy = wy.shift[dy + 1];
            // No key aiming on either axis keeps both targets; a key aiming
            // on one axis keeps the other's; keys aiming on both set both.
            std::uint64_t next = shifted(g, sy * 8 + sx);
            if (aimed_y)
                next |= std::uint64_t(shifted(x_choices(g), sx)) * bytes_of(aimed_y);
            if (aimed_x)
                next |= std::uint64_t(aimed_x) * bytes_of(shifted(y_choices(g), sy) | aimed_y);
            reach(to, next);
        }
    }
}
