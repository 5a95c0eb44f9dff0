// Drawing the way picture.
#include "maze_tool/way_picture.h"

#include <allegro.h>

#include "level_draw/maze_layer.h"
#include "level_draw/way_drawing.h"

namespace {
// Draws the maze on its own bitmap, copies it to the left of a canvas that may be wider, and lays
// the hero's path over the copy, with the room walk to its right.
constexpr int margin = 8;
}

BITMAP *draw_way_picture(const maze_grid &grid, BITMAP *tiles, const hero_way &way) {
    const way_paths paths = paths_of(way);
    const bool room = !paths.in_room.empty();
    const int width = SCREEN_WIDTH + (room ? 2 * margin + ROOM_WALK_WIDTH : 0);
    BITMAP *maze = draw_maze_picture(grid, tiles);
    BITMAP *picture = maze == nullptr ? nullptr : create_bitmap(width, SCREEN_HEIGHT);
    // Either bitmap may have failed, so the maze is freed here only if it was made.
    if (picture == nullptr) {
        if (maze != nullptr)
            destroy_bitmap(maze);
        return nullptr;
    }
    clear_to_color(picture, makecol(36, 36, 40));
    blit(maze, picture, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    destroy_bitmap(maze);
    draw_hero_path(picture, paths.in_maze);
    if (room)
        draw_room_walk(picture, tiles, SCREEN_WIDTH + margin, margin, paths.in_room);
    return picture;
}
