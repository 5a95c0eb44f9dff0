// The angle from the hero to the mouse pointer, kept once per logic step for
// the readouts.
#pragma once

#include "world/input.h"

// Stores in `direction` the angle from the hero's centre to the pointer.
void update_direction(float &direction, pointer_position pointer);
