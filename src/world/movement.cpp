// The hero's tile-to-tile walk.
#include "world/movement.h"

#include "world/diamonds.h"
#include "world/map.h"

void read_movement_keys(hero_motion &motion, const input_record &input) {
    if (input.up)
        motion.move_up = true;
    if (input.down)
        motion.move_down = true;
    if (input.left)
        motion.move_left = true;
    if (input.right)
        motion.move_right = true;
}

void move_hero(const hero_motion &motion) {
    if (motion.move_down && hero.y < motion.doc_y)
        hero.y++;
    if (motion.move_up && hero.y > motion.doc_y)
        hero.y--;
    if (motion.move_left && hero.x > motion.doc_x)
        hero.x--;
    if (motion.move_right && hero.x < motion.doc_x)
        hero.x++;
}

int stop_point(int tile) {
    return tile * TILE_SIZE - 5;
}

namespace {
// Targets from one tile whose window holds the hero. The keys held now set a
// target, not the sticky flags.
void aim_from_tile(hero_motion &motion, const input_record &input, int column, int row) {
    if (!is_wall(map_cell(column, row - 1)) && input.up)
        motion.doc_y = stop_point(row - 1);
    if (!is_wall(map_cell(column, row + 1)) && input.down)
        motion.doc_y = stop_point(row + 1);
    if (!is_wall(map_cell(column - 1, row)) && input.left)
        motion.doc_x = stop_point(column - 1);
    if (!is_wall(map_cell(column + 1, row)) && input.right)
        motion.doc_x = stop_point(column + 1);
}
} // namespace

void scan_hero_tiles(hero_motion &motion, object_tables &objects, const input_record &input) {
    // On a shared edge the tile later in scan order sets the target last.
    for_each_tile_holding(hero.x, hero.y, [&](int column, int row) {
        aim_from_tile(motion, input, column, row);
        pick_up_diamonds(objects, column, row);
    });
}

void aim_hero(hero_motion &motion, const input_record &input) {
    for_each_tile_holding(hero.x, hero.y,
                          [&](int column, int row) { aim_from_tile(motion, input, column, row); });
}

void step_hero(hero_motion &motion, const input_record &input) {
    read_movement_keys(motion, input);
    move_hero(motion);
    aim_hero(motion, input);
}
