// The angle from the hero to the mouse pointer, for the readouts.
#include "world/aim.h"

#include "world/game_constants.h"
#include "world/geometry.h"
#include "world/objects.h"

void update_direction(float &direction, pointer_position pointer) {
    direction = static_cast<float>(
        point_direction(hero.x, hero.y, pointer.x, pointer.y, HERO_CENTRE_OFFSET));
}
