// The word search of tile_reach.h kept out of the closed tiles' windows.
#include "level/closed_search.h"

#include "level/hero_states.h"
#include "level/tile_reach.h"
#include "world/borrowed_world.h"
#include "world/diamonds.h"
#include "world/world.h"

closed_reach search_closed(const maze_grid &grid, const cell_marks &closed,
                           const search_goal *enough) {
    const hero_space &space = the_hero_space();
    const tile_layout &layout = the_tile_layout();
    const prepared_grid prepared = prepare_grid(space, grid);
    tile_run run(layout);
    run.hold_out(space, closed);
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
    closed_reach out;
    out.reach = reach_found(space, run);
    if (enough == nullptr)
        out.walk = start_walk_of(grid, prepared, run);
    run.give_back_words();
    return out;
}
