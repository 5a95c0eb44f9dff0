// What the check needs to know of a tile set, as plain data: which codes the
// game's map drawing puts on the screen whole, in part or not at all. The
// drawing side finds it out (level_draw/tiles.h, with the game's own
// drawing) where it loads the tile set, on the thread that may call the
// library; the analysis only reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How much of a code's tile the game's map drawing puts on the screen.
enum class tile_cover { whole, part, none };

struct tile_facts {
    std::string path; // the image file
    std::string why;  // why it would not load
    // Known once it has loaded:
    int width = 0, height = 0;      // pixels
    int last_whole = -1;            // the highest code drawn whole counting from 0 (-1: none)
    std::vector<tile_cover> covers; // per code from 0; a code past them has no tile

    tile_cover cover(std::int16_t code) const {
        return code >= 0 && static_cast<std::size_t>(code) < covers.size() ? covers[code]
                                                                           : tile_cover::none;
    }
};
