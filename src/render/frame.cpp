// Composing a whole picture of the game, bottom layer first.
#include "render/frame.h"

#include <allegro.h>

#include "render/map_draw.h"
#include "render/readouts.h"
#include "render/turned_sprite.h"
#include "world/game_constants.h"
#include "world/geometry.h"
#include "world/map.h"

namespace {

void draw_sprite_at(BITMAP *canvas, BITMAP *sprite, int x, int y) {
    masked_blit(sprite, canvas, 0, 0, x, y, sprite->w, sprite->h);
}

// The hero's second image, turned toward the pointer in steps of 1/256 of a
// turn. The factor 0.71 (not 256/360) keeps it from ever turning past it.
void draw_turned_hero(const game &g, BITMAP *canvas, pointer_position pointer) {
    const double d = point_direction(hero.x, hero.y, pointer.x, pointer.y, HERO_CENTRE_OFFSET);
    const int n = static_cast<int>(d * 0.71);
    // n in 16.16 fixed point, as itofix(n) would give; itofix shifts left,
    // which is undefined for the negative n of a pointer above the hero.
    const fixed angle = n * 65536;
    draw_turned_sprite(canvas, g.hero_sprite, hero.x, hero.y, angle);
}

} // namespace

void draw_map_layer(const game &g, BITMAP *canvas) {
    clear_to_color(canvas, makecol(150, 150, 150));
    show_map(g.tileset, canvas, g.map_offset_x, g.map_offset_y, MAP_COLUMNS, MAP_ROWS, TILE_SIZE);
}

void compose_scene(const game &g, BITMAP *canvas, pointer_position pointer) {
    const object_tables &objects = g.world.objects;
    draw_map_layer(g, canvas);
    draw_sprite_at(canvas, g.hero_sprite, hero.x, hero.y);
    // Slot by slot, so higher slots lie over lower ones.
    for (int i = 0; i < SLOT_COUNT; i++) {
        if (i < objects.monster_limit)
            draw_sprite_at(canvas, g.hero_sprite, objects.monsters[i]->x, objects.monsters[i]->y);
        if (i < objects.diament_limit)
            draw_sprite_at(canvas, g.diament_sprite, objects.diamonds[i]->x,
                           objects.diamonds[i]->y);
    }
    draw_turned_hero(g, canvas, pointer);
}

void compose_frame(const game &g, BITMAP *canvas, pointer_position pointer) {
    compose_scene(g, canvas, pointer);
    draw_readouts(g, canvas);
    draw_tile_info(g, canvas);
}

void draw_frame(game &g, pointer_position pointer) {
    compose_frame(g, g.buffer, pointer);
    blit(g.buffer, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}
