// The frame's layers, pixel by pixel, on a memory canvas with small images.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "render/frame.h"
#include "render_fixtures.h"
#include "world/world.h"

using namespace render_fixture;

namespace {

int differing_pixels(BITMAP *a, BITMAP *b) {
    int count = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                count++;
    return count;
}

BITMAP *copy_of(BITMAP *b) {
    BITMAP *c = create_bitmap(b->w, b->h);
    blit(b, c, 0, 0, 0, 0, b->w, b->h);
    return c;
}

// Every object out of sight, so a test can place just the ones it looks at.
void hide_objects(object_tables &o) {
    for (int i = 0; i < o.monster_limit; i++)
        o.monsters[i]->x = o.monsters[i]->y = -200;
    for (int i = 0; i < o.diament_limit; i++)
        o.diamonds[i]->x = o.diamonds[i]->y = -200;
}

class Frame : public ::testing::Test {
  protected:
    scene s;
};

TEST_F(Frame, CarriedDiamondLiesOverTheUnturnedHeroAndUnderTheTurnedOne) {
    s.g.world.objects.diamonds[0]->zbierz();
    s.point_at(-1, 100); // a quarter turn clockwise: the hole moves to the upper right
    s.step();
    const diament &d = *s.g.world.objects.diamonds[0];
    ASSERT_EQ(d.x, hero.x + 5);
    ASSERT_EQ(d.y, hero.y - 15);
    s.compose();

    // Unturned image solid, turned image see-through: the diamond shows.
    EXPECT_EQ(s.pixel(hero.x + 28, hero.y + 10), diament_colour());
    // Unturned image see-through, turned image solid: the turned hero shows.
    EXPECT_EQ(s.pixel(hero.x + 9, hero.y + 10), hero_body());
}

// A maze with an open border lets the hero walk off the grid, left of or
// above the window: the frame draws what shows of it, both images, and the
// sanitized build checks every call on the way (the library's inline turn
// alone is let off one check, in render/turned_sprite.cpp).
TEST_F(Frame, HeroPartlyLeftOfOrAboveTheWindowShowsWhatIsInside) {
    hide_objects(s.g.world.objects);
    // (hero x, hero y, a pixel of the window the hero's body covers)
    const struct {
        int x, y, probe_x, probe_y;
    } cases[] = {{-20, 300, 5, 310}, {300, -20, 310, 5}, {-39, 300, 0, 305}};
    for (const auto &c : cases) {
        hero.x = c.x;
        hero.y = c.y;
        for (int dx : {100, 0}) { // unturned, then a quarter turn
            s.point_at(dx, 100 - dx);
            s.compose();
            EXPECT_EQ(s.pixel(c.probe_x, c.probe_y), hero_body())
                << "hero at " << c.x << ", " << c.y << ", pointer " << dx << " right";
        }
    }
}

struct slot_pair {
    const char *name;
    bool lower_is_monster;
    int lower_slot;
    bool upper_is_monster;
    int upper_slot;
};

void PrintTo(const slot_pair &c, std::ostream *os) {
    *os << c.name;
}

class FrameSlotOrder : public ::testing::TestWithParam<slot_pair> {
  protected:
    scene s;
};

// Both objects on the same spot; the one drawn later must be on top.
TEST_P(FrameSlotOrder, LaterObjectLiesOnTop) {
    const slot_pair &c = GetParam();
    object_tables &o = s.g.world.objects;
    hide_objects(o);
    auto place = [&](bool is_monster, int slot) {
        int &x = is_monster ? o.monsters[slot]->x : o.diamonds[slot]->x;
        int &y = is_monster ? o.monsters[slot]->y : o.diamonds[slot]->y;
        x = 200;
        y = 400;
    };
    place(c.lower_is_monster, c.lower_slot);
    place(c.upper_is_monster, c.upper_slot);
    s.compose();

    EXPECT_EQ(s.pixel(224, 424), c.upper_is_monster ? hero_body() : diament_colour());
}

INSTANTIATE_TEST_SUITE_P(FrameSlots, FrameSlotOrder,
                         ::testing::Values(slot_pair{"Monster0UnderDiament0", true, 0, false, 0},
                                           slot_pair{"Diament0UnderMonster1", false, 0, true, 1},
                                           slot_pair{"Monster1UnderDiament1", true, 1, false, 1},
                                           slot_pair{"Diament2UnderMonster3", false, 2, true, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Frame, SlotsAtOrAboveTheirLimitAreNotDrawn) {
    object_tables &o = s.g.world.objects;
    hide_objects(o);
    o.monster_limit = 2;
    o.diament_limit = 3;
    o.monsters[1]->x = 200, o.monsters[1]->y = 480;
    o.diamonds[2]->x = 280, o.diamonds[2]->y = 480;
    o.monsters[2]->x = 200, o.monsters[2]->y = 400; // filled, but at the limit
    o.diamonds[3]->x = 280, o.diamonds[3]->y = 400;
    s.compose();

    EXPECT_EQ(s.pixel(224, 504), hero_body());
    EXPECT_EQ(s.pixel(304, 504), diament_colour());
    EXPECT_EQ(s.pixel(224, 424), tile_colour(15));
    EXPECT_EQ(s.pixel(304, 424), tile_colour(15));
}

TEST_F(Frame, MagentaIsSeeThroughInSpritesButDrawnAsItIsInTheTileSet) {
    map[10][5] = magenta_code;
    object_tables &o = s.g.world.objects;
    o.monsters[0]->x = 200, o.monsters[0]->y = 320;
    o.diamonds[0]->x = 280, o.diamonds[0]->y = 320;
    s.compose(); // pointer on the centre: both hero images line up

    EXPECT_EQ(s.pixel(200 + 20, 400 + 20), mask_colour());
    EXPECT_EQ(s.pixel(hero.x + 9, hero.y + 10), tile_colour(15)); // through both hero images
    EXPECT_EQ(s.pixel(200 + 9, 320 + 10), tile_colour(15));       // through the monster
    EXPECT_EQ(s.pixel(280 + 2, 320 + 2), tile_colour(15));        // through the diamond's corner
    EXPECT_EQ(s.pixel(280 + 15, 320 + 15), diament_colour());
}

struct tile_case {
    const char *name;
    int code;
    bool has_cell; // else nothing is drawn and the clear shows
    int cell_x, cell_y;
};

void PrintTo(const tile_case &c, std::ostream *os) {
    *os << c.name;
}

class FrameTileCode : public ::testing::TestWithParam<tile_case> {
  protected:
    scene s;
};

TEST_P(FrameTileCode, ShowsItsCellOrTheClear) {
    const tile_case &c = GetParam();
    map[10][5] = static_cast<std::int16_t>(c.code);
    s.compose();

    int wrong = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) {
            const int want =
                c.has_cell ? getpixel(s.g.tileset, c.cell_x + x, c.cell_y + y) : clear_grey();
            if (s.pixel(200 + x, 400 + y) != want)
                wrong++;
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(FrameCodes, FrameTileCode,
                         ::testing::Values(tile_case{"First", 0, true, 0, 0},
                                           tile_case{"EndOfFirstRow", 3, true, 120, 0},
                                           tile_case{"Wall", 8, true, 0, 80},
                                           tile_case{"Floor", 15, true, 120, 120},
                                           tile_case{"MinusOne", -1, false, 0, 0},
                                           tile_case{"MinusFour", -4, false, 0, 0},
                                           tile_case{"MinusFive", -5, false, 0, 0},
                                           tile_case{"PastTheSet", 16, false, 0, 0},
                                           tile_case{"Largest", 32767, false, 0, 0},
                                           tile_case{"Smallest", -32768, false, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

struct turn_case {
    const char *name;
    int dx, dy; // pointer from the hero's centre
    int steps;  // expected turn in 1/256 of a full turn
};

void PrintTo(const turn_case &c, std::ostream *os) {
    *os << c.name;
}

class FrameTurn : public ::testing::TestWithParam<turn_case> {
  protected:
    scene s;

    void SetUp() override {
        destroy_bitmap(s.g.hero_sprite);
        s.g.hero_sprite = make_large_hero();
    }

    // The frame with the second hero image turned by `steps`: the picture
    // with both images unturned, the turned one over it, and the tile
    // outline back on top.
    BITMAP *turned_by(BITMAP *unturned, int steps) {
        BITMAP *b = copy_of(unturned);
        rotate_sprite(b, s.g.hero_sprite, hero.x, hero.y, steps * 65536); // itofix(steps)
        rect(b, 400, 120, 440, 160, outline_grey());
        return b;
    }
};

TEST_P(FrameTurn, TurnsInWholeStepsCutTowardZero) {
    const turn_case &c = GetParam();
    s.compose();
    BITMAP *unturned = copy_of(s.canvas);
    s.point_at(c.dx, c.dy);
    s.compose();

    BITMAP *fewer = turned_by(unturned, c.steps - 1);
    BITMAP *exact = turned_by(unturned, c.steps);
    BITMAP *more = turned_by(unturned, c.steps + 1);
    EXPECT_EQ(differing_pixels(s.canvas, exact), 0);
    // The comparison can tell a step either way.
    EXPECT_GT(differing_pixels(fewer, exact), 0);
    EXPECT_GT(differing_pixels(more, exact), 0);
    for (BITMAP *b : {unturned, fewer, exact, more})
        destroy_bitmap(b);
}

INSTANTIATE_TEST_SUITE_P(FramePointer, FrameTurn,
                         ::testing::Values(turn_case{"Left_180Degrees", -100, 0, 127},
                                           turn_case{"Below_90Degrees", 0, 100, 63},
                                           turn_case{"Above_Minus90Degrees", 0, -100, -63},
                                           turn_case{"SlightlyAbove_Minus1Degree", 57, -1, 0},
                                           turn_case{"BelowSlightlyLeft_90point6Degrees", -1, 100,
                                                     64}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each tile of the map its own code, neighbours different: the tile under a
// pixel shows in its colour.
int code_of_tile(int column, int row) {
    return (column * 5 + row * 3) % 16;
}

// What the map shows at (x, y): that pixel of its tile's cell in the tile set.
int map_pixel(BITMAP *tileset, int x, int y) {
    const int code = code_of_tile(x / TILE_SIZE, y / TILE_SIZE);
    return getpixel(tileset, (code % 4) * TILE_SIZE + x % TILE_SIZE,
                    (code / 4) * TILE_SIZE + y % TILE_SIZE);
}

// (x, y) lies on the one-pixel outline of tile (column, row), 41 pixels a
// side.
bool on_outline(int x, int y, int column, int row) {
    const int left = column * TILE_SIZE, top = row * TILE_SIZE;
    const bool across = x >= left && x <= left + TILE_SIZE;
    const bool down = y >= top && y <= top + TILE_SIZE;
    return (across && (y == top || y == top + TILE_SIZE)) ||
           (down && (x == left || x == left + TILE_SIZE));
}

enum class sprite_kind { hero, monster, diament };

struct sprite_case {
    const char *name;
    sprite_kind kind;
    int x, y;               // placed across tile edges, its see-through part too
    int ring_col, ring_row; // the hero's tile, outlined over everything
};

void PrintTo(const sprite_case &c, std::ostream *os) {
    *os << c.name;
}

class SpriteOverMap : public ::testing::TestWithParam<sprite_case> {
  protected:
    scene s;
};

// Around a sprite on the map: the sprite's pixels where it is solid, the
// map's where it is see-through or absent.
TEST_P(SpriteOverMap, ShowsTheSpriteWhereSolidAndTheMapElsewhere) {
    const sprite_case &c = GetParam();
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            map[row][column] = static_cast<std::int16_t>(code_of_tile(column, row));
    object_tables &o = s.g.world.objects;
    hide_objects(o);
    BITMAP *sprite = s.g.hero_sprite;
    switch (c.kind) {
    case sprite_kind::hero:
        hero.x = static_cast<std::int16_t>(c.x);
        hero.y = static_cast<std::int16_t>(c.y);
        break;
    case sprite_kind::monster:
        o.monsters[0]->x = c.x, o.monsters[0]->y = c.y;
        break;
    case sprite_kind::diament:
        o.diamonds[0]->x = c.x, o.diamonds[0]->y = c.y;
        sprite = s.g.diament_sprite;
        break;
    }
    s.point_at(0, 0); // the turned hero lies on the unturned one
    s.compose();

    int wrong = 0, see_through = 0;
    for (int y = c.y - 5; y < c.y + sprite->h + 5; y++)
        for (int x = c.x - 5; x < c.x + sprite->w + 5; x++) {
            const bool on_ring = on_outline(x, y, c.ring_col, c.ring_row);
            const int own = getpixel(sprite, x - c.x, y - c.y); // -1 outside it
            const bool solid = own != -1 && own != mask_colour();
            see_through += own == mask_colour();
            const int want = on_ring ? outline_grey() : solid ? own : map_pixel(s.g.tileset, x, y);
            if (s.pixel(x, y) != want && wrong++ < 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") is 0x" << std::hex << s.pixel(x, y)
                              << ", not 0x" << want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(see_through, 0);
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteOverMap,
                         ::testing::Values(
                             // The start: its see-through hole across columns 9 and 10.
                             sprite_case{"Hero", sprite_kind::hero, 395, 115, 10, 3},
                             sprite_case{"Monster", sprite_kind::monster, 590, 395, 10, 3},
                             // Its see-through corner on the corner of four tiles.
                             sprite_case{"Diament", sprite_kind::diament, 195, 395, 10, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
