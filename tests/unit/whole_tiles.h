// The bundled tile set's facts as plain data, for the tests that check a
// grid without loading an image: every code up to 19 drawn whole.
#pragma once

#include "level/tile_facts.h"

inline tile_facts whole_tiles() {
    tile_facts t;
    t.path = "mapa.bmp";
    t.width = 64;
    t.height = 80;
    t.covers.assign(20, tile_cover::whole);
    t.last_whole = 19;
    return t;
}
