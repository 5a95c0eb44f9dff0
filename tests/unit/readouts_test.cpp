// The readouts and the tile outline on a composed frame: each text where the
// game puts it, in the library's font and the text grey, each outline where
// its tile lies, in the outline grey, and nothing else in either grey.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "render_fixtures.h"
#include "world/world.h"

using namespace render_fixture;

namespace {

// A set of the frame's pixels.
struct pixels {
    std::vector<bool> in = std::vector<bool>(SCREEN_WIDTH * SCREEN_HEIGHT);
    bool has(int x, int y) const { return in[y * SCREEN_WIDTH + x]; }
    void add(int x, int y) {
        if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT)
            in[y * SCREEN_WIDTH + x] = true;
    }
};

// Adds the pixels the library's font sets for `s` with its top-left at
// (x, y).
void add_glyphs(pixels &p, const std::string &s, int x, int y) {
    const int w = text_length(font, s.c_str()), h = text_height(font);
    BITMAP *sheet = create_bitmap(w, h);
    clear_to_color(sheet, 0);
    textout_ex(sheet, font, s.c_str(), 0, 0, makecol(255, 255, 255), -1);
    for (int py = 0; py < h; py++)
        for (int px = 0; px < w; px++)
            if (getpixel(sheet, px, py) != 0)
                p.add(x + px, y + py);
    destroy_bitmap(sheet);
}

pixels glyphs(const std::string &s, int x, int y) {
    pixels p;
    add_glyphs(p, s, x, y);
    return p;
}

// Adds the outline of tile (column, row): one pixel wide through the tile's
// origin and the next tile's, 41 pixels a side.
void add_ring(pixels &p, int column, int row) {
    const int x = column * TILE_SIZE, y = row * TILE_SIZE;
    for (int i = 0; i <= TILE_SIZE; i++) {
        p.add(x + i, y);
        p.add(x + i, y + TILE_SIZE);
        p.add(x, y + i);
        p.add(x + TILE_SIZE, y + i);
    }
}

::testing::AssertionResult text_at(BITMAP *frame, int x, int y, const std::string &s) {
    const pixels set = glyphs(s, x, y);
    const int w = text_length(font, s.c_str()), h = text_height(font);
    for (int py = y; py < y + h; py++)
        for (int px = x; px < x + w; px++) {
            const int got = getpixel(frame, px, py);
            if (set.has(px, py) ? got != text_grey() : got == text_grey())
                return ::testing::AssertionFailure()
                       << "\"" << s << "\" at " << x << ", " << y << ": pixel (" << px << ", " << py
                       << ") is 0x" << std::hex << got;
        }
    return ::testing::AssertionSuccess();
}

struct text_line {
    int x, y;
    std::string text;
};

// The nine lines down the left before any logic step, the hero at (x, y).
std::vector<text_line> left_lines(int x, int y) {
    return {{20, 20, "hero x = " + std::to_string(x)},
            {20, 40, "hero y = " + std::to_string(y)},
            {20, 60, "Direction = 0.000000"},
            {20, 80, "Mouse dir = 0.000000"},
            {20, 100, "Speed = 2.000000"},
            {20, 120, "doc pos x = 120"},
            {20, 140, "doc pos y = 120"},
            {20, 180, "monster number = 4 / 4"},
            {20, 200, "diament number = 4 / 4"}};
}

// An outlined tile, and its three lines at the top right.
struct tile {
    int column, row, code;
    const char *place, *origin, *shown_code;
};

// Where an outline crosses a text, which of the two is on top: at the
// pixels they share that no other text of the frame covers.
struct crossing {
    int column, row; // the outline's tile
    text_line text;
    bool outline_on_top;
};

struct overlay_case {
    const char *name;
    int hero_x, hero_y;
    std::vector<tile> tiles; // every tile outlined
    std::vector<crossing> crossings;
};

void PrintTo(const overlay_case &c, std::ostream *os) {
    *os << c.name;
}

class ReadoutOverlay : public ::testing::TestWithParam<overlay_case> {
  protected:
    scene s;
};

TEST_P(ReadoutOverlay, ShowsEachTextAndOutlineAtItsPlace) {
    const overlay_case &c = GetParam();
    hero.x = static_cast<std::int16_t>(c.hero_x);
    hero.y = static_cast<std::int16_t>(c.hero_y);
    for (const tile &t : c.tiles)
        map[t.row][t.column] = static_cast<std::int16_t>(t.code);
    s.point_at(1, 2); // the lines show the last step's angle, not this one
    s.compose();

    std::vector<text_line> texts = left_lines(c.hero_x, c.hero_y);
    for (const tile &t : c.tiles) {
        texts.push_back({640, 20, std::string("kafel = ") + t.place});
        texts.push_back({640, 40, std::string("kafel = ") + t.origin});
        texts.push_back({640, 60, std::string("kafel = ") + t.shown_code});
    }
    pixels text, outline;
    for (const text_line &l : texts)
        add_glyphs(text, l.text, l.x, l.y);
    for (const tile &t : c.tiles)
        add_ring(outline, t.column, t.row);

    // Texts in the text grey, outlines in the outline grey (either where
    // they cross), and neither grey anywhere else.
    int wrong = 0;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            const int got = s.pixel(x, y);
            const bool is_text = got == text_grey(), is_outline = got == outline_grey();
            const bool t = text.has(x, y), o = outline.has(x, y);
            const bool ok = t && o ? is_text || is_outline
                            : t    ? is_text
                            : o    ? is_outline
                                   : !is_text && !is_outline;
            if (!ok && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got
                              << std::dec
                              << (t   ? " in a text"
                                  : o ? " on an outline"
                                      : "");
        }
    EXPECT_EQ(wrong, 0);

    for (const crossing &k : c.crossings) {
        pixels r, g, others;
        add_ring(r, k.column, k.row);
        add_glyphs(g, k.text.text, k.text.x, k.text.y);
        for (const text_line &l : texts)
            if (l.text != k.text.text || l.y != k.text.y)
                add_glyphs(others, l.text, l.x, l.y);
        int shared = 0;
        for (int y = 0; y < SCREEN_HEIGHT; y++)
            for (int x = 0; x < SCREEN_WIDTH; x++)
                if (r.has(x, y) && g.has(x, y) && !others.has(x, y)) {
                    shared++;
                    EXPECT_EQ(s.pixel(x, y), k.outline_on_top ? outline_grey() : text_grey())
                        << "(" << x << ", " << y << ") where tile " << k.column << " x " << k.row
                        << " crosses \"" << k.text.text << "\"";
                }
        EXPECT_GT(shared, 0) << "tile " << k.column << " x " << k.row << " and \"" << k.text.text
                             << "\" do not cross";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReadoutHero, ReadoutOverlay,
    ::testing::Values(
        overlay_case{"AtStart", 395, 115, {{10, 3, 15, "10 x 3", "400 x 120", "15"}}, {}},
        overlay_case{"NegativeTileCode", 395, 115, {{10, 3, -1, "10 x 3", "400 x 120", "-1"}}, {}},
        // The three lines of the four tiles fall on the same places.
        overlay_case{"OnFourTiles",
                     420,
                     140,
                     {{10, 3, 15, "10 x 3", "400 x 120", "15"},
                      {10, 4, 15, "10 x 4", "400 x 160", "15"},
                      {11, 3, 15, "11 x 3", "440 x 120", "15"},
                      {11, 4, 15, "11 x 4", "440 x 160", "15"}},
                     {}},
        // The outline covers the left lines where it crosses them.
        overlay_case{"UnderTheLeftLines",
                     35,
                     35,
                     {{1, 1, 15, "1 x 1", "40 x 40", "15"}},
                     {{1, 1, {20, 40, "hero y = 35"}, true},
                      {1, 1, {20, 60, "Direction = 0.000000"}, true}}},
        // The tile's own lines cover its outline.
        overlay_case{"UnderTheTileLines",
                     635,
                     35,
                     {{16, 1, 15, "16 x 1", "640 x 40", "15"}},
                     {{16, 1, {640, 40, "kafel = 640 x 40"}, false},
                      {16, 1, {640, 60, "kafel = 15"}, false}}},
        // The second tile's outline covers the first tile's lines, and its
        // own lines cover both outlines.
        overlay_case{
            "OnTwoTilesUnderTheTileLines",
            660,
            40,
            {{16, 1, 15, "16 x 1", "640 x 40", "15"}, {17, 1, 15, "17 x 1", "680 x 40", "15"}},
            {{17, 1, {640, 40, "kafel = 640 x 40"}, true},
             {17, 1, {640, 40, "kafel = 680 x 40"}, false},
             {16, 1, {640, 60, "kafel = 15"}, false}}},
        overlay_case{"OutsideEveryTile", 781, 100, {}, {}},
        // Reachable once a reloaded maze opens its border: the hero's image
        // (and its turned copy) hangs off the top-left of the window.
        overlay_case{"OnTheBorderStopPoint",
                     -5,
                     -5,
                     {{0, 0, 8, "0 x 0", "0 x 0", "8"}},
                     {{0, 0, {20, 20, "hero x = -5"}, true}}},
        overlay_case{"LeftOfEveryTile", -21, 100, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct direction_case {
    const char *name;
    int dx, dy; // pointer from the hero's centre during the step
    const char *shown;
};

void PrintTo(const direction_case &c, std::ostream *os) {
    *os << c.name;
}

class ReadoutDirection : public ::testing::TestWithParam<direction_case> {
  protected:
    scene s;
};

TEST_P(ReadoutDirection, BothLinesShowTheAngleOfTheLastStep) {
    const direction_case &c = GetParam();
    s.point_at(c.dx, c.dy);
    s.step();
    s.pointer.y += 300; // moved since the step: the lines must not follow
    s.compose();

    EXPECT_TRUE(text_at(s.canvas, 20, 60, std::string("Direction = ") + c.shown));
    EXPECT_TRUE(text_at(s.canvas, 20, 80, std::string("Mouse dir = ") + c.shown));
}

INSTANTIATE_TEST_SUITE_P(ReadoutPointer, ReadoutDirection,
                         ::testing::Values(
                             // Single precision: the double would print 63.434949.
                             direction_case{"RightAndTwoBelow", 1, 2, "63.434948"},
                             direction_case{"Left", -1, 0, "180.000000"},
                             direction_case{"Above", 0, -1, "-90.000000"},
                             direction_case{"OnTheCentre", 0, 0, "0.000000"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
