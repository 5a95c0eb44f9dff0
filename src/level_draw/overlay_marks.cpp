// The level maker's marks: the table of their colours and words, and how
// each is drawn.
#include "level_draw/overlay_marks.h"

#include <allegro.h>

#include <map>
#include <string>

namespace {

// Red, green and blue stay apart here because makecol packs them for the current colour depth,
// which may not be set yet when the table is initialised.
struct mark_look {
    mark what;
    int red, green, blue;
    const char *words;
};

// Rows are found by `what`, not by position, so their order is free except for the first, which
// look_of falls back on.
const mark_look looks[] = {
    {mark::hero_start, 0, 230, 255, "the hero's start"},
    {mark::diamond, 60, 255, 60, "diamond (xN: N on one spot)"},
    {mark::patrol, 255, 150, 0, "the monster's patrol"},
    {mark::unreachable, 255, 40, 40, "floor no play reaches"},
    {mark::after_walking, 170, 90, 255, "floor reached only after a walk before the load"},
    {mark::wall_entered, 255, 0, 200, "a wall the hero passes into"},
    {mark::finding, 255, 235, 0, "a cell with a finding (see check)"},
};

const mark_look &look_of(mark m) {
    for (const mark_look &l : looks)
        if (l.what == m)
            return l;
    // Reached only by a mark without a row in the table: it then shows the hero start's colour and
    // words.
    return looks[0];
}

int swatch_ground() { // under the cell marks in a legend
    return makecol(96, 96, 96);
}

void dots(BITMAP *canvas, int x, int y, int w, int h, int colour) {
    // Squares of 3x3 pixels, 8 apart, every other row shifted by 4. In a box 32 wide the centres
    // lie at 4, 12, 20, 28 in one row and at 8, 16, 24 in the next; the bounds keep the box's
    // outermost pixels free.
    for (int dy = 4; dy < h - 2; dy += 8)
        for (int dx = 4 + (dy / 8 % 2) * 4; dx < w - 2; dx += 8)
            rectfill(canvas, x + dx - 1, y + dy - 1, x + dx + 1, y + dy + 1, colour);
}

void cross(BITMAP *canvas, int x, int y, int w, int h, int colour) {
    // Each diagonal is drawn as five lines side by side: both of its lines coincide at i = 0, then
    // move apart to either side. The ends stay 4 pixels inside the box.
    for (int i = 0; i < 3; i++) {
        line(canvas, x + 4 + i, y + 4, x + w - 5, y + h - 5 - i, colour);
        line(canvas, x + 4, y + 4 + i, x + w - 5 - i, y + h - 5, colour);
        line(canvas, x + w - 5 - i, y + 4, x + 4, y + h - 5 - i, colour);
        line(canvas, x + w - 5, y + 4 + i, x + 4 + i, y + h - 5, colour);
    }
}

void frame(BITMAP *canvas, int x, int y, int w, int h, int colour) {
    // Two nested outlines, starting one pixel in, so that the frames of neighbouring cells don't
    // touch.
    for (int i = 1; i <= 2; i++)
        rect(canvas, x + i, y + i, x + w - 1 - i, y + h - 1 - i, colour);
}

} // namespace

int mark_colour(mark m) {
    const mark_look &l = look_of(m);
    return makecol(l.red, l.green, l.blue);
}

const char *mark_words(mark m) {
    return look_of(m).words;
}

int mark_outline() {
    return makecol(0, 0, 0);
}

void cell_mark(BITMAP *canvas, mark m, int x, int y, int w, int h) {
    const int colour = mark_colour(m);
    switch (m) {
    case mark::unreachable:
        hatch_box(canvas, x, y, w, h, colour);
        return;
    case mark::after_walking:
        dots(canvas, x, y, w, h, colour);
        return;
    case mark::wall_entered:
        cross(canvas, x, y, w, h, colour);
        return;
    case mark::finding:
        frame(canvas, x, y, w, h, colour);
        return;
    case mark::hero_start:
    case mark::diamond:
    case mark::patrol:
        return;
    }
}

void draw_swatch(BITMAP *canvas, mark m, int x, int y, int w, int h) {
    switch (m) {
    case mark::hero_start:
        // A square of side h, centred across the box: for 48x16 it starts 16 pixels in.
        hero_start_mark(canvas, x + (w - h) / 2, y, h, h);
        return;
    case mark::diamond:
        // The 2 leaves room for the outline, which reaches one pixel beyond the half-width.
        diamond_mark(canvas, x + w / 2, y + h / 2, h / 2 - 2);
        return;
    case mark::patrol:
        thick_line(canvas, x + 2, y + h / 2, x + w - 3, y + h / 2, mark_colour(m));
        return;
    case mark::unreachable:
    case mark::after_walking:
    case mark::wall_entered:
    case mark::finding:
        // The ground goes first, since cell marks leave gaps that show what lies beneath.
        rectfill(canvas, x, y, x + w - 1, y + h - 1, swatch_ground());
        cell_mark(canvas, m, x, y, w, h);
        return;
    }
}

void hatch_box(BITMAP *canvas, int x, int y, int w, int h, int colour) {
    // The slanted lines start and end outside the box, so clipping cuts them to it.
    set_clip_rect(canvas, x, y, x + w - 1, y + h - 1);
    // Starting at -h covers the upper left corner, which lines starting inside the bottom edge
    // would miss.
    for (int k = -h; k < w; k += 8) {
        line(canvas, x + k, y + h - 1, x + k + h - 1, y, colour);
        line(canvas, x + k + 1, y + h - 1, x + k + h, y, colour);
    }
    // Clipping is now the whole canvas, not what it was before the call: a caller with a clip
    // rectangle of its own has to set it again.
    set_clip_rect(canvas, 0, 0, canvas->w - 1, canvas->h - 1);
}

void thick_line(BITMAP *canvas, int x1, int y1, int x2, int y2, int colour) {
    // The line is drawn at nine offsets, which also lengthens its ends by a pixel.
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            line(canvas, x1 + dx, y1 + dy, x2 + dx, y2 + dy, colour);
}

void hero_start_mark(BITMAP *canvas, int x, int y, int w, int h) {
    const int colour = mark_colour(mark::hero_start);
    rect(canvas, x, y, x + w - 1, y + h - 1, colour);
    rect(canvas, x + 1, y + 1, x + w - 2, y + h - 2, colour);
    // The dot has a fixed size whatever the box; the larger black disc goes first and remains as a
    // one-pixel ring.
    circlefill(canvas, x + w / 2, y + h / 2, 5, mark_outline());
    circlefill(canvas, x + w / 2, y + h / 2, 4, colour);
}

void diamond_mark(BITMAP *canvas, int cx, int cy, int r) {
    const int outer[] = {cx, cy - r - 1, cx + r + 1, cy, cx, cy + r + 1, cx - r - 1, cy};
    const int inner[] = {cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy};
    // Outline first: the inner diamond covers all but its rim.
    polygon(canvas, 4, outer, mark_outline());
    polygon(canvas, 4, inner, mark_colour(mark::diamond));
}

void diamond_marks(BITMAP *canvas, const std::vector<std::pair<int, int>> &centres) {
    std::map<std::pair<int, int>, int> on_spot;
    for (const auto &centre : centres)
        on_spot[centre]++;
    // The map goes by x, then y, so overlapping marks stack the same way whatever the order of
    // `centres`.
    for (const auto &spot : on_spot) {
        const int cx = spot.first.first, cy = spot.first.second;
        diamond_mark(canvas, cx, cy, 8);
        if (spot.second > 1) {
            const std::string count = "x" + std::to_string(spot.second);
            // The mark with its outline ends at cx + 9, so the count starts just right of it. The
            // black copy, one pixel down and right, goes first as a shadow; -1 leaves the text's
            // background transparent.
            textout_ex(canvas, font, count.c_str(), cx + 11, cy - 3, mark_outline(), -1);
            textout_ex(canvas, font, count.c_str(), cx + 10, cy - 4, mark_colour(mark::diamond),
                       -1);
        }
    }
}
