// A command's files, or the tool's word on why not.
#include "maze_tool/command_files.h"

#include <cstdio>

#include "world/map.h"

// Loads a command's maze or tile set and, on failure, prints the reason to stderr, so that callers
// need only test the result and choose their exit status.
std::unique_ptr<maze_text> load_maze_or_say(const char *path) {
    auto maze = std::make_unique<maze_text>();
    if (load_maze_text(path, initial_map, *maze))
        return maze;
    std::fprintf(stderr, "labirynt-maze: cannot read '%s': %s\n", path,
                 unreadable_reason(*maze).c_str());
    return nullptr;
}

bool load_tile_set_or_say(tile_set &tiles, bool beside_is_judged) {
    // Loading is tried first in every case; the flag only decides whether a failure is passed
    // over.
    if (load_tile_set(tiles) || (beside_is_judged && tiles.beside_the_maze))
        return true;
    std::fprintf(stderr, "labirynt-maze: cannot load the tile set '%s': %s\n", tiles.path.c_str(),
                 tiles.why.c_str());
    return false;
}
