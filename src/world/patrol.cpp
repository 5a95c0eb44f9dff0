// The patrolling monster: back and forth along the top corridor, one pixel a
// step, standing still for the step in which it turns.
#include "world/patrol.h"

namespace {
constexpr int patrol_left_end = 35;
constexpr int patrol_right_end = 395;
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
