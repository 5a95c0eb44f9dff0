// Replaying a way with the game's own step for the hero.
#include "level/replay.h"

#include <cstring>

#include "world/borrowed_world.h"
#include "world/world.h"

std::vector<hero_place> replay_way(const maze_grid &grid,
                                   const std::vector<input_record> &records) {
    const hero_kept kept;
    world_state w;
    start_world(w);
    maze_grid now;
    std::memcpy(now, initial_map, sizeof now);
    std::vector<hero_place> places;
    for (const input_record &in : records) {
        {
            const map_lent lent(now);
            step_hero(w.motion, in);
        }
        if (in.reload)
            std::memcpy(now, grid, sizeof now); // the last action of the step
        places.push_back({hero.x, hero.y});
    }
    return places;
}
