// The tile set the level tool and the editor draw and judge codes with:
// "mapa.bmp" beside the maze file (the one the game would load from that
// directory), else the one bundled with the game, or one named on the
// command line.
#pragma once

#include <cstdint>
#include <string>

#include "level/level.h"

struct BITMAP;

// The image, and what the check needs to know of it (its path, why it would
// not load, each code's cover), filled in by load_tile_set.
struct tile_set : tile_facts {
    bool beside_the_maze = false; // the game would load this very file
    bool bundled_images = false;  // pixel for pixel the bundled tile set (a copy counts)
    BITMAP *bitmap = nullptr;     // loaded as the game loads it, at its colour depth
};

// Where the tile set for a maze file is: `named` when given, else mapa.bmp in
// the maze file's directory when there is anything by that name, else the
// bundled one.
tile_set find_tile_set(const char *maze_path, const char *named);

// Where one of the game's files for a maze file is, found as the tile set
// is: `file_name` in the maze file's directory when there is anything by
// that name (`beside` says so), else the bundled one.
std::string find_game_file(const char *maze_path, const char *file_name, bool &beside);

// Loads it with the game's own loader and finds out each code's cover; false,
// with the reason in `tiles.why`, when it will not load.
bool load_tile_set(tile_set &tiles);
void release_tile_set(tile_set &tiles);

// How much of a code's tile the game's map drawing puts on the screen.
tile_cover cover_of(BITMAP *tiles, std::int16_t code);

// How many codes the tile set has room for: four to each of its rows that
// holds any of a tile.
int tile_set_room(BITMAP *tiles);

// The highest code whose tile is drawn whole, counting from 0 (-1 for none).
int last_whole_code(BITMAP *tiles);
