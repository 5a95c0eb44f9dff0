// The whole game world and one logic step of it.
#pragma once

#include "world/input.h"
#include "world/maze_source.h"
#include "world/movement.h"
#include "world/objects.h"

struct world_state {
    object_tables objects;
    hero_motion motion;
    float direction = 0.0f; // angle to the pointer at the last logic step
    double hero_speed = 8.0;
    maze_source source; // what holding L loads: the maze file unless a grid is lent
};

// Objects, the hero's target and flags, and the readout values at their
// start values. The map is left as it is.
void start_world(world_state &world);

// One logic step with what the player does in it: keys, patrol, carrying,
// aim, move, tile scan, and the maze loaded from `world.source` while L is
// held.
void run_tick(world_state &world, const input_record &input);
