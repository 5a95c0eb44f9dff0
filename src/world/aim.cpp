// The angle from the hero to the mouse pointer, for the readouts.
#include "world/aim.h"

#include <allegro.h>

#include "world/geometry.h"
#include "world/objects.h"

void update_direction(float &direction) {
    direction = static_cast<float>(point_direction(hero.x, hero.y, mouse_x, mouse_y, 20));
}
