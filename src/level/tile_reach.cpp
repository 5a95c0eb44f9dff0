// The hero's states stepped 64 positions at a time.
#include "level/tile_reach.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "level/search_stop.h"
#include "world/borrowed_world.h"
#include "world/diamonds.h"
#include "world/movement.h"
#include "world/world.h"

namespace {

// A word's owner: target across, target down, row of positions from y0,
// chunk.
std::uint32_t pack_owner(int a, int b, int row, int chunk) {
    // Bits 0 to 4 hold a, 5 to 9 b, 10 to 19 row, and chunk lies above them. the_tile_layout
    // aborts beyond 32 targets, at a height of 1024 or at 16 chunks, so no field runs into the
    // next. Target pair (2, 3) at row 1, chunk 1 packs to 2 + 96 + 1024 + 1048576.
    return static_cast<std::uint32_t>(a | b << 5 | row << 10 | chunk << 20);
}

// Called while the layout is built: a field running into its neighbour would mix up states
// silently, so the process ends instead.
[[noreturn]] void does_not_fit() {
    std::fprintf(stderr, "labirynt-maze: internal error: the hero's states do not fit\n");
    std::abort();
}

// Bits i of a word of positions from x: x + i at `goal`.
std::uint64_t at(int x, int goal) {
    // A goal outside the word's 64 positions gives no bit, which also keeps the shift below 64:
    // with x = 100, goal 103 gives bit 3 and goal 164 gives 0.
    const int k = goal - x;
    return k >= 0 && k < 64 ? std::uint64_t{1} << k : 0;
}

// One way an axis goes in a step, for some of its keys: the flags it walks
// by and the target it keeps where no key of them aims.
struct axis_way {
    int flags;     // bit 0 toward lower positions, bit 1 toward higher
    unsigned keys; // bit k: the axis's key combination k goes this way
    // A target's number on this axis, used as a bit number in the sets of targets_after, not a
    // position.
    int kept;
};

// The ways of target t on an axis of `tiles` tiles: a tile's target walks
// the same whatever the keys; the start's walks by its flags and the keys.
int ways_of(int t, int tiles, axis_way (&ways)[4]) {
    if (t < tiles) {
        // Both directions are allowed, as the side of the target the hero is on decides the move;
        // one way then serves all four key combinations.
        ways[0] = {3, 0xF, t};
        return 1;
    }
    // The start's targets are numbered tiles + flags, and pressed keys add their flags for good.
    // Key combinations that end in the same flags share a way: from flags 1, keys 0 and 1 give
    // flags 1, keys 2 and 3 give flags 3, so two ways come out instead of four.
    int n = 0;
    for (int keys = 0; keys < 4; keys++) {
        const int flags = (t - tiles) | keys;
        int i = 0;
        while (i < n && ways[i].flags != flags)
            i++;
        if (i == n)
            ways[n++] = {flags, 0, tiles + flags};
        ways[i].keys |= 1u << keys;
    }
    return n;
}

// The ways of one target; only the first `count` entries are filled, from one for a tile to four
// for the start's target with no flags.
struct axis_ways {
    axis_way way[4];
    int count;
};

// The targets the way's keys leave at a zone pair: aimed or kept.
std::uint32_t targets_after(const std::vector<std::int8_t> &aim,
                            const std::vector<std::uint32_t> &every_key, std::size_t pair,
                            const axis_way &way) {
    // A way taken by all four key combinations can use the union already made per zone pair; its
    // keeps_target bit stands for the keys that aim at nothing and is swapped here for the way's
    // own target.
    if (way.keys == 0xF) {
        const std::uint32_t tiles = every_key[pair];
        return (tiles & ~keeps_target) | (tiles & keeps_target ? 1u << way.kept : 0);
    }
    // Otherwise the way's keys are looked up one by one; a negative aim means the key leaves the
    // target as it is.
    std::uint32_t out = 0;
    for (unsigned keys = way.keys; keys != 0; keys &= keys - 1) {
        const int t = aim[pair * 4 + __builtin_ctz(keys)];
        out |= 1u << (t >= 0 ? t : way.kept);
    }
    return out;
}

} // namespace

// Built at the first call and shared from then on. Each pair of targets gets a block of 64-bit
// words, row by row of positions and chunk by chunk across, one bit per position.
const tile_layout &the_tile_layout() {
    static const tile_layout layout = [] {
        const hero_space &space = the_hero_space();
        const hero_axis &ax = space.across, &ay = space.down;
        tile_layout l;
        l.columns = ax.tiles;
        l.rows = ay.tiles;
        // The four extra targets on each axis are the start's, one per combination of the two
        // direction flags. Target sets are 32-bit masks, hence the limit of 32 below.
        l.across_targets = ax.tiles + 4;
        l.down_targets = ay.tiles + 4;
        // A tile's target is never the start's, so no state has two places.
        if (l.across_targets > 32 || l.down_targets > 32)
            does_not_fit();
        for (int t = 0; t < std::max(l.columns, l.rows); t++)
            if (stop_point(t) == ax.start_target || stop_point(t) == ay.start_target)
                does_not_fit();
        // A tile's target goes with the positions of its band, the start's
        // with every position.
        for (int a = 0; a < l.across_targets; a++) {
            const int from = a < l.columns ? ax.band_low[a] : ax.low;
            const int to = a < l.columns ? ax.band_high[a] : ax.high;
            l.x0.push_back(from);
            // The stretch holds to - from + 1 positions, rounded up to whole words: 64 positions
            // take (63 + 64) / 64 = 1 word, 65 take 128 / 64 = 2.
            l.chunks.push_back((to - from + 64) / 64);
            l.max_chunks = std::max(l.max_chunks, l.chunks.back());
        }
        for (int b = 0; b < l.down_targets; b++) {
            const int from = b < l.rows ? ay.band_low[b] : ay.low;
            const int to = b < l.rows ? ay.band_high[b] : ay.high;
            l.y0.push_back(from);
            l.height.push_back(to - from + 1);
            if (l.height.back() >= 1024)
                does_not_fit();
        }
        if (l.max_chunks >= 16)
            does_not_fit();
        l.base.assign(std::size_t(l.across_targets) * l.down_targets, 0);
        // The kind is the number of axes still going to the start's target. Words are numbered
        // kind by kind, so one comparison with words_with_tiles or words_from_start tells a word's
        // kind.
        for (int kind = 0; kind < 3; kind++) {
            if (kind == 1)
                l.words_with_tiles = l.words;
            if (kind == 2)
                l.words_from_start = l.words;
            for (int a = 0; a < l.across_targets; a++)
                for (int b = 0; b < l.down_targets; b++) {
                    if ((a >= l.columns) + (b >= l.rows) != kind)
                        continue;
                    l.base[std::size_t(a) * l.down_targets + b] = l.words;
                    // The distance is counted down the map only, since the positions of a word
                    // share their row but not their place across.
                    const int goal = b < l.rows ? stop_point(b) : ay.start_target;
                    for (int row = 0; row < l.height[b]; row++)
                        for (int chunk = 0; chunk < l.chunks[a]; chunk++) {
                            l.owner.push_back(pack_owner(a, b, row, chunk));
                            l.distance.push_back(
                                static_cast<std::uint16_t>(std::abs(l.y0[b] + row - goal)));
                        }
                    l.words += std::size_t(l.height[b]) * l.chunks[a];
                }
        }
        // A running sum with one entry past the last target, which holds the total: chunks 1, 2, 1
        // give 0, 1, 3, 4.
        for (int a = 0, base = 0; a <= l.across_targets; a++) {
            l.chunk_base.push_back(base);
            base += a < l.across_targets ? l.chunks[a] : 0;
        }
        l.y_low = ay.low;
        l.y_rows = ay.width;
        // Each target has max_chunks slots whatever its own count, so that a slot is found by
        // multiplying; the slots it doesn't use stay empty.
        l.segments.resize(std::size_t(l.across_targets) * l.max_chunks);
        for (int a = 0; a < l.across_targets; a++)
            for (int chunk = 0; chunk < l.chunks[a]; chunk++) {
                std::vector<tile_layout::segment> &list =
                    l.segments[std::size_t(a) * l.max_chunks + chunk];
                // Cuts the word into stretches of one zone, whose positions have the same tiles in
                // their window. It ends at the axis's end and not at the band's, so a band's last
                // word may list positions past the band.
                for (int i = 0; i < 64; i++) {
                    const int x = l.x0[a] + 64 * chunk + i;
                    if (x > ax.high)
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
    // The state's lowest three bits name the target across and the next three the one down: 0 to 3
    // count from the first tile listed for the position, 4 to 7 are the start's with flags 0 to 3.
    // So cx = 6 becomes layout.columns + 2.
    const int x = space.x_of(s), y = space.y_of(s);
    const int cx = static_cast<int>(s % 8), cy = static_cast<int>(s / 8 % 8);
    const int a =
        cx < 4 ? space.across.first_tile[x - space.across.low] + cx : layout.columns + cx - 4;
    const int b = cy < 4 ? space.down.first_tile[y - space.down.low] + cy : layout.rows + cy - 4;
    const int i = x - layout.x0[a];
    const std::size_t word = layout.word_of(a, b, y, i / 64);
    const std::uint64_t state = std::uint64_t{1} << (i % 64);
    if (shut.empty())
        add(word, state);
    else
        add_or_hold(word, a, i / 64, y, state);
}

namespace {

// Notes the tiles whose windows hold `states` of `word`, about to be
// stepped; true when the watch has seen enough.
bool note_entered(const hero_space &space, const tile_layout &layout, std::size_t word,
                  std::uint64_t states, tile_watch &watch) {
    // Works on a whole row of positions: only columns not yet known for this row go further, so
    // most repeated visits end at the first test.
    const hero_axis &ay = space.down;
    const tile_layout::place at = layout.place_of(word);
    const std::uint32_t columns = layout.columns_holding(at.a, at.chunk, states);
    std::uint32_t &known = watch.columns[at.y - ay.low];
    const std::uint32_t fresh = columns & ~known;
    if (fresh == 0)
        return false;
    known |= fresh;
    const int zone = ay.zone_at[at.y - ay.low];
    bool done = false;
    for (int row = ay.zone_first[zone]; row <= ay.zone_last[zone]; row++)
        for (std::uint32_t c = fresh; c != 0; c &= c - 1) {
            const int column = __builtin_ctz(c);
            // Neighbouring rows of positions share tiles, so a tile may come up again; the watch
            // is asked about it just once.
            if (watch.entered[row][column])
                continue;
            watch.entered[row][column] = true;
            // The call stands before `|| done` so that the watch hears of every new tile, even
            // after one of them was enough.
            done = watch.enough(column, row) || done;
        }
    return done;
}

// Steps waiting words until none is left, the search is stopped or the watch has enough. Both
// switches are fixed at compile time, so the plain search spends nothing on watching or holding in
// its inner loops.
template <bool watching, bool holding>
void search(const hero_space &space, const tile_layout &layout, const prepared_grid &grid,
            tile_run &run, tile_watch *watch) {
    const hero_axis &ax = space.across, &ay = space.down;
    const auto add = [&](std::size_t word, int a, int chunk, int y, std::uint64_t states) {
        if constexpr (holding)
            run.add_or_hold(word, a, chunk, y, states);
        else
            run.add(word, states);
    };
    // The states at positions from x, to target pair (to_a, to_b).
    const auto put = [&](int to_a, int to_b, int y, int x, std::uint64_t bits) {
        // d, and so chunk, below 0 where the states lie in the layout's
        // second word only.
        const int d = x - layout.x0[to_a];
        // The states may straddle two words of the new target. With d = 70 the chunk is 1 and the
        // shift 6, so the top six bits go to chunk 2. With d = -3 the chunk is -1 and the shift
        // 61; bits 0 to 2 must be clear then, and the rest lands in chunk 0.
        const int chunk = d >= 0 ? d / 64 : -1, shift = d - 64 * chunk;
        const std::size_t word = layout.word_of(to_a, to_b, y, 0) + chunk;
        if ((bits << shift) != 0)
            add(word, to_a, chunk, y, bits << shift);
        // A shift of 0 is tested first, because shifting a 64-bit word by 64 is undefined.
        if (shift != 0 && (bits >> (64 - shift)) != 0)
            add(word + 1, to_a, chunk + 1, y, bits >> (64 - shift));
    };
    // The ways of every target, once per search rather than per step.
    axis_ways ways_across[32], ways_down[32];
    for (int t = 0; t < layout.across_targets; t++)
        ways_across[t].count = ways_of(t, layout.columns, ways_across[t].way);
    for (int t = 0; t < layout.down_targets; t++)
        ways_down[t].count = ways_of(t, layout.rows, ways_down[t].way);
    const auto step_word = [&](std::uint32_t word) {
        const std::uint64_t states = run.waiting[word];
        // Cleared before the moves, so that states the step itself adds to this word are not
        // wiped.
        run.waiting[word] = 0;
        const auto [a, b, y, chunk] = layout.place_of(word);
        const int goal_x = a < layout.columns ? stop_point(a) : ax.start_target;
        const int goal_y = b < layout.rows ? stop_point(b) : ay.start_target;
        const int x = layout.x0[a] + 64 * chunk;
        // States short of the goal may only move up and those past it only down; the ones at the
        // goal are in neither set and stay.
        const std::uint64_t lower = states & positions_below(x, goal_x);
        const std::uint64_t higher = states & ~(positions_below(x, goal_x) | at(x, goal_x));
        const axis_ways &x_ways = ways_across[a], &y_ways = ways_down[b];
        for (int wy = 0; wy < y_ways.count; wy++) {
            const axis_way &way_y = y_ways.way[wy];
            const int ny =
                y + ((way_y.flags & 2) && y < goal_y) - ((way_y.flags & 1) && y > goal_y);
            // Aims are looked up where the hero stands after the move, so the zone is taken from
            // the new row.
            const int zone_y = ay.zone_at[ny - ay.low];
            for (int wx = 0; wx < x_ways.count; wx++) {
                const axis_way &way_x = x_ways.way[wx];
                // A pixel toward the target across, where a flag allows.
                const std::uint64_t up = way_x.flags & 2 ? lower : 0;
                const std::uint64_t down = way_x.flags & 1 ? higher : 0;
                // Bit 0 moving down becomes bit 63 of the chunk before, bit 63 moving up becomes
                // bit 0 of the chunk after, and the middle piece holds what stays in this word.
                const std::uint64_t moved[3] = {
                    (down & 1) << 63, (up << 1) | (states & ~(up | down)) | (down >> 1), up >> 63};
                for (int piece = 0; piece < 3; piece++) {
                    const std::uint64_t bits = moved[piece];
                    // Must come before the chunk is used: for an empty piece, chunk + piece - 1
                    // may lie outside the target's chunks.
                    if (bits == 0)
                        continue;
                    const int c = chunk + piece - 1;
                    // Zone by zone, every pair of targets the keys leave.
                    std::uint64_t kept = 0;
                    for (const tile_layout::segment &s : layout.segments_of(a, c)) {
                        const std::uint64_t in_zone = bits & s.mask;
                        if (in_zone == 0)
                            continue;
                        // The aims depend on both zones, but the keys across and down are free of
                        // each other, so each target across goes with each target down.
                        const std::size_t pair = std::size_t(s.zone) * ay.zones + zone_y;
                        const std::uint32_t to_x =
                            targets_after(grid.aim_x, grid.aim_tiles_x, pair, way_x);
                        const std::uint32_t to_y =
                            targets_after(grid.aim_y, grid.aim_tiles_y, pair, way_y);
                        for (std::uint32_t xs = to_x; xs != 0; xs &= xs - 1)
                            for (std::uint32_t ys = to_y; ys != 0; ys &= ys - 1) {
                                const int na = __builtin_ctz(xs), nb = __builtin_ctz(ys);
                                // States that keep both targets stay in the same block, so they
                                // are gathered over the zones and added with one call; a new pair
                                // has another first position and needs put to shift them.
                                if (na == a && nb == b)
                                    kept |= in_zone;
                                else
                                    put(na, nb, ny, x + 64 * (c - chunk), in_zone);
                            }
                    }
                    if (kept != 0)
                        add(layout.word_of(a, b, ny, c), a, c, ny, kept);
                }
            }
        }
    };
    std::uint32_t stepped = 0;
    // A kind that has run dry is not looked at again. This relies on no step leading from a tile's
    // target back to the start's: ways_of keeps a tile's target as itself.
    for (int kind = 2; kind >= 0; kind--) {
        std::vector<std::vector<std::uint32_t>> &by_distance = run.to_step[kind];
        while (run.highest[kind] >= 0) {
            // The flag is polled once in 4096 rounds, before a word is taken off its list.
            if ((++stepped & 4095) == 0 && search_stopped())
                return;
            std::vector<std::uint32_t> &list = by_distance[run.highest[kind]];
            if (list.empty()) {
                run.highest[kind]--;
                continue;
            }
            const std::uint32_t word = list.back();
            list.pop_back();
            if constexpr (watching)
                if (note_entered(space, layout, word, run.waiting[word], *watch))
                    return;
            step_word(word);
        }
    }
}

} // namespace

// Marks the positions whose window touches a closed tile. From here until let_in, add_state and
// the searches go through add_or_hold; states found earlier are not taken back, so call it before
// adding any.
void tile_run::hold_out(const hero_space &space, const cell_marks &closed) {
    const hero_axis &ay = space.down;
    const tile_layout &l = *layout;
    // Per row of positions: the columns closed in the rows of its window.
    std::vector<std::uint32_t> shut_columns(ay.width, 0);
    for (int y = ay.low; y <= ay.high; y++) {
        const int zone = ay.zone_at[y - ay.low];
        for (int row = ay.zone_first[zone]; row <= ay.zone_last[zone]; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                if (closed[row][column])
                    shut_columns[y - ay.low] |= 1u << column;
    }
    // One mask per target across, chunk and row, without the target down, as being shut depends on
    // the position alone.
    shut = zeroed_words(l.row_words());
    held.clear();
    for (int a = 0; a < l.across_targets; a++)
        for (int chunk = 0; chunk < l.chunks[a]; chunk++)
            for (int y = ay.low; y <= ay.high; y++) {
                const std::uint32_t closed_here = shut_columns[y - ay.low];
                if (closed_here == 0)
                    continue;
                for (const tile_layout::segment &s : l.segments_of(a, chunk))
                    if (s.columns & closed_here)
                        shut[l.row_word_of(a, chunk, y)] |= s.mask;
            }
}

// Ends the holding and hands the held states to the run as ordinary ones; a further search_tiles
// then steps them.
void tile_run::let_in() {
    give_back(std::move(shut));
    // An empty `shut` is the sign that nothing is held out, so it is cleared outright rather than
    // left as the move leaves it.
    shut.clear();
    for (const auto &states : held)
        add(states.first, states.second);
    held.clear();
    held.shrink_to_fit();
}

void search_tiles(const hero_space &space, const tile_layout &layout, const prepared_grid &grid,
                  tile_run &run) {
    if (!run.shut.empty()) {
        search<false, true>(space, layout, grid, run, nullptr);
        return;
    }
    search<false, false>(space, layout, grid, run, nullptr);
}

void search_tiles(const hero_space &space, const tile_layout &layout, const prepared_grid &grid,
                  tile_run &run, tile_watch &watch) {
    // Only the columns known per row start afresh; `entered` keeps its marks, so tiles entered in
    // an earlier search are not reported again.
    watch.columns.assign(space.down.width, 0);
    if (!run.shut.empty())
        search<true, true>(space, layout, grid, run, &watch);
    else
        search<true, false>(space, layout, grid, run, &watch);
}

// Turns columns per row of positions into tiles, through the rows in each position's window. Marks
// are only added, so those already set stay.
void mark_windows(const hero_axis &ay, const std::vector<std::uint32_t> &columns,
                  cell_marks &marks) {
    for (int y = ay.low; y <= ay.high; y++) {
        const std::uint32_t c = columns[y - ay.low];
        if (c == 0)
            continue;
        const int zone = ay.zone_at[y - ay.low];
        for (int row = ay.zone_first[zone]; row <= ay.zone_last[zone]; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                marks[row][column] |= (c >> column) & 1;
    }
}

exploration reach_found(const hero_space &space, const tile_run &run) {
    exploration out;
    const hero_axis &ay = space.down;
    const tile_layout &layout = *run.layout;
    // A tile is entered when some position with a state found lies in its
    // window: on each axis, in the window's stretch of positions.
    std::vector<std::uint32_t> columns(ay.width, 0); // per row of positions
    for_each_found(layout, run, [&](int a, int chunk, int y, std::uint64_t bits) {
        // Each bit is a state, a position with its pair of targets, so one position counts once
        // for each pair it was found with.
        out.states += __builtin_popcountll(bits);
        columns[y - ay.low] |= layout.columns_holding(a, chunk, bits);
    });
    mark_windows(ay, columns, out.entered);
    // The game's own pickup, for every tile the hero enters.
    const hero_kept kept;
    world_state w;
    start_world(w);
    for (int column = 0; column < MAP_COLUMNS; column++)
        for (int row = 0; row < MAP_ROWS; row++)
            if (out.entered[row][column])
                pick_up_diamonds(w.objects, column, row);
    // Read back from the world after the pickups, so a diamond counts as reached exactly when the
    // game's own code marked it carried.
    for (int i = 0; i < w.objects.diament_limit; i++)
        out.diamond_reached[i] = w.objects.diamonds[i]->carried;
    return out;
}
