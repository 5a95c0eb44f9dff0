// Reading a command's maze file and loading its tile set, with the tool's
// message when they cannot be had.
#pragma once

#include <memory>

#include "level/level.h"
#include "level_draw/tiles.h"

// load_maze_text over the game's built-in layout; when the file cannot be
// read, says so on stderr ("labirynt-maze: cannot read 'FILE': why") and
// returns null.
std::unique_ptr<maze_text> load_maze_or_say(const char *path);

// load_tile_set for a command: when the tile set will not load, says so on
// stderr ("labirynt-maze: cannot load the tile set 'PATH': why") and returns
// false. With `beside_is_judged`, a tile set beside the maze that will not
// load is left unsaid and the call returns true with no bitmap: the game would
// load that very file, so `check` reports it as a finding of the maze.
bool load_tile_set_or_say(tile_set &tiles, bool beside_is_judged = false);
