// The marks drawn over a maze for the level maker, by the level tool's
// pictures and by the level editor alike: what each means (its colour and
// its words in a legend) in one table, and one way of drawing each.
#pragma once

#include <utility>
#include <vector>

struct BITMAP;

// Each in a colour of its own that no tile of the bundled set uses.
enum class mark { hero_start, diamond, patrol, unreachable, after_walking, wall_entered, finding };
constexpr mark every_mark[] = {mark::hero_start,  mark::diamond,       mark::patrol,
                               mark::unreachable, mark::after_walking, mark::wall_entered,
                               mark::finding};

int mark_colour(mark m);        // at the current colour depth
const char *mark_words(mark m); // what it means, as a legend says it

// The black that outlines marks, so that they show on any tile.
int mark_outline();

// A cell's mark in the box (x, y, w, h): floor no play reaches hatched,
// floor reached only after a walk dotted, a wall the hero passes into
// crossed, a cell with a finding framed. The other marks are not cell marks:
// nothing is drawn for them.
void cell_mark(BITMAP *canvas, mark m, int x, int y, int w, int h);

// The mark as a legend shows it, in the box (x, y, w, h): a cell mark on a
// grey ground, the others drawn small.
void draw_swatch(BITMAP *canvas, mark m, int x, int y, int w, int h);

// The marks one at a time: a box hatched in `colour`, a line three pixels
// thick, the hero's start, a diamond of half-width `r` centred on (cx, cy).
void hatch_box(BITMAP *canvas, int x, int y, int w, int h, int colour);
void thick_line(BITMAP *canvas, int x1, int y1, int x2, int y2, int colour);
void hero_start_mark(BITMAP *canvas, int x, int y, int w, int h);
void diamond_mark(BITMAP *canvas, int cx, int cy, int r);

// The diamonds at these centres: one mark for those on one spot, with
// their number beside it ("x3").
void diamond_marks(BITMAP *canvas, const std::vector<std::pair<int, int>> &centres);
