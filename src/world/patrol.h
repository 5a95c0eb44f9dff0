// The patrolling monster and the diamonds the hero picks up and carries.
#pragma once

#include "world/objects.h"

// One patrol step of the monster in slot 1 along the top corridor.
void patrol_monster(object_tables &objects);

// Every carried diamond takes its place beside the hero.
void carry_diamonds(object_tables &objects);

// Picks up every diamond whose position lies in the given tile's window.
void pick_up_diamonds(object_tables &objects, int column, int row);
