// The patrolling monster.
#pragma once

#include "world/objects.h"

// One patrol step of the monster in slot 1 along the top corridor.
void patrol_monster(object_tables &objects);
