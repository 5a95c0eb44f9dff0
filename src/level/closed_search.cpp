// The word search of tile_reach.h with the states in closed tiles' windows
// counted as found before it starts: no step adds them, so none is
// stepped; they are taken out again before the found states are read.
#include "level/closed_search.h"

#include <utility>
#include <vector>

#include "level/hero_states.h"
#include "level/tile_reach.h"
#include "world/borrowed_world.h"
#include "world/diamonds.h"
#include "world/world.h"

namespace {

// Per word with positions in a closed tile's window: those positions.
using shut_words = std::vector<std::pair<std::size_t, std::uint64_t>>;

shut_words shut_in(const hero_space &space, const tile_layout &layout, const cell_marks &closed) {
    const hero_axis &ay = space.down;
    // Per row of positions: the columns closed in the rows of its window.
    std::vector<std::uint32_t> shut_columns(ay.width, 0);
    bool any = false;
    for (int y = ay.low; y <= ay.high; y++) {
        const int zone = ay.zone_at[y - ay.low];
        for (int row = ay.zone_first[zone]; row <= ay.zone_last[zone]; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                if (closed[row][column]) {
                    shut_columns[y - ay.low] |= 1u << column;
                    any = true;
                }
    }
    shut_words out;
    if (!any)
        return out;
    for (int a = 0; a < layout.across_targets; a++)
        for (int b = 0; b < layout.down_targets; b++)
            for (int y = layout.y0[b]; y < layout.y0[b] + layout.height[b]; y++) {
                const std::uint32_t shut = shut_columns[y - ay.low];
                if (shut == 0)
                    continue;
                for (int chunk = 0; chunk < layout.chunks[a]; chunk++) {
                    std::uint64_t mask = 0;
                    for (const tile_layout::segment &s : layout.segments_of(a, chunk))
                        if (s.columns & shut)
                            mask |= s.mask;
                    if (mask != 0)
                        out.push_back({layout.word_of(a, b, y, chunk), mask});
                }
            }
    return out;
}

} // namespace

closed_reach search_closed(const maze_grid &grid, const cell_marks &closed,
                           const search_goal *enough) {
    const hero_space &space = the_hero_space();
    const tile_layout &layout = the_tile_layout();
    const prepared_grid prepared = prepare_grid(space, grid);
    tile_run run(layout);
    const shut_words shut = shut_in(space, layout, closed);
    for (const auto &word : shut)
        run.seen[word.first] |= word.second;
    run.add_state(space, layout, space.start_state);
    if (enough == nullptr) {
        search_tiles(space, layout, prepared, run);
    } else {
        // What of `enough` is still to find: its tiles not entered yet, and
        // its diamonds not picked up yet by the pickup run as tiles are
        // entered.
        const hero_kept kept;
        world_state picked;
        start_world(picked);
        int wanted = 0;
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                wanted += enough->tiles[row][column];
        tile_watch watch;
        watch.enough = [&](int column, int row) {
            wanted -= enough->tiles[row][column];
            pick_up_diamonds(picked.objects, column, row);
            int diamonds = enough->diamonds;
            for (int i = 0; i < picked.objects.diament_limit; i++)
                diamonds -= picked.objects.diamonds[i]->carried;
            return wanted <= 0 && diamonds <= 0;
        };
        if (wanted > 0 || enough->diamonds > 0)
            search_tiles(space, layout, prepared, run, watch);
    }
    for (const auto &word : shut)
        run.seen[word.first] &= ~word.second;
    closed_reach out;
    out.reach = reach_found(space, run);
    if (enough == nullptr)
        out.walk = start_walk_of(grid, prepared, run);
    run.give_back_words();
    return out;
}
