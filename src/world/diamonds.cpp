// The diamonds the hero picks up and carries: a diamond whose position
// shares a tile window with the hero is picked up, and from the next step on
// it rides beside the hero.
#include "world/diamonds.h"

#include "world/map.h"

namespace {
constexpr int carry_offset_x = 5;
constexpr int carry_offset_y = -15;
} // namespace

void carry_diamonds(object_tables &objects) {
    for (int i = 0; i < objects.diament_limit; i++) {
        diament &d = *objects.diamonds[i];
        if (d.carried) {
            d.x = hero.x + carry_offset_x;
            d.y = hero.y + carry_offset_y;
        }
    }
}

void pick_up_diamonds(object_tables &objects, int column, int row) {
    for (int i = 0; i < objects.diament_limit; i++) {
        diament &d = *objects.diamonds[i];
        if (in_tile_window(d.x, d.y, column, row))
            d.zbierz();
    }
}
