// What the bundled tile set (data/mapa.bmp) draws for each code, in a word a
// maker can tell the tiles apart by. A tile set of the maker's own draws what
// it likes: these names are for the bundled one alone.
#pragma once

#include <cstdint>

// The name of what the bundled tile set draws for a code; nullptr for a code
// it has no tile for.
const char *bundled_tile_name(std::int16_t code);
