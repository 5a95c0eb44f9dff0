// Composing a picture of the game and showing it.
#pragma once

#include "render/game.h"
#include "world/input.h"

// The bottom layer of every frame: the grey background, and over it the
// maze drawn from the tile set at the view offsets. The level tool draws its
// pictures of a maze with it too.
void draw_map_layer(const game &g, BITMAP *canvas);

// Draws the whole picture (map, hero, monsters, diamonds, the hero turned
// toward `pointer`, readouts, tile info) onto `canvas`. Changes no game
// state.
void compose_frame(const game &g, BITMAP *canvas, pointer_position pointer);

// The same picture without the readouts and the tile info: the level
// editor's play-test shows the map whole with it.
void compose_scene(const game &g, BITMAP *canvas, pointer_position pointer);

// Composes the frame in the back buffer and copies it to the screen.
void draw_frame(game &g, pointer_position pointer);
