// The hero's states (those of hero_space, hero_states.h) kept as rows of
// positions: per pair of targets and row, a bit per position across, 64 at
// a time. On each axis a target is a tile's stop point or the start target
// with one of the four settings of the axis's two flags. Every state of a
// row with the same targets moves the same way down (or up) and a pixel
// toward the target across, so a search steps 64 of them with a few shifts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "level/cells.h"
#include "level/explore.h"
#include "level/hero_states.h"
#include "level/word_pool.h"

// Where each pair of targets keeps its states. Targets on an axis: 0 to
// tiles - 1 a tile's stop point, tiles + f the start target with flags f
// (bit 0 toward lower positions, bit 1 toward higher). For target a across
// and b down, the positions across from x0[a], in `chunks[a]` words per
// row, the rows from y0[b] on, `height[b]` of them.
struct tile_layout {
    int columns = 0, rows = 0;                // tiles on each axis
    int across_targets = 0, down_targets = 0; // tiles + 4
    std::vector<int> x0, chunks, y0, height;
    std::vector<std::size_t> base; // [a * down_targets + b]: the pair's first word
    std::size_t words = 0;
    // The pairs are laid out by kind: both targets tiles' first, from
    // words_with_tiles on those with one start target, from words_from_start
    // on those with both. No step leads to an earlier kind.
    std::size_t words_with_tiles = 0, words_from_start = 0;
    int kind_of(std::size_t word) const {
        return word < words_with_tiles ? 0 : word < words_from_start ? 1 : 2;
    }
    // Per word: how many rows its row lies from its target down.
    std::vector<std::uint16_t> distance;
    std::size_t distance_of(std::size_t word) const { return distance[word]; }
    // Per word: its pair, row and chunk, packed (place_of unpacks them).
    std::vector<std::uint32_t> owner;
    // Per target across and chunk: its positions split by tile-window zone.
    struct segment {
        std::uint64_t mask;
        int zone;
        std::uint32_t columns; // the tiles whose windows hold the zone
    };
    std::vector<std::vector<segment>> segments; // [a * max_chunks + chunk]
    int max_chunks = 0;
    // Per target across and chunk, and row of positions (from y_low, rows
    // of them): a place for a word of positions that every target down
    // shares, at [(chunk_base[a] + chunk) * y_rows + y - y_low].
    std::vector<int> chunk_base;
    int y_low = 0, y_rows = 0;
    std::size_t row_words() const { return std::size_t(chunk_base.back()) * y_rows; }
    std::size_t row_word_of(int a, int chunk, int y) const {
        return std::size_t(chunk_base[a] + chunk) * y_rows + (y - y_low);
    }

    struct place {
        int a, b, y, chunk;
    };
    place place_of(std::size_t word) const {
        const std::uint32_t o = owner[word];
        const int b = static_cast<int>(o >> 5 & 31);
        return {static_cast<int>(o & 31), b, y0[b] + static_cast<int>(o >> 10 & 1023),
                static_cast<int>(o >> 20)};
    }
    std::size_t word_of(int a, int b, int y, int chunk) const {
        return base[std::size_t(a) * down_targets + b] + std::size_t(y - y0[b]) * chunks[a] + chunk;
    }
    const std::vector<segment> &segments_of(int a, int chunk) const {
        return segments[std::size_t(a) * max_chunks + chunk];
    }
    // The columns of the tiles whose windows hold `states` of target across
    // a's chunk.
    std::uint32_t columns_holding(int a, int chunk, std::uint64_t states) const {
        std::uint32_t columns = 0;
        for (const segment &s : segments_of(a, chunk))
            if (states & s.mask)
                columns |= s.columns;
        return columns;
    }
};

// Marks the tiles whose windows hold positions: per row of positions
// (y - low), the columns (as columns_holding gives them).
void mark_windows(const hero_axis &ay, const std::vector<std::uint32_t> &columns,
                  cell_marks &marks);

// Bits i of a word of positions from x: x + i before `goal`.
inline std::uint64_t positions_below(int x, int goal) {
    const int k = goal - x;
    return k <= 0 ? 0 : k >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1;
}

// The layout of the game's hero space (built once, on first use).
const tile_layout &the_tile_layout();

// The found and not yet stepped states of a search, in that layout.
// The words with states waiting are stepped kind by kind, the start's
// first, and within a kind the rows farthest from their target down first:
// a step moves a row's states a row nearer, so the states a walk leads to
// gather before their row is stepped, and few words are stepped twice.
struct tile_run {
    const tile_layout *layout;
    std::vector<std::uint64_t> seen, waiting;
    // Per kind of pair and distance down to the target: the words to step.
    std::vector<std::vector<std::uint32_t>> to_step[3];
    int highest[3] = {-1, -1, -1}; // the farthest distance with words, or -1

    explicit tile_run(const tile_layout &l)
        : layout(&l), seen(zeroed_words(l.words)), waiting(zeroed_words(l.words)) {}
    // A run that has found `found` already, none of it waiting.
    tile_run(const tile_layout &l, const std::vector<std::uint64_t> &found)
        : layout(&l), seen(copied_words(found)), waiting(zeroed_words(l.words)) {}

    void add(std::size_t word, std::uint64_t states) {
        const std::uint64_t fresh = states & ~seen[word];
        if (fresh == 0)
            return;
        seen[word] |= fresh;
        wait(word, fresh);
    }
    void wait(std::size_t word, std::uint64_t states) {
        if (waiting[word] == 0) {
            std::vector<std::vector<std::uint32_t>> &by_distance = to_step[layout->kind_of(word)];
            const std::size_t distance = layout->distance_of(word);
            if (by_distance.size() <= distance)
                by_distance.resize(distance + 1);
            by_distance[distance].push_back(static_cast<std::uint32_t>(word));
            int &top = highest[layout->kind_of(word)];
            top = std::max(top, static_cast<int>(distance));
        }
        waiting[word] |= states;
    }
    // The state of hero_space's numbering `s`.
    void add_state(const hero_space &space, const tile_layout &layout, std::uint32_t s);

    // Positions the search is kept out of (none: empty), per target across,
    // chunk and row (tile_layout::row_word_of), and the states steps led
    // into there, held apart, neither found nor stepped: word and states.
    std::vector<std::uint64_t> shut;
    std::vector<std::pair<std::size_t, std::uint64_t>> held;
    // `states` of `word`, whose target across is a, its chunk and row.
    void add_or_hold(std::size_t word, int a, int chunk, int y, std::uint64_t states) {
        const std::uint64_t out = states & shut[layout->row_word_of(a, chunk, y)];
        if (out != 0)
            held.push_back({word, out});
        add(word, states & ~out);
    }
    // Keeps the search out of the windows of the tiles marked in `closed`.
    void hold_out(const hero_space &space, const cell_marks &closed);
    // Lets the search in again: the held states are found, waiting.
    void let_in();

    // Its arrays for the thread's next search.
    void give_back_words() {
        give_back(std::move(seen));
        give_back(std::move(waiting));
        give_back(std::move(shut));
    }
};

// Steps every waiting state, and every state it leads to (holding apart
// those in positions the run is kept out of).
void search_tiles(const hero_space &space, const tile_layout &layout, const prepared_grid &grid,
                  tile_run &run);

// The tiles a search enters as it steps, for a search that may end early.
struct tile_watch {
    cell_marks entered = {};
    // Per row of positions (y - low): the columns of the tiles whose windows
    // hold a state stepped there.
    std::vector<std::uint32_t> columns;
    // Told of each tile as it is first entered; true ends the search.
    std::function<bool(int column, int row)> enough;
};

// As search_tiles, ending as soon as `watch.enough` says so: the states
// found then are fewer than the whole search finds.
void search_tiles(const hero_space &space, const tile_layout &layout, const prepared_grid &grid,
                  tile_run &run, tile_watch &watch);

// What the found states come to: the tiles whose windows hold one, the
// diamonds the game picks up there, the count of states.
exploration reach_found(const hero_space &space, const tile_run &run);

// Calls visit(a, chunk, y, bits) for every word of states found: target
// across a, bit i for position x0[a] + 64 * chunk + i of row y.
template <typename Visit>
void for_each_found(const tile_layout &layout, const tile_run &run, Visit visit) {
    for (std::size_t word = 0; word < layout.words; word++)
        if (run.seen[word] != 0) {
            const tile_layout::place at = layout.place_of(word);
            visit(at.a, at.chunk, at.y, run.seen[word]);
        }
}
