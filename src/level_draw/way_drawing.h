// The hero's way drawn for the level maker, by the level tool's way picture
// and by the editor alike: over the maze, the hero's path tile by tile (a
// line only inside the tiles the hero passes, never across a wall it does
// not enter), and the walk before the load, which happens in the built-in
// room, on its own in a small drawing of that room.
#pragma once

#include <utility>
#include <vector>

#include "level/replay.h"

struct BITMAP;

// The hero's centre, step by step: where a way is drawn.
using path_points = std::vector<std::pair<int, int>>;

// A way cut where the maze loads: the walk in the built-in room (from the
// start to the step that holds L; empty when the hero does not move there)
// and the walk in the maze (from the load on).
struct way_paths {
    path_points in_room, in_maze;
};
way_paths paths_of(const hero_way &way);

// The colours of a way: a light line on a dark one, so it shows on any tile.
int way_line_colour();
int way_edge_colour();

// The path over a picture of the maze (game pixels, the map at (0, 0)),
// each step's line kept inside the tile the hero's centre is in.
void draw_hero_path(BITMAP *canvas, const path_points &path);

// The size of the built-in room's drawing, its caption included.
constexpr int ROOM_WALK_WIDTH = 200;
constexpr int ROOM_WALK_HEIGHT = 150 + 12;

// The built-in room, a quarter of the game's size, at (x, y) under a
// caption, with the walk in it and the place where L loads the maze ringed.
void draw_room_walk(BITMAP *canvas, BITMAP *tiles, int x, int y, const path_points &walk);
