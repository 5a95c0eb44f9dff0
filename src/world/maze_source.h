// Where the maze comes from when the player holds L. The game reads its
// maze file, "liczby.txt" in the working directory, as map_file.h says; a
// program that runs the game's rules on a maze of its own (the level
// editor's play-test) hands over that grid instead, which is what the game
// would read from the file once the grid is saved.
#pragma once

#include "world/maze_reader.h"

struct maze_source {
    const maze_grid *grid = nullptr; // nullptr: the maze file
};

// Loads the source's maze into this thread's `map`. The maze file is read as
// reload_map reads it: cells it does not set, and a file that is not read,
// leave the map as it was.
void load_maze(const maze_source &source);
