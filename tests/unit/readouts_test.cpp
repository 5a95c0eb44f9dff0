// The readouts and the tile outline, compared with the same texts drawn by
// the library's font on a blank sheet.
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

const int blank = 0; // black: used by no image

// One thing of the readout layer: a text at its top-left corner, or the
// outline of the tile whose origin is (x, y).
struct mark {
    bool outline;
    int x, y;
    std::string text;
};

mark text(int x, int y, const std::string &s) {
    return {false, x, y, s};
}
mark outline(int x, int y) {
    return {true, x, y, ""};
}

// The readout layer alone, drawn in the given order on a blank sheet.
BITMAP *draw_sheet(const std::vector<mark> &marks) {
    BITMAP *sheet = create_bitmap(800, 600);
    clear_to_color(sheet, blank);
    for (const mark &m : marks) {
        if (!m.outline) {
            textprintf_ex(sheet, font, m.x, m.y, text_grey(), -1, "%s", m.text.c_str());
            continue;
        }
        for (int i = 0; i <= 40; i++) { // 41 pixels a side, both corners included
            putpixel(sheet, m.x + i, m.y, outline_grey());
            putpixel(sheet, m.x + i, m.y + 40, outline_grey());
            putpixel(sheet, m.x, m.y + i, outline_grey());
            putpixel(sheet, m.x + 40, m.y + i, outline_grey());
        }
    }
    return sheet;
}

// Within the box: where the sheet is drawn on, the frame shows the same
// pixel; elsewhere it shows neither the text grey nor the outline grey.
::testing::AssertionResult matches_sheet(BITMAP *frame, BITMAP *sheet, int x0, int y0, int w,
                                         int h) {
    int wrong = 0;
    int first_x = 0, first_y = 0;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            const int want = getpixel(sheet, x, y);
            const int got = getpixel(frame, x, y);
            const bool ok =
                want != blank ? got == want : got != text_grey() && got != outline_grey();
            if (!ok && wrong++ == 0)
                first_x = x, first_y = y;
        }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << wrong << " pixels differ, the first at (" << first_x << ", " << first_y
           << "): frame 0x" << std::hex << getpixel(frame, first_x, first_y) << ", sheet 0x"
           << getpixel(sheet, first_x, first_y);
}

::testing::AssertionResult text_at(BITMAP *frame, int x, int y, const std::string &s) {
    BITMAP *sheet = draw_sheet({text(x, y, s)});
    ::testing::AssertionResult r =
        matches_sheet(frame, sheet, x, y, text_length(font, s.c_str()), text_height(font));
    destroy_bitmap(sheet);
    if (!r)
        r << " (text \"" << s << "\" at " << x << ", " << y << ")";
    return r;
}

bool sheets_differ(BITMAP *a, BITMAP *b) {
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return true;
    return false;
}

// The nine lines down the left before any logic step.
std::vector<mark> left_lines(int hero_x, int hero_y) {
    return {text(20, 20, "hero x = " + std::to_string(hero_x)),
            text(20, 40, "hero y = " + std::to_string(hero_y)),
            text(20, 60, "Direction = 0.000000"),
            text(20, 80, "Mouse dir = 0.000000"),
            text(20, 100, "Speed = 2.000000"),
            text(20, 120, "doc pos x = 120"),
            text(20, 140, "doc pos y = 120"),
            text(20, 180, "monster number = 4 / 4"),
            text(20, 200, "diament number = 4 / 4")};
}

struct tile {
    int column, row, code;
};

std::vector<mark> tile_marks(const tile &t) {
    const std::string c = std::to_string(t.column), r = std::to_string(t.row);
    const std::string x = std::to_string(40 * t.column), y = std::to_string(40 * t.row);
    return {outline(40 * t.column, 40 * t.row), text(640, 20, "kafel = " + c + " x " + r),
            text(640, 40, "kafel = " + x + " x " + y),
            text(640, 60, "kafel = " + std::to_string(t.code))};
}

struct overlay_case {
    const char *name;
    int hero_x, hero_y;
    std::vector<tile> tiles; // in the order they are described
    bool layers_cross;       // some outline crosses some text
};

void PrintTo(const overlay_case &c, std::ostream *os) {
    *os << c.name;
}

class ReadoutOverlay : public ::testing::TestWithParam<overlay_case> {
  protected:
    scene s;
};

// The whole frame's text and outline pixels against the expected layer:
// the left lines, then for each tile its outline and its three lines.
TEST_P(ReadoutOverlay, MatchesTheLinesAndOutlinesDrawnInOrder) {
    const overlay_case &c = GetParam();
    hero.x = static_cast<std::int16_t>(c.hero_x);
    hero.y = static_cast<std::int16_t>(c.hero_y);
    for (const tile &t : c.tiles)
        map[t.row][t.column] = static_cast<std::int16_t>(t.code);
    s.point_at(1, 2); // the lines show the last step's angle, not this one
    s.compose();

    std::vector<mark> in_order = left_lines(c.hero_x, c.hero_y);
    std::vector<mark> outlines_first, texts_first = in_order;
    for (const tile &t : c.tiles)
        for (const mark &m : tile_marks(t)) {
            in_order.push_back(m);
            (m.outline ? outlines_first : texts_first).push_back(m);
        }
    for (const mark &m : texts_first)
        if (!m.outline)
            outlines_first.push_back(m);
    for (const mark &m : outlines_first)
        if (m.outline)
            texts_first.push_back(m);

    BITMAP *sheet = draw_sheet(in_order);
    EXPECT_TRUE(matches_sheet(s.canvas, sheet, 0, 0, 800, 600));
    if (c.layers_cross) {
        BITMAP *a = draw_sheet(outlines_first);
        BITMAP *b = draw_sheet(texts_first);
        EXPECT_TRUE(sheets_differ(sheet, a) || sheets_differ(sheet, b))
            << "the crossing should make the order visible";
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
    destroy_bitmap(sheet);
}

INSTANTIATE_TEST_SUITE_P(
    ReadoutHero, ReadoutOverlay,
    ::testing::Values(
        overlay_case{"AtStart", 395, 115, {{10, 3, 15}}, false},
        overlay_case{"NegativeTileCode", 395, 115, {{10, 3, -1}}, false},
        overlay_case{
            "OnFourTiles", 420, 140, {{10, 3, 15}, {10, 4, 15}, {11, 3, 15}, {11, 4, 15}}, false},
        // The outline covers the left lines where it crosses them.
        overlay_case{"UnderTheLeftLines", 35, 35, {{1, 1, 15}}, true},
        // The tile's own lines cover its outline.
        overlay_case{"UnderTheTileLines", 635, 35, {{16, 1, 15}}, true},
        // The second tile's outline covers the first tile's lines.
        overlay_case{"OnTwoTilesUnderTheTileLines", 660, 40, {{16, 1, 15}, {17, 1, 15}}, true},
        overlay_case{"OutsideEveryTile", 781, 100, {}, false},
        // Reachable once a reloaded maze opens its border: the hero's image
        // (and its turned copy) hangs off the top-left of the window.
        overlay_case{"OnTheBorderStopPoint", -5, -5, {{0, 0, 8}}, false},
        overlay_case{"LeftOfEveryTile", -21, 100, {}, false}),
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
