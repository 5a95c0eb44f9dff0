// The patrolling monster, and the diamonds the hero carries.
#include "world/patrol.h"

#include "world/map.h"

namespace {
constexpr int patrol_left_end = 35;
constexpr int patrol_right_end = 395;
constexpr int carry_offset_x = 5;
constexpr int carry_offset_y = -15;
} // namespace

void patrol_monster(object_tables &objects) {
    monster &m = *objects.monsters[1];
    if (m.patrol_state == 1 && m.x < m.patrol_target_x) {
        m.x++;
    } else if (m.patrol_state == 1 && m.x == m.patrol_target_x) {
        m.patrol_state = 2; // turning costs a step: the monster stands still
        m.patrol_target_x = patrol_left_end;
    } else if (m.patrol_state == 2 && m.x > m.patrol_target_x) {
        m.x--;
    } else if (m.patrol_state == 2 && m.x == patrol_left_end) {
        m.patrol_state = 1;
        m.patrol_target_x = patrol_right_end;
    }
}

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
