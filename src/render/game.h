// Everything the program holds for the whole run, handed to the main loop,
// the logic step and the frame.
#pragma once

#include "world/world.h"

struct BITMAP;

struct game {
    BITMAP *buffer = nullptr; // back buffer: every frame is composed here
    BITMAP *hero_sprite = nullptr;
    BITMAP *diament_sprite = nullptr;
    BITMAP *tileset = nullptr;
    int map_offset_x = 0; // view offsets, in cells
    int map_offset_y = 0;
    world_state world;
};
