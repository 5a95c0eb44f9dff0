// Small images built in memory for the drawing tests, and a game at the start
// of play drawn with them onto a window-sized canvas.
#pragma once

#include <allegro.h>

#include "allegro_headless.h"
#include "render/frame.h"
#include "render/game.h"
#include "world/game_constants.h"
#include "world/input.h"
#include "world/map.h"
#include "world/objects.h"
#include "world/world.h"

namespace render_fixture {

// Packed for 16-bit colour. No image colour is grey, so the clear (150),
// outline (128) and text (200) greys can come only from their own layers.
inline int mask_colour() {
    return makecol(255, 0, 255);
}
inline int clear_grey() {
    return makecol(150, 150, 150);
}
inline int outline_grey() {
    return makecol(128, 128, 128);
}
inline int text_grey() {
    return makecol(200, 200, 200);
}
inline int hero_body() {
    return makecol(0, 100, 255);
}
inline int hero_nose() {
    return makecol(255, 220, 0);
}
inline int diament_colour() {
    return makecol(0, 230, 120);
}
inline int tile_colour(int code) {
    return makecol(16 * code, 40, 80);
}

// Hero, 40 x 40, facing right: a nose on the right edge and a see-through
// hole in the upper left, so that any turn changes the picture.
constexpr int hole_left = 4, hole_top = 6, hole_right = 15, hole_bottom = 17;

inline BITMAP *make_hero() {
    BITMAP *b = create_bitmap(40, 40);
    clear_to_color(b, hero_body());
    rectfill(b, hole_left, hole_top, hole_right, hole_bottom, mask_colour());
    rectfill(b, 30, 16, 39, 23, hero_nose());
    return b;
}

// A larger hero for telling single turn steps apart: the library draws a
// 40-pixel image turned by one step either side of a quarter turn exactly
// as at the quarter turn itself, an 80-pixel one differently at every step.
inline BITMAP *make_large_hero() {
    BITMAP *b = create_bitmap(80, 80);
    clear_to_color(b, hero_body());
    rectfill(b, 8, 12, 31, 35, mask_colour());
    rectfill(b, 60, 32, 79, 47, hero_nose());
    return b;
}

// Diamond, 30 x 30, solid but for a see-through 6 x 6 top-left corner.
inline BITMAP *make_diament() {
    BITMAP *b = create_bitmap(30, 30);
    clear_to_color(b, diament_colour());
    rectfill(b, 0, 0, 5, 5, mask_colour());
    return b;
}

// Tile set of 4 x 4 cells of 40 pixels: code c is solid tile_colour(c);
// code 5 also has a magenta square at cell pixels 16..23 on both axes.
constexpr int magenta_code = 5;
constexpr int magenta_from = 16, magenta_to = 23;

inline BITMAP *make_tileset() {
    BITMAP *b = create_bitmap(160, 160);
    for (int code = 0; code < 16; code++) {
        const int x = (code % 4) * 40;
        const int y = (code / 4) * 40;
        rectfill(b, x, y, x + 39, y + 39, tile_colour(code));
    }
    const int mx = (magenta_code % 4) * 40;
    const int my = (magenta_code / 4) * 40;
    rectfill(b, mx + magenta_from, my + magenta_from, mx + magenta_to, my + magenta_to,
             mask_colour());
    return b;
}

// The start of play on the built-in map, no key held, the pointer on the
// hero's centre.
struct scene {
    game g;
    BITMAP *canvas;
    pointer_position pointer;

    scene() {
        ensure_allegro_headless();
        restore_initial_map();
        start_world(g.world);
        g.hero_sprite = make_hero();
        g.diament_sprite = make_diament();
        g.tileset = make_tileset();
        g.buffer = canvas = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
        point_at(0, 0);
    }
    ~scene() {
        destroy_bitmap(g.hero_sprite);
        destroy_bitmap(g.diament_sprite);
        destroy_bitmap(g.tileset);
        destroy_bitmap(canvas);
        restore_initial_map();
    }
    scene(const scene &) = delete;
    scene &operator=(const scene &) = delete;

    // The pointer dx, dy pixels from the hero's centre.
    void point_at(int dx, int dy) {
        pointer = {hero.x + HERO_CENTRE_OFFSET + dx, hero.y + HERO_CENTRE_OFFSET + dy};
    }
    // One logic step with no key held and the pointer where it is.
    void step() {
        input_record input;
        input.pointer = pointer;
        run_tick(g.world, input);
    }
    void compose() { compose_frame(g, canvas, pointer); }
    int pixel(int x, int y) const { return getpixel(canvas, x, y); }
};

} // namespace render_fixture
