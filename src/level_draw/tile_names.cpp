// Names of the bundled tiles.
#include "level_draw/tile_names.h"

namespace {

// Row by row through the image, four tiles a row. Six letters at most: a
// name fits under its tile in the editor's palette.
const char *const names[] = {
    "grass",  "sand",   "water",  "crack",  // 0-3
    "moss",   "flower", "rug",    "planks", // 4-7
    "bricks", "tiles",  "gravel", "puddle", // 8-11
    "bones",  "arrow",  "grate",  "stone",  // 12-15
};

} // namespace

const char *bundled_tile_name(std::int16_t code) {
    return code >= 0 && code < static_cast<int>(sizeof names / sizeof names[0]) ? names[code]
                                                                                : nullptr;
}
