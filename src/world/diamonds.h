// The diamonds the hero picks up and carries.
#pragma once

#include "world/objects.h"

// Every carried diamond takes its place beside the hero.
void carry_diamonds(object_tables &objects);

// Picks up every diamond whose position lies in the given tile's window.
void pick_up_diamonds(object_tables &objects, int column, int row);
