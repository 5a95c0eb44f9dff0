// The reload's source: the maze file, or a grid handed over.
#include "world/maze_source.h"

#include <cstring>

#include "world/map_file.h"

void load_maze(const maze_source &source) {
    if (source.grid == nullptr)
        reload_map();
    else
        std::memcpy(map, *source.grid, sizeof map);
}
