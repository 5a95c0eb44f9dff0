// Debug readouts: the nine lines down the left, and the hero's tile outlined
// and described at the top right.
#pragma once

#include "render/game.h"

void draw_readouts(const game &g, BITMAP *canvas);
void draw_tile_info(const game &g, BITMAP *canvas);
