// The picture `render --overlay` draws for the level maker.
#pragma once

#include "level/level.h"

struct BITMAP;

// The maze picture with the marks over it (see overlay_marks.h): the hero's
// start, the diamonds, the patrol's round, floor no play reaches (hatched),
// floor reached only after a walk before the load (dotted), walls the hero
// passes into from the start (crossed; these three only when
// `analysis.explored`; of those walls only the ones that lead somewhere
// unless `all_leaks`) and every cell with a finding (framed), and a legend
// under the map: SCREEN_WIDTH wide, taller than the window by the legend.
BITMAP *draw_marked_maze_picture(const maze_grid &grid, BITMAP *tiles,
                                 const maze_analysis &analysis, bool all_leaks = false);
