// The map layer of a maze, by the game's own frame code.
#include "level_draw/maze_layer.h"

#include <allegro.h>

#include <algorithm>

#include "render/frame.h"
#include "render/game.h"
#include "world/borrowed_world.h"

void draw_maze_layer(const maze_grid &grid, BITMAP *tiles, BITMAP *canvas) {
    // draw_map_layer takes no grid argument: the maze reaches it through `lent`, which must stay
    // alive until the call returns.
    const map_lent lent(grid);
    game g;
    g.tileset = tiles;
    draw_map_layer(g, canvas);
}

void draw_code_cell(std::int16_t code, BITMAP *tiles, BITMAP *cell) {
    maze_grid one_code;
    // With the code in every cell, whichever one lands on the small bitmap shows it.
    std::fill(&one_code[0][0], &one_code[0][0] + MAP_ROWS * MAP_COLUMNS, code);
    draw_maze_layer(one_code, tiles, cell);
}

// The caller owns the bitmap returned and frees it with destroy_bitmap.
BITMAP *draw_maze_picture(const maze_grid &grid, BITMAP *tiles) {
    BITMAP *picture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (picture != nullptr)
        draw_maze_layer(grid, tiles, picture);
    return picture;
}
