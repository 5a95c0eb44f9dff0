// The bundled maze's text and its tile set, as the level tool reads them.
#pragma once

#include <string>

#include "bench_data.h"
#include "level/level.h"
#include "level_draw/tiles.h"
#include "world/map.h"

// False when either cannot be read; the tile set is then not loaded.
inline bool load_bundled_maze(maze_text &maze, tile_set &tiles) {
    const std::string path = data_path(MAZE_FILE);
    tiles = find_tile_set(path.c_str(), nullptr);
    return load_maze_text(path.c_str(), initial_map, maze) && load_tile_set(tiles);
}
