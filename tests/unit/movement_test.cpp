// The hero's walk from tile to tile: keys, targets, walls and the edges of
// the grid.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "world/geometry.h"
#include "world/map_file.h"
#include "world_test_support.h"

namespace {

using world_test::hold_letters;
using world_test::step;
using world_test::stop_point;

struct checkpoint {
    int step; // the state after this logic step
    int x, y, doc_x, doc_y;
};

struct walk_case {
    const char *name;
    const char *keys;
    int held_steps; // the keys are released after this many steps
    std::vector<checkpoint> checks;
};

class Walk : public world_test::WorldTest, public ::testing::WithParamInterface<walk_case> {};

TEST_P(Walk, FollowsTheTargets) {
    const walk_case &c = GetParam();
    int done = 0;
    for (const checkpoint &at : c.checks) {
        for (; done < at.step; done++) {
            hold_letters(done < c.held_steps ? c.keys : "");
            step(world);
        }
        SCOPED_TRACE(testing::Message() << "after step " << at.step);
        EXPECT_EQ(hero.x, at.x);
        EXPECT_EQ(hero.y, at.y);
        EXPECT_EQ(world.motion.doc_x, at.doc_x);
        EXPECT_EQ(world.motion.doc_y, at.doc_y);
    }
}

constexpr int forever = 1 << 30;

INSTANTIATE_TEST_SUITE_P(
    FromTheStart, Walk,
    ::testing::Values(
        // D for 25 steps: the first step only aims, then one pixel a step;
        // released at x = 419, the hero walks on to the target it had.
        walk_case{"D_25_steps",
                  "D",
                  25,
                  {{1, 395, 115, 435, 120},
                   {2, 396, 115, 435, 120},
                   {25, 419, 115, 435, 120},
                   {26, 420, 115, 435, 120},
                   {40, 434, 115, 435, 120},
                   {41, 435, 115, 435, 120},
                   {200, 435, 115, 435, 120}}},
        // Held at x = 420 the tile ahead is scanned last and its target wins.
        walk_case{"D_26_steps", "D", 26, {{26, 420, 115, 475, 120}, {500, 475, 115, 475, 120}}},
        walk_case{"D_65_steps", "D", 65, {{500, 475, 115, 475, 120}}},
        walk_case{"D_66_steps", "D", 66, {{500, 515, 115, 515, 120}}},
        // Held without end: the wall of column 19 stops the hero at 715.
        walk_case{"D_forever",
                  "D",
                  forever,
                  {{265, 659, 115, 675, 120},
                   {266, 660, 115, 715, 120},
                   {306, 700, 115, 715, 120},
                   {320, 714, 115, 715, 120},
                   {321, 715, 115, 715, 120},
                   {1000, 715, 115, 715, 120}}},
        // Moving up the target moves on one pixel past the shared edge.
        walk_case{"W_forever",
                  "W",
                  forever,
                  {{1, 395, 115, 120, 75},
                   {16, 395, 100, 120, 75},
                   {17, 395, 99, 120, 35},
                   {80, 395, 36, 120, 35},
                   {81, 395, 35, 120, 35},
                   {1000, 395, 35, 120, 35}}},
        // S and A already step toward the start targets (120, 120).
        walk_case{"S_forever",
                  "S",
                  forever,
                  {{1, 395, 116, 120, 155}, {400, 395, 515, 120, 515}, {1000, 395, 515, 120, 515}}},
        walk_case{"A_forever",
                  "A",
                  forever,
                  {{1, 394, 115, 355, 120}, {360, 35, 115, 35, 120}, {1000, 35, 115, 35, 120}}},
        walk_case{"S_and_D_diagonal",
                  "SD",
                  forever,
                  {{1, 395, 116, 435, 155},
                   {2, 396, 117, 435, 155},
                   {100, 494, 215, 515, 235},
                   {1000, 715, 515, 715, 515}}},
        walk_case{"W_and_A_diagonal",
                  "WA",
                  forever,
                  {{1, 394, 115, 355, 75}, {2, 393, 114, 355, 75}, {1000, 35, 35, 35, 35}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Two opposite keys: the later tile in scan order decides, so on the edge
// line before the wall the hero swings between two pixels for good.
struct swing_case {
    const char *keys;
    bool along_x;
    int low, high;
};

class OppositeKeys : public world_test::WorldTest,
                     public ::testing::WithParamInterface<swing_case> {};

TEST_P(OppositeKeys, SwingOnTheLastEdge) {
    const swing_case &c = GetParam();
    hold_letters(c.keys);
    step(world, 1000);
    int previous = c.along_x ? hero.x : hero.y;
    ASSERT_TRUE(previous == c.low || previous == c.high) << previous;
    for (int i = 0; i < 10; i++) {
        step(world);
        const int now = c.along_x ? hero.x : hero.y;
        EXPECT_EQ(now, previous == c.low ? c.high : c.low) << "step " << 1001 + i;
        previous = now;
    }
    EXPECT_EQ(c.along_x ? hero.y : hero.x, c.along_x ? 115 : 395);
}

INSTANTIATE_TEST_SUITE_P(WithTheBuiltInMaze, OppositeKeys,
                         ::testing::Values(swing_case{"WS", false, 499, 500},
                                           swing_case{"AD", true, 699, 700}),
                         [](const auto &info) { return std::string(info.param.keys); });

using Movement = world_test::WorldTest;

TEST_F(Movement, WallLoadedMidWalkStopsTheHero) {
    hold_letters("D");
    step(world, 10); // x = 404, heading for 435
    std::int16_t walled[MAP_ROWS][MAP_COLUMNS];
    std::memcpy(walled, initial_map, sizeof walled);
    walled[3][12] = WALL_TILE;
    std::memcpy(map, walled, sizeof map);

    step(world, 500); // D still held
    EXPECT_EQ(hero.x, 435);
    EXPECT_EQ(world.motion.doc_x, 435);
    EXPECT_EQ(hero.y, 115);
}

TEST_F(Movement, KeyTowardAWallSetsItsFlagOnly) {
    map[2][10] = WALL_TILE;
    hold_letters("W");
    step(world, 50);
    EXPECT_TRUE(world.motion.move_up);
    EXPECT_EQ(hero.x, 395);
    EXPECT_EQ(hero.y, 115);
    EXPECT_EQ(world.motion.doc_y, 120);
}

// Walls are only refused straight ahead, so two keys at once can walk the
// hero into a wall tile diagonal to its own.
TEST_F(Movement, DiagonalMoveEndsInAWallTile) {
    map[6][6] = WALL_TILE;
    hero.x = stop_point(5);
    hero.y = stop_point(5);
    world.motion.doc_x = hero.x;
    world.motion.doc_y = hero.y;

    hold_letters("SD");
    step(world);
    EXPECT_EQ(world.motion.doc_x, 235);
    EXPECT_EQ(world.motion.doc_y, 235);
    hold_letters("");
    step(world, 100);
    EXPECT_EQ(hero.x, 235);
    EXPECT_EQ(hero.y, 235);
    EXPECT_TRUE(in_tile_window(hero.x, hero.y, 6, 6));
    EXPECT_EQ(map_cell(6, 6), WALL_TILE);
}

// On a corner shared by four windows the last tile whose test fires sets the
// target: (10, 3), (10, 4), (11, 3), (11, 4) in that order. With (11, 3) a
// wall, W fires for the first three, so (11, 3) decides, not (10, 4).
TEST_F(Movement, ScanTakesColumnsBeforeRows) {
    map[3][11] = WALL_TILE;
    hero.x = 420;
    hero.y = 140;
    hold_letters("W");
    scan_hero_tiles(world.motion, world.objects, world_test::held);
    EXPECT_EQ(world.motion.doc_y, stop_point(2));
}

// A maze with no wall on its border: the cells beyond the grid still stop
// the hero, on the stop point of the border tile.
struct edge_case {
    const char *keys;
    int x, y;
};

class OpenBorder : public world_test::WorldTest, public ::testing::WithParamInterface<edge_case> {};

TEST_P(OpenBorder, KeepsTheHeroOnTheGrid) {
    for (auto &row : map)
        for (auto &cell : row)
            cell = 0;
    hold_letters(GetParam().keys);
    for (int i = 0; i < 2000; i++) {
        step(world);
        ASSERT_TRUE(-20 <= hero.x && hero.x <= 780 && -20 <= hero.y && hero.y <= 580)
            << hero.x << ", " << hero.y << " after step " << i + 1;
    }
    EXPECT_EQ(hero.x, GetParam().x);
    EXPECT_EQ(hero.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, OpenBorder,
                         ::testing::Values(edge_case{"D", stop_point(19), 115},
                                           edge_case{"A", stop_point(0), 115},
                                           edge_case{"W", 395, stop_point(0)},
                                           edge_case{"S", 395, stop_point(14)},
                                           edge_case{"SD", stop_point(19), stop_point(14)},
                                           edge_case{"WA", stop_point(0), stop_point(0)}),
                         [](const auto &info) { return std::string(info.param.keys); });

// The angle for the readouts is taken before the hero's move in the same step.
TEST_F(Movement, AngleToThePointerUsesThePositionBeforeTheMove) {
    world_test::held.pointer = {515, 235};
    hold_letters("S"); // moves the hero from y = 115 to 116 in this step
    step(world);
    ASSERT_EQ(hero.y, 116);
    EXPECT_FLOAT_EQ(world.direction, 45.0f);
    step(world);
    EXPECT_FLOAT_EQ(world.direction, static_cast<float>(point_direction(395, 116, 515, 235, 20)));
}

} // namespace

namespace {

// step_hero is the hero's whole part of a logic step: driven with the same
// input records, it keeps the hero and its motion exactly where run_tick
// does, on mazes with walls scattered anywhere (the border too) and with
// keys changing at random.
TEST_F(Movement, StepHeroDoesToTheHeroWhatTheLogicStepDoes) {
    unsigned seed = 12345;
    const auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int maze = 0; maze < 20; maze++) {
        for (auto &row : map)
            for (auto &cell : row)
                cell = next(4) == 0 ? WALL_TILE : static_cast<std::int16_t>(next(16));
        start_world(world);
        hero_record shadow_hero = hero;
        hero_motion shadow = world.motion;
        input_record input;
        for (int tick = 0; tick < 3000; tick++) {
            if (next(30) == 0) {
                const unsigned keys = next(16);
                input.up = keys & 1;
                input.left = keys & 2;
                input.down = keys & 4;
                input.right = keys & 8;
            }
            input.pointer = {static_cast<int>(next(800)), static_cast<int>(next(600))};
            run_tick(world, input);
            const hero_record after = hero;
            hero = shadow_hero;
            step_hero(shadow, input);
            shadow_hero = hero;
            hero = after;
            ASSERT_EQ(std::tie(shadow_hero.x, shadow_hero.y, shadow.doc_x, shadow.doc_y,
                               shadow.move_up, shadow.move_down, shadow.move_left,
                               shadow.move_right),
                      std::tie(hero.x, hero.y, world.motion.doc_x, world.motion.doc_y,
                               world.motion.move_up, world.motion.move_down, world.motion.move_left,
                               world.motion.move_right))
                << "maze " << maze << ", step " << tick + 1;
        }
    }
}

} // namespace
