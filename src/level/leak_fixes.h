// Fixes of walls the hero steps into that lead somewhere: the floor (and
// diamonds) reached only through them joined by floor to what the hero
// reaches another way, so that the walls lead nowhere new.
#pragma once

#include <vector>

#include "level/fixes.h"

// A [wall-entered] or [first-walk] warning: walls that lead somewhere.
bool leads_somewhere(const finding &f);

// The changes to try for such a finding of `analysis` (the check of
// `grid`), fewest tiles first: the walls themselves opened where they are
// few, and the openings from what they lead to, each room of it, to floor
// reached another way. Empty for every other finding.
std::vector<tile_fix> leak_candidates(const maze_grid &grid, const maze_analysis &analysis,
                                      const finding &f);
