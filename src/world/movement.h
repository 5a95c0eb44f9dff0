// The hero's tile-to-tile walk: movement flags, target and the tile scan.
#pragma once

#include "world/input.h"
#include "world/objects.h"

struct hero_motion {
    // The hero's target position: the point it walks toward, x and y.
    int doc_x = 120;
    int doc_y = 120;
    bool move_up = false; // sticky: set by the first press, never cleared
    bool move_down = false;
    bool move_left = false;
    bool move_right = false;
};

// Stop point of a tile, on either axis: its origin less 5 pixels, where the
// hero comes to rest.
int stop_point(int tile);

// Held W, S, A and D set their movement flags.
void read_movement_keys(hero_motion &motion, const input_record &input);

// One pixel toward the target on each axis whose flag allows it.
void move_hero(const hero_motion &motion);

// For every tile whose window holds the hero: new targets from the open
// neighbours and the keys held now, then the diamond pickup for that tile.
void scan_hero_tiles(hero_motion &motion, object_tables &objects, const input_record &input);

// The targets alone from the same scan: what scan_hero_tiles does to the
// motion, without the pickup.
void aim_hero(hero_motion &motion, const input_record &input);

// What a logic step does to the hero and its motion: the movement flags, the
// move, the new targets, in the step's order. The actions run_tick runs
// between and after them (patrol, carrying, the angle to the pointer, the
// pickup, the reload) neither read nor change the hero or its motion, so this
// is the hero's whole part of a step; the level tool explores mazes with it.
void step_hero(hero_motion &motion, const input_record &input);
