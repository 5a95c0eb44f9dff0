// Setting up the hero, the monsters and the diamonds.
#include "world/objects.h"

thread_local hero_record hero;

void create_objects(object_tables &objects) {
    hero = {395, 115, 40, 40};
    objects.monster_limit = 4;
    objects.diament_limit = 4;
    objects.monster_count = 0;
    objects.diament_count = 0;
    for (int i = 0; i < SLOT_COUNT; i++) {
        if (i < objects.monster_limit) {
            objects.monsters[i].emplace(i, 35, 35, 40, 40, 1, 395, 35);
            objects.monster_count++;
        }
        if (i < objects.diament_limit) {
            objects.diamonds[i].emplace(i, 35, 35, 40, 40, false, false);
            objects.diament_count++;
        }
    }
    objects.diamonds[1]->x = 395; // the one diamond up the top corridor
}
