// The hero's states whose targets on both axes are tiles' stop points, kept
// as rows of positions: per pair of target tiles and row, a bit per
// position across, 64 at a time. Nearly every state is one of these, and
// every state of a row with the same targets moves the same way down (or
// up) and a pixel toward the target across, so a search steps 64 of them
// with a few shifts. The states are those of hero_space (hero_states.h);
// only how they are stored differs.
#pragma once

#include <cstdint>
#include <vector>

#include "level/hero_states.h"

// Where each pair of target tiles keeps its states: for target column a
// and row b, the positions across from x0[a], in `chunks[a]` words per
// row, the rows from y0[b] on.
struct tile_layout {
    int columns = 0, rows = 0;
    std::vector<int> x0, chunks, y0, height;
    std::vector<std::size_t> base; // [a * rows + b]: the first word of the pair
    std::size_t words = 0;
    // Per word: its pair, row and chunk, packed (place_of unpacks them).
    std::vector<std::uint32_t> owner;
    // Per target column and chunk: its positions split by tile-window zone.
    struct segment {
        std::uint64_t mask;
        int zone;
        std::uint32_t columns; // the tiles whose windows hold the zone
    };
    std::vector<std::vector<segment>> segments; // [a * max_chunks + chunk]
    int max_chunks = 0;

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
        return base[std::size_t(a) * rows + b] + std::size_t(y - y0[b]) * chunks[a] + chunk;
    }
};

// The layout of the game's hero space (built once, on first use).
const tile_layout &the_tile_layout();

// The found and not yet stepped states of a search, in that layout.
struct tile_run {
    std::vector<std::uint64_t> seen, waiting;
    std::vector<std::uint32_t> to_step;

    explicit tile_run(const tile_layout &layout)
        : seen(layout.words, 0), waiting(layout.words, 0) {}

    void add(std::size_t word, std::uint64_t states) {
        const std::uint64_t fresh = states & ~seen[word];
        if (fresh == 0)
            return;
        seen[word] |= fresh;
        if (waiting[word] == 0)
            to_step.push_back(static_cast<std::uint32_t>(word));
        waiting[word] |= fresh;
    }
    // The state of hero_space's numbering `s` (both targets tiles').
    void add_state(const hero_space &space, const tile_layout &layout, std::uint32_t s);
};

// Steps every waiting state, and every state it leads to.
void search_tiles(const hero_space &space, const tile_layout &layout, const prepared_grid &grid,
                  tile_run &run);

// Calls visit(a, chunk, y, bits) for every word of states found: target
// column a, bit i for position x0[a] + 64 * chunk + i of row y.
template <typename Visit>
void for_each_found(const tile_layout &layout, const tile_run &run, Visit visit) {
    for (int a = 0; a < layout.columns; a++)
        for (int b = 0; b < layout.rows; b++)
            for (int y = layout.y0[b]; y < layout.y0[b] + layout.height[b]; y++)
                for (int chunk = 0; chunk < layout.chunks[a]; chunk++) {
                    const std::uint64_t bits = run.seen[layout.word_of(a, b, y, chunk)];
                    if (bits != 0)
                        visit(a, chunk, y, bits);
                }
}
