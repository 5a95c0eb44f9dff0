// Draws the game's pictures with Allegro's own primitives and writes them as
// BMP files into the directory named on the command line:
//   ludek.bmp   the hero (also every monster), 40 x 40, facing right
//   diament.bmp a diamond, 24 x 20
//   mapa.bmp    the tile set, sixteen 40 x 40 tiles, four to a row
// Every run gives the same files: all texture comes from a fixed integer hash,
// never from a clock or the C library's rand().
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "world/game_constants.h"

namespace {

const double TAU = 6.283185307179586;

struct Rgb {
    int r, g, b;
};

// Masked sprites leave out exactly this colour.
const Rgb SEE_THROUGH{255, 0, 255};

int clamp_channel(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

Rgb shade(Rgb c, int d) {
    return {clamp_channel(c.r + d), clamp_channel(c.g + d), clamp_channel(c.b + d)};
}

int col(Rgb c) {
    return makecol(c.r, c.g, c.b);
}

// ---------------------------------------------------------------------------
// Deterministic noise

unsigned hash(int x, int y, unsigned seed) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Per-pixel grain in -amp..amp.
int jitter(int x, int y, unsigned seed, int amp) {
    return int(hash(x, y, seed) % unsigned(2 * amp + 1)) - amp;
}

// Soft blotches in 0..255. The lattice wraps every tile, so a floor laid
// next to itself joins without a seam.
int soft_noise(int x, int y, int cell, unsigned seed) {
    const int n = TILE_SIZE / cell;
    const int ix = x / cell, iy = y / cell;
    const double fx = double(x % cell) / cell, fy = double(y % cell) / cell;
    auto at = [&](int i, int j) { return double(hash(i % n, j % n, seed) & 255u); };
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return int(top + (bottom - top) * sy);
}

// A tiny fixed-seed generator for placing pebbles, blades and petals.
struct Dice {
    unsigned state;
};

int roll(Dice &d, int lo, int hi) {
    d.state = d.state * 1664525u + 1013904223u;
    return lo + int((d.state >> 8) % unsigned(hi - lo + 1));
}

// ---------------------------------------------------------------------------
// Shared drawing helpers

void fill_grain(BITMAP *t, Rgb base, int amp, unsigned seed) {
    for (int y = 0; y < t->h; ++y)
        for (int x = 0; x < t->w; ++x)
            putpixel(t, x, y, col(shade(base, jitter(x, y, seed, amp))));
}

// A one-pixel dark rim makes small shapes read against any floor.
void outlined_ellipse(BITMAP *b, int x, int y, int rx, int ry, Rgb fill, Rgb rim) {
    ellipsefill(b, x, y, rx + 1, ry + 1, col(rim));
    ellipsefill(b, x, y, rx, ry, col(fill));
}

void thick_line(BITMAP *b, int x0, int y0, int x1, int y1, int r, Rgb c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i)
        circlefill(b, x0 + (x1 - x0) * i / std::max(steps, 1),
                   y0 + (y1 - y0) * i / std::max(steps, 1), r, col(c));
}

// ---------------------------------------------------------------------------
// Floors and decorations. Each painter fills one 40 x 40 cell. Floors stay dark
// to mid-toned so the light grey debug text stays readable over them.

const Rgb STONE{74, 68, 62};

// One flagstone per tile, so the grid the hero steps along shows on the floor.
void draw_slab(BITMAP *t, unsigned seed) {
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x) {
            const int d = jitter(x, y, seed, 4) + (soft_noise(x, y, 20, seed) - 128) / 20;
            putpixel(t, x, y, col(shade(STONE, d)));
        }
    // Joint on the top and left edge, worn bevel inside it, shadow opposite.
    hline(t, 0, 0, TILE_SIZE - 1, col({44, 40, 38}));
    vline(t, 0, 0, TILE_SIZE - 1, col({44, 40, 38}));
    hline(t, 1, 1, TILE_SIZE - 2, col(shade(STONE, 14)));
    vline(t, 1, 1, TILE_SIZE - 2, col(shade(STONE, 14)));
    hline(t, 1, TILE_SIZE - 1, TILE_SIZE - 1, col(shade(STONE, -16)));
    vline(t, TILE_SIZE - 1, 1, TILE_SIZE - 1, col(shade(STONE, -16)));
}

void draw_plain_floor(BITMAP *t) {
    draw_slab(t, 15);
}

void draw_grass_base(BITMAP *t, unsigned seed) {
    const Rgb grass{54, 96, 40};
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x) {
            const int d = jitter(x, y, seed, 6) + (soft_noise(x, y, 10, seed) - 128) / 12;
            putpixel(t, x, y, col(shade(grass, d)));
        }
    // Short blades, some catching the light, some in shadow.
    Dice dice{seed};
    for (int i = 0; i < 150; ++i) {
        const int x = roll(dice, 0, TILE_SIZE - 1), y = roll(dice, 0, TILE_SIZE - 1);
        const int len = roll(dice, 2, 4), lean = roll(dice, -1, 1);
        const Rgb c = roll(dice, 0, 2) ? Rgb{84, 136, 56} : Rgb{34, 68, 28};
        line(t, x, y, x + lean, y - len, col(c));
    }
}

void draw_grass(BITMAP *t) {
    draw_grass_base(t, 0);
}

void draw_sand(BITMAP *t) {
    const Rgb sand{150, 122, 80};
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x) {
            // Wind ripples; whole periods per tile so sand joins sand seamlessly.
            const double phase =
                TAU * (x + 3 * y) / TILE_SIZE + 0.8 * std::sin(TAU * 2 * x / TILE_SIZE);
            const double w = std::sin(phase * 2);
            int d = jitter(x, y, 1, 7);
            if (w > 0.75)
                d -= 16;
            else if (w < -0.8)
                d += 9;
            putpixel(t, x, y, col(shade(sand, d)));
        }
    Dice dice{1};
    for (int i = 0; i < 12; ++i) { // dark grains; x rolled before y on every compiler
        const int x = roll(dice, 0, TILE_SIZE - 1), y = roll(dice, 0, TILE_SIZE - 1);
        putpixel(t, x, y, col({96, 78, 54}));
    }
}

// Shallow water over the floor: wading, not swimming.
void draw_water(BITMAP *t) {
    const Rgb deep{30, 64, 104}, crest{72, 124, 170};
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x) {
            const double w =
                std::sin(TAU * 3 * y / TILE_SIZE + 1.3 * std::sin(TAU * 2 * x / TILE_SIZE));
            Rgb c = shade(deep, int(w * 8) + jitter(x, y, 2, 3));
            if (w > 0.93)
                c = crest;
            else if (w < -0.9)
                c = shade(deep, -12);
            putpixel(t, x, y, col(c));
        }
    const int glints[][2] = {{7, 5}, {29, 12}, {15, 25}, {33, 33}};
    for (const auto &g : glints) {
        putpixel(t, g[0], g[1], col({176, 214, 240}));
        putpixel(t, g[0] + 1, g[1], col({120, 170, 214}));
    }
}

// A crack is a dark line with a lit lip below-right, which gives it depth.
void crack(BITMAP *t, const int (*pts)[2], int n) {
    for (int i = 0; i + 1 < n; ++i)
        line(t, pts[i][0] + 1, pts[i][1] + 1, pts[i + 1][0] + 1, pts[i + 1][1] + 1,
             col(shade(STONE, 18)));
    for (int i = 0; i + 1 < n; ++i)
        line(t, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], col({30, 27, 25}));
}

void draw_cracked_floor(BITMAP *t) {
    draw_slab(t, 3);
    const int main_crack[][2] = {{3, 8},   {11, 14}, {17, 13}, {22, 20},
                                 {21, 27}, {28, 32}, {37, 36}};
    const int branch_up[][2] = {{17, 13}, {20, 7}, {26, 3}};
    const int branch_right[][2] = {{22, 20}, {29, 19}, {34, 14}};
    const int branch_down[][2] = {{21, 27}, {15, 33}, {14, 37}};
    crack(t, main_crack, 7);
    crack(t, branch_up, 3);
    crack(t, branch_right, 3);
    crack(t, branch_down, 3);
    // A loose chip where the cracks meet.
    triangle(t, 19, 19, 23, 17, 22, 22, col(shade(STONE, -22)));
}

// Moss grows in clumps on the stone, with a dark damp rim round each one.
void draw_moss(BITMAP *t) {
    draw_slab(t, 4);
    const Rgb moss{60, 100, 42};
    const int clumps[][3] = {{11, 10, 7}, {27, 14, 5}, {17, 27, 8}, {32, 31, 4}, {6, 33, 3}};
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x) {
            double edge = 99; // distance outside the nearest clump's ragged edge
            for (const auto &c : clumps) {
                const double d = std::hypot(x - c[0], y - c[1]) - c[2] - jitter(x, y, 44, 2);
                edge = std::min(edge, d);
            }
            if (edge < 0)
                putpixel(
                    t, x, y,
                    col(shade(moss, (soft_noise(x, y, 5, 45) - 128) / 6 + jitter(x, y, 46, 7))));
            else if (edge < 1.2)
                putpixel(t, x, y, col({46, 62, 36}));
        }
}

void draw_flowers(BITMAP *t) {
    draw_grass_base(t, 5);
    struct Flower {
        int x, y;
        Rgb petal;
    };
    const Flower flowers[] = {
        {8, 8, {236, 234, 218}},   {27, 6, {238, 196, 60}},   {18, 19, {222, 104, 146}},
        {33, 22, {124, 160, 232}}, {7, 29, {238, 196, 60}},   {24, 33, {236, 234, 218}},
        {12, 35, {222, 104, 146}}, {34, 34, {236, 234, 218}},
    };
    for (const Flower &f : flowers) {
        line(t, f.x - 3, f.y + 2, f.x - 1, f.y, col({40, 84, 32})); // leaf
        for (int p = 0; p < 5; ++p) {
            const double a = TAU * p / 5 - TAU / 4;
            circlefill(t, f.x + int(std::lround(2.2 * std::cos(a))),
                       f.y + int(std::lround(2.2 * std::sin(a))), 1, col(f.petal));
        }
        putpixel(t, f.x, f.y, col({250, 214, 70}));
    }
}

void draw_rug(BITMAP *t) {
    const Rgb red{122, 30, 34}, gold{180, 138, 52}, navy{36, 42, 88}, edge{62, 16, 20};
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x) // woven rows
            putpixel(t, x, y, col(shade(red, (y % 2 ? -5 : 2) + jitter(x, y, 6, 3))));
    rect(t, 0, 0, TILE_SIZE - 1, TILE_SIZE - 1, col(edge));
    rect(t, 3, 3, TILE_SIZE - 4, TILE_SIZE - 4, col(gold));
    rect(t, 5, 5, TILE_SIZE - 6, TILE_SIZE - 6, col(gold));
    for (int i = 7; i < TILE_SIZE - 7; i += 4) { // stitched border between the gold bands
        putpixel(t, i, 4, col(navy));
        putpixel(t, i, TILE_SIZE - 5, col(navy));
        putpixel(t, 4, i, col(navy));
        putpixel(t, TILE_SIZE - 5, i, col(navy));
    }
    // Medallion: a gold-edged navy lozenge with a red heart and a gold centre.
    const int big[] = {20, 8, 32, 20, 20, 32, 8, 20};
    const int rim[] = {20, 9, 31, 20, 20, 31, 9, 20};
    const int small[] = {20, 14, 26, 20, 20, 26, 14, 20};
    polygon(t, 4, big, col(gold));
    polygon(t, 4, rim, col(navy));
    polygon(t, 4, small, col(red));
    circlefill(t, 20, 20, 1, col(gold));
    const int corners[][2] = {{9, 9}, {30, 9}, {9, 30}, {30, 30}};
    for (const auto &c : corners)
        circlefill(t, c[0], c[1], 1, col(gold));
}

void draw_planks(BITMAP *t) {
    const int seams[4] = {13, 31, 5, 23}; // where each board ends
    for (int y = 0; y < TILE_SIZE; ++y) {
        const int board = y / 10;
        const Rgb wood = shade({112, 72, 40}, int(hash(board, 0, 7) % 17) - 8);
        for (int x = 0; x < TILE_SIZE; ++x) {
            const double grain = std::sin(TAU * 2 * x / TILE_SIZE + board * 1.7 +
                                          2.0 * std::sin(TAU * (y + board * 3) / 10.0));
            putpixel(t, x, y, col(shade(wood, int(grain * 7) + jitter(x, y, 7, 4))));
        }
    }
    for (int board = 0; board < 4; ++board) {
        const int y0 = board * 10, s = seams[board];
        hline(t, 0, y0, TILE_SIZE - 1, col({52, 32, 18}));
        hline(t, 0, y0 + 1, TILE_SIZE - 1, col({138, 96, 58}));
        vline(t, s, y0, y0 + 9, col({52, 32, 18}));
        // Nails on both sides of the joint.
        putpixel(t, s - 3, y0 + 5, col({36, 30, 28}));
        putpixel(t, s + 3, y0 + 5, col({36, 30, 28}));
        putpixel(t, s - 3, y0 + 4, col({150, 140, 128}));
        putpixel(t, s + 3, y0 + 4, col({150, 140, 128}));
    }
}

// The wall: cool grey stone blocks in running bond, lit from the top left, so
// it stands apart from every warm-toned floor.
void draw_wall(BITMAP *t) {
    const Rgb mortar{30, 28, 36}, face{88, 86, 104};
    rectfill(t, 0, 0, TILE_SIZE - 1, TILE_SIZE - 1, col(mortar));
    for (int row = 0; row < 4; ++row) {
        const int y0 = row * 10, offset = row % 2 ? 10 : 0;
        for (int bx = -20; bx < TILE_SIZE; bx += 20) {
            const int x0 = bx + offset;
            // Tone and pit by position modulo the tile, so a block cut by the
            // tile edge looks the same on both sides of it.
            const int key = (x0 + TILE_SIZE) % TILE_SIZE;
            const Rgb block = shade(face, int(hash(key, row, 8) % 21) - 10);
            for (int y = y0 + 1; y <= y0 + 9; ++y)
                for (int x = x0 + 1; x <= x0 + 19; ++x)
                    putpixel(t, x, y, col(shade(block, jitter(x, y, 8, 5))));
            hline(t, x0 + 1, y0 + 1, x0 + 19, col(shade(block, 30)));
            vline(t, x0 + 1, y0 + 1, y0 + 9, col(shade(block, 22)));
            hline(t, x0 + 2, y0 + 9, x0 + 19, col(shade(block, -30)));
            vline(t, x0 + 19, y0 + 2, y0 + 9, col(shade(block, -24)));
            // A pit in the stone.
            const unsigned h = hash(key, row, 80);
            putpixel(t, x0 + 4 + int(h % 12), y0 + 3 + int((h >> 8) % 5), col(shade(block, -28)));
        }
    }
}

void draw_checker_tiles(BITMAP *t) {
    const Rgb terracotta{146, 76, 50}, slate{58, 64, 76}, grout{34, 32, 30};
    rectfill(t, 0, 0, TILE_SIZE - 1, TILE_SIZE - 1, col(grout));
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const Rgb face = (i + j) % 2 ? slate : terracotta;
            const int x0 = i * 10 + 1, y0 = j * 10 + 1;
            for (int y = y0; y < y0 + 9; ++y)
                for (int x = x0; x < x0 + 9; ++x)
                    putpixel(t, x, y, col(shade(face, jitter(x, y, 9, 3))));
            hline(t, x0, y0, x0 + 8, col(shade(face, 22)));
            vline(t, x0 + 8, y0 + 1, y0 + 8, col(shade(face, -18)));
            hline(t, x0 + 1, y0 + 8, x0 + 8, col(shade(face, -18)));
            putpixel(t, x0 + 2, y0 + 2, col(shade(face, 40))); // glaze glint
        }
}

void draw_gravel(BITMAP *t) {
    fill_grain(t, {60, 54, 48}, 6, 10);
    Dice dice{10};
    for (int i = 0; i < 110; ++i) {
        const int x = roll(dice, 0, TILE_SIZE - 1), y = roll(dice, 0, TILE_SIZE - 1);
        const int r = roll(dice, 1, 2);
        const Rgb tones[] = {{112, 106, 98}, {128, 114, 92}, {92, 90, 88}, {140, 126, 104}};
        const Rgb c = tones[roll(dice, 0, 3)];
        // At radius 1 a circle is a plus sign, so the small ones are squares.
        if (r == 1) {
            rectfill(t, x + 1, y + 1, x + 2, y + 2, col({40, 36, 32})); // shadow
            rectfill(t, x, y, x + 1, y + 1, col(c));
        } else {
            circlefill(t, x + 1, y + 1, r, col({40, 36, 32}));
            circlefill(t, x, y, r, col(c));
        }
        putpixel(t, x, y, col(shade(c, 28)));
    }
}

void draw_puddle(BITMAP *t) {
    draw_slab(t, 11);
    const int blobs[][4] = {{20, 21, 13, 9}, {11, 17, 7, 6}, {28, 26, 8, 6}};
    for (const auto &b : blobs) // wet, darkened stone around the water
        ellipsefill(t, b[0], b[1], b[2] + 2, b[3] + 2, col(shade(STONE, -22)));
    for (const auto &b : blobs)
        ellipsefill(t, b[0], b[1], b[2], b[3], col({40, 58, 80}));
    // The sky caught along the far edge.
    hline(t, 10, 14, 16, col({96, 128, 156}));
    hline(t, 17, 15, 24, col({70, 98, 128}));
}

void bone(BITMAP *t, int x0, int y0, int x1, int y1, Rgb c) {
    thick_line(t, x0 + 1, y0 + 1, x1 + 1, y1 + 1, 1, {40, 32, 24}); // shadow
    thick_line(t, x0, y0, x1, y1, 1, c);
    const int across = (y1 - y0) > 0 ? 1 : -1; // knobs sit across the shaft
    circlefill(t, x0 - 1, y0 + across, 2, col(c));
    circlefill(t, x0 + 1, y0 - across, 2, col(c));
    circlefill(t, x1 - 1, y1 + across, 2, col(c));
    circlefill(t, x1 + 1, y1 - across, 2, col(c));
}

void draw_bones(BITMAP *t) {
    const Rgb dirt{72, 60, 46}, ivory{212, 200, 170};
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x)
            putpixel(t, x, y,
                     col(shade(dirt, jitter(x, y, 12, 6) + (soft_noise(x, y, 10, 12) - 128) / 16)));
    // Skull: cranium, jaw, eye sockets, nose, teeth.
    circlefill(t, 13, 14, 8, col({40, 32, 24}));
    circlefill(t, 12, 13, 7, col(ivory));
    rectfill(t, 8, 17, 16, 22, col(ivory));
    circlefill(t, 9, 14, 2, col({34, 26, 22}));
    circlefill(t, 15, 14, 2, col({34, 26, 22}));
    putpixel(t, 12, 17, col({34, 26, 22}));
    putpixel(t, 12, 18, col({34, 26, 22}));
    for (int x = 9; x <= 15; x += 2)
        vline(t, x, 20, 22, col({110, 98, 80}));
    circlefill(t, 10, 10, 1, col(shade(ivory, 24)));
    // Crossed long bones.
    bone(t, 21, 25, 35, 35, ivory);
    bone(t, 35, 24, 22, 35, shade(ivory, -14));
    // A stray rib-bone.
    line(t, 27, 6, 34, 11, col(ivory));
    line(t, 27, 7, 34, 12, col({120, 106, 84}));
}

// A painted arrow pointing right, worn by boots.
void draw_arrow(BITMAP *t) {
    draw_slab(t, 13);
    BITMAP *paint = create_bitmap(TILE_SIZE, TILE_SIZE);
    if (!paint)
        return;
    clear_to_color(paint, 0);
    rectfill(paint, 6, 17, 22, 23, 1);
    const int head[] = {21, 9, 34, 20, 21, 31};
    polygon(paint, 3, head, 1);
    const Rgb yellow{196, 160, 44};
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x) {
            if (getpixel(paint, x, y) == 0)
                continue;
            const int wear = int(hash(x, y, 130) % 100);
            if (wear < 10)
                continue; // flaked off: stone shows through
            putpixel(t, x, y, col(shade(yellow, wear < 30 ? -40 : jitter(x, y, 131, 8))));
        }
    destroy_bitmap(paint);
}

// An iron grate over a dark drain.
void draw_grate(BITMAP *t) {
    const Rgb iron{80, 82, 90}, rust{112, 62, 34};
    rectfill(t, 0, 0, TILE_SIZE - 1, TILE_SIZE - 1, col({18, 18, 22}));
    // Frame with a bevel.
    for (int i = 0; i < 4; ++i)
        rect(t, i, i, TILE_SIZE - 1 - i, TILE_SIZE - 1 - i,
             col(shade(iron, i == 0 ? 24 : (i == 3 ? -26 : 0))));
    // Bars: lit left edge, shaded right edge.
    for (int x = 7; x < TILE_SIZE - 6; x += 7) {
        rectfill(t, x, 4, x + 2, TILE_SIZE - 5, col(iron));
        vline(t, x, 4, TILE_SIZE - 5, col(shade(iron, 26)));
        vline(t, x + 2, 4, TILE_SIZE - 5, col(shade(iron, -24)));
    }
    rectfill(t, 4, 18, TILE_SIZE - 5, 21, col(iron));
    hline(t, 4, 18, TILE_SIZE - 5, col(shade(iron, 26)));
    hline(t, 4, 21, TILE_SIZE - 5, col(shade(iron, -24)));
    const int rivets[][2] = {{2, 2}, {37, 2}, {2, 37}, {37, 37}};
    for (const auto &r : rivets) {
        putpixel(t, r[0], r[1], col(shade(iron, 50)));
        putpixel(t, r[0] + 1, r[1] + 1, col(shade(iron, -40)));
    }
    for (int y = 0; y < TILE_SIZE; ++y)
        for (int x = 0; x < TILE_SIZE; ++x)
            if (getpixel(t, x, y) != col({18, 18, 22}) && hash(x, y, 140) % 100 < 8)
                putpixel(t, x, y, col(shade(rust, jitter(x, y, 141, 12))));
}

// The tile set in code order: code c is drawn at ((c mod 4) * 40, (c div 4) * 40).
void (*const TILE_PAINTERS[16])(BITMAP *) = {
    draw_grass,         // 0
    draw_sand,          // 1
    draw_water,         // 2
    draw_cracked_floor, // 3
    draw_moss,          // 4
    draw_flowers,       // 5
    draw_rug,           // 6
    draw_planks,        // 7
    draw_wall,          // 8: the only code the hero cannot enter
    draw_checker_tiles, // 9
    draw_gravel,        // 10
    draw_puddle,        // 11
    draw_bones,         // 12
    draw_arrow,         // 13
    draw_grate,         // 14
    draw_plain_floor,   // 15
};

void draw_tileset(BITMAP *sheet) {
    for (int code = 0; code < 16; ++code) {
        BITMAP *cell = create_sub_bitmap(sheet, code % TILESET_COLUMNS * TILE_SIZE,
                                         code / TILESET_COLUMNS * TILE_SIZE, TILE_SIZE, TILE_SIZE);
        if (!cell)
            continue;
        TILE_PAINTERS[code](cell); // the sub-bitmap clips each painter to its own cell
        destroy_bitmap(cell);
    }
}

// ---------------------------------------------------------------------------
// Sprites

// The hero seen from above, facing right: pith helmet with a lamp, hands
// forward, backpack behind. The lamp's beam makes the facing plain when the
// game turns the image toward the mouse pointer.
void draw_hero(BITMAP *b) {
    const Rgb rim{34, 24, 20}, jacket{184, 64, 38}, skin{232, 176, 128};
    const Rgb pack{116, 80, 42}, roll_green{64, 96, 60};
    const Rgb helmet{210, 180, 112}, brim{168, 136, 78};
    clear_to_color(b, col(SEE_THROUGH));

    // Beam: a pale fan with a brighter core.
    const int beam[] = {27, 20, 39, 12, 39, 28};
    const int core[] = {28, 20, 39, 16, 39, 24};
    polygon(b, 3, beam, col({246, 228, 140}));
    polygon(b, 3, core, col({255, 248, 200}));

    // Backpack with a bedroll strapped across its back.
    rectfill(b, 4, 10, 13, 30, col(rim));
    rectfill(b, 5, 11, 12, 29, col(pack));
    vline(b, 11, 12, 28, col(shade(pack, -22)));
    outlined_ellipse(b, 5, 20, 2, 9, roll_green, rim);
    hline(b, 3, 14, 7, col(rim));
    hline(b, 3, 26, 7, col(rim));

    // Arms reaching forward, then the shoulders over them.
    thick_line(b, 17, 9, 27, 11, 3, rim);
    thick_line(b, 17, 31, 27, 29, 3, rim);
    thick_line(b, 17, 9, 26, 11, 2, jacket);
    thick_line(b, 17, 31, 26, 29, 2, jacket);
    outlined_ellipse(b, 29, 11, 2, 2, skin, rim);
    outlined_ellipse(b, 29, 29, 2, 2, skin, rim);
    outlined_ellipse(b, 17, 20, 7, 12, jacket, rim);
    ellipsefill(b, 15, 20, 3, 10, col(shade(jacket, -30))); // back in shadow
    ellipsefill(b, 19, 13, 3, 3, col(shade(jacket, 22)));   // lit shoulder

    // Helmet: brim, crown, band, highlight; the lamp at its front.
    outlined_ellipse(b, 20, 20, 7, 7, brim, rim);
    circlefill(b, 20, 20, 5, col(helmet));
    circle(b, 20, 20, 5, col(shade(brim, -40)));
    circlefill(b, 18, 18, 2, col(shade(helmet, 28)));
    outlined_ellipse(b, 26, 20, 2, 2, {255, 222, 80}, rim);
    putpixel(b, 27, 20, col({255, 255, 230}));
}

// A cut gem: crown facets above the girdle, pavilion facets below, lit from
// the top left.
void draw_diamond(BITMAP *b) {
    const Rgb rim{20, 40, 80}, light{210, 244, 255}, mid{96, 186, 236}, dark{34, 98, 170};
    const Rgb deep{22, 62, 130};
    clear_to_color(b, col(SEE_THROUGH));

    const int outline[] = {7, 1, 16, 1, 22, 7, 11, 19, 12, 19, 1, 7};
    polygon(b, 6, outline, col(rim));
    // Crown: table in the middle, side facets.
    const int table[] = {8, 2, 15, 2, 17, 7, 6, 7};
    const int crown_left[] = {7, 2, 8, 2, 6, 7, 2, 7};
    const int crown_right[] = {15, 2, 16, 2, 21, 7, 17, 7};
    polygon(b, 4, table, col(light));
    polygon(b, 4, crown_left, col(mid));
    polygon(b, 4, crown_right, col(dark));
    // Pavilion: three facets meeting at the culet.
    const int pav_left[] = {2, 8, 8, 8, 11, 18};
    const int pav_mid[] = {8, 8, 15, 8, 11, 18};
    const int pav_right[] = {15, 8, 21, 8, 12, 18};
    polygon(b, 3, pav_left, col(mid));
    polygon(b, 3, pav_mid, col(dark));
    polygon(b, 3, pav_right, col(deep));
    hline(b, 2, 7, 21, col(shade(light, -30))); // girdle
    // Sparkle on the table.
    putpixel(b, 10, 4, col({255, 255, 255}));
    hline(b, 9, 4, 11, col({255, 255, 255}));
    vline(b, 10, 3, 5, col({255, 255, 255}));
    line(b, 4, 9, 8, 14, col(light));
}

// ---------------------------------------------------------------------------

bool save_image(const std::string &path, int w, int h, void (*draw)(BITMAP *)) {
    BITMAP *bmp = create_bitmap(w, h);
    if (!bmp) {
        std::fprintf(stderr, "make_art: cannot create a %d x %d bitmap\n", w, h);
        return false;
    }
    draw(bmp);
    const bool ok = save_bmp(path.c_str(), bmp, nullptr) == 0;
    destroy_bitmap(bmp);
    if (!ok)
        std::fprintf(stderr, "make_art: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art <data directory>\n");
        return 1;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "make_art: cannot start Allegro\n");
        return 1;
    }
    // 24-bit files keep every shade; the game converts them when it loads them.
    set_color_depth(24);
    const std::string dir = argv[1];
    const int tileset_side = TILESET_COLUMNS * TILE_SIZE; // sixteen tiles: codes 0 to 15
    const bool ok =
        save_image(dir + "/" + HERO_IMAGE_FILE, 2 * HERO_CENTRE_OFFSET, 2 * HERO_CENTRE_OFFSET,
                   draw_hero) &&
        save_image(dir + "/" + DIAMOND_IMAGE_FILE, 24, 20, draw_diamond) &&
        save_image(dir + "/" + TILESET_IMAGE_FILE, tileset_side, tileset_side, draw_tileset);
    return ok ? 0 : 1;
}
END_OF_MAIN()
