// Setting up the world, and one logic step of it.
#include "world/world.h"

#include "world/aim.h"
#include "world/diamonds.h"
#include "world/patrol.h"

void start_world(world_state &world) {
    create_objects(world.objects);
    world.motion = hero_motion{};
    world.direction = 0.0f;
    world.hero_speed = 8.0;
}

void run_tick(world_state &world, const input_record &input) {
    read_movement_keys(world.motion, input);
    patrol_monster(world.objects);
    carry_diamonds(world.objects); // before the move: diamonds trail by one step
    update_direction(world.direction, input.pointer);
    move_hero(world.motion);
    scan_hero_tiles(world.motion, world.objects, input);
    if (input.reload)
        load_maze(world.source);
}
