// Debug readouts drawn over the picture.
#include "render/readouts.h"

#include <allegro.h>

#include "world/game_constants.h"
#include "world/map.h"

namespace {

// makecol packs the colour for the colour depth in force at the time, so it is worked out on each
// call and not kept in a constant set before the depth is.
int text_colour() {
    return makecol(200, 200, 200);
}

} // namespace

void draw_readouts(const game &g, BITMAP *canvas) {
    const world_state &w = g.world;
    const object_tables &o = w.objects;
    const int x = READOUT_LEFT_X;
    textprintf_ex(canvas, font, x, readout_line_y(0), text_colour(), -1, "hero x = %d", hero.x);
    textprintf_ex(canvas, font, x, readout_line_y(1), text_colour(), -1, "hero y = %d", hero.y);
    textprintf_ex(canvas, font, x, readout_line_y(2), text_colour(), -1, "Direction = %f",
                  static_cast<double>(w.direction));
    textprintf_ex(canvas, font, x, readout_line_y(3), text_colour(), -1, "Mouse dir = %f",
                  static_cast<double>(w.direction));
    // Dividing by 4.0 keeps the fraction: a hero_speed of 6 shows as 1.500000.
    textprintf_ex(canvas, font, x, readout_line_y(4), text_colour(), -1, "Speed = %f",
                  w.hero_speed / 4.0);
    textprintf_ex(canvas, font, x, readout_line_y(5), text_colour(), -1, "doc pos x = %d",
                  w.motion.doc_x);
    textprintf_ex(canvas, font, x, readout_line_y(6), text_colour(), -1, "doc pos y = %d",
                  w.motion.doc_y);
    // Line 7 stays empty.
    textprintf_ex(canvas, font, x, readout_line_y(8), text_colour(), -1, "monster number = %d / %d",
                  o.monster_count, o.monster_limit);
    textprintf_ex(canvas, font, x, readout_line_y(9), text_colour(), -1, "diament number = %d / %d",
                  o.diament_count, o.diament_limit);
}

void draw_tile_info(const game &g, BITMAP *canvas) {
    const int x = READOUT_RIGHT_X;
    // On a shared edge the later tiles' lines fall over the earlier ones.
    for_each_tile_holding(hero.x, hero.y, [&](int c, int r) {
        // Column and row become canvas pixels: c = 3, r = 2 puts the top left at (120, 80).
        const int left = c * TILE_SIZE;
        const int top = r * TILE_SIZE;
        // rect draws both corners it is given, so the outline spans 41 pixels and its right and
        // bottom sides lie on the neighbouring tiles' first pixels.
        rect(canvas, left, top, left + TILE_SIZE, top + TILE_SIZE, makecol(128, 128, 128));
        textprintf_ex(canvas, font, x, readout_line_y(0), text_colour(), -1, "kafel = %d x %d",
                      g.map_offset_x + c, g.map_offset_y + r);
        textprintf_ex(canvas, font, x, readout_line_y(1), text_colour(), -1, "kafel = %d x %d",
                      left, top);
        // The grid is indexed row first, and the code comes from the calling thread's own map.
        textprintf_ex(canvas, font, x, readout_line_y(2), text_colour(), -1, "kafel = %d",
                      static_cast<int>(map[r][c]));
    });
}
