// Pictures of a maze for `render`: the map layer exactly as the game draws
// it, and the same with marks for the level maker and a legend under it.
#pragma once

#include "maze_tool/check.h"

struct BITMAP;

// The map layer for this grid onto `canvas` (or a part of a picture), by the
// game's own frame code: what the game's window shows under everything else.
void draw_maze_layer(const maze_grid &grid, BITMAP *tiles, BITMAP *canvas);

// The bottom layer of the game's frame for this grid, drawn by the game's
// own frame code from `tiles`: the whole window, SCREEN_WIDTH x
// SCREEN_HEIGHT. nullptr when there is no memory for it.
BITMAP *draw_maze_picture(const maze_grid &grid, BITMAP *tiles);

// What --overlay marks, each in a colour of its own that no tile of the
// bundled set uses.
enum class mark { hero_start, diamond, patrol, unreachable, after_walking, wall_entered, finding };
constexpr mark every_mark[] = {mark::hero_start,  mark::diamond,       mark::patrol,
                               mark::unreachable, mark::after_walking, mark::wall_entered,
                               mark::finding};
int mark_colour(mark m); // at the current colour depth

// The marks one at a time, for the editor's overlay too: a box hatched in
// `colour`, a line three pixels thick, the hero's start, a diamond of
// half-width `r` centred on (cx, cy).
void hatch_box(BITMAP *canvas, int x, int y, int w, int h, int colour);
void thick_line(BITMAP *canvas, int x1, int y1, int x2, int y2, int colour);
void hero_start_mark(BITMAP *canvas, int x, int y, int w, int h);
void diamond_mark(BITMAP *canvas, int cx, int cy, int r);

// The maze picture with the marks over it: the hero's start, the diamonds,
// the patrol's round, floor no play reaches (hatched), floor reached only
// after a walk before the load (dotted), walls the hero passes into from the
// start (crossed; these three only when `analysis.explored`) and every cell
// with a finding (framed), and a legend
// under the map: SCREEN_WIDTH wide, taller than the window by the legend.
BITMAP *draw_marked_maze_picture(const maze_grid &grid, BITMAP *tiles,
                                 const maze_analysis &analysis);
