// The patrolling monster, and the diamonds the hero picks up and carries.
#include <gtest/gtest.h>

#include <vector>

#include "world/movement.h"
#include "world/patrol.h"
#include "world_test_support.h"

namespace {

using world_test::hold_letters;
using world_test::step;

using Patrol = world_test::WorldTest;

// One cycle is 722 steps: 360 pixels each way and one standing step at each
// end, where the monster turns.
TEST_F(Patrol, CycleOf722StepsWithTwoStandingSteps) {
    struct at_step {
        int step, x, state, target;
    };
    const at_step expected[] = {
        {1, 36, 1, 395},   {360, 395, 1, 395},  {361, 395, 2, 35},
        {362, 394, 2, 35}, {721, 35, 2, 35},    {722, 35, 1, 395},
        {723, 36, 1, 395}, {1082, 395, 1, 395}, {1083, 395, 2, 35},
    };
    std::vector<int> x_after(2 * 722 + 1);
    std::vector<int> standing;
    int done = 0;
    for (const at_step &e : expected) {
        for (; done < e.step; done++) {
            const int before = monster_in(1).x;
            step(world);
            x_after[done + 1] = monster_in(1).x;
            if (monster_in(1).x == before)
                standing.push_back(done + 1);
        }
        SCOPED_TRACE(testing::Message() << "after step " << e.step);
        EXPECT_EQ(monster_in(1).x, e.x);
        EXPECT_EQ(monster_in(1).patrol_state, e.state);
        EXPECT_EQ(monster_in(1).patrol_target_x, e.target);
    }
    EXPECT_EQ(standing, (std::vector<int>{361, 722, 1083})); // two in each cycle
    for (int n = 1; n + 722 <= 1083; n++)
        ASSERT_EQ(x_after[n], x_after[n + 722]) << "step " << n;
    EXPECT_EQ(monster_in(1).y, 35);
    for (int slot : {0, 2, 3}) {
        EXPECT_EQ(monster_in(slot).x, 35) << slot;
        EXPECT_EQ(monster_in(slot).y, 35) << slot;
    }
}

using Carrying = world_test::WorldTest;

// W from the start takes the hero straight up into diamond 1's window.
TEST_F(Carrying, DiamondOnePickedUpOnTheWayUpAndCarriedAStepBehind) {
    hold_letters("W");
    step(world, 55);
    EXPECT_EQ(hero.y, 61);
    EXPECT_FALSE(diamond(1).carried);

    step(world); // 56: the hero reaches y = 60, which diamond 1's window holds
    EXPECT_EQ(hero.y, 60);
    EXPECT_TRUE(diamond(1).carried);
    EXPECT_EQ(diamond(1).x, 395); // still where it lay until the next step
    EXPECT_EQ(diamond(1).y, 35);

    step(world); // 57: placed beside the hero's position before its move
    EXPECT_EQ(diamond(1).x, 400);
    EXPECT_EQ(diamond(1).y, 45);
    EXPECT_EQ(hero.y, 59);
    for (int slot : {0, 2, 3})
        EXPECT_FALSE(diamond(slot).carried) << slot;
}

// The stack of three at (35, 35) goes in one step: the first in which the
// hero's position is in the window of tile (1, 1).
TEST_F(Carrying, StackOfThreePickedUpTogether) {
    hold_letters("WA");
    int picked_in = 0;
    for (int n = 1; n <= 1000 && picked_in == 0; n++) {
        step(world);
        const bool in_window = in_tile_window(hero.x, hero.y, 1, 1);
        ASSERT_EQ(diamond(0).carried, in_window) << "step " << n;
        EXPECT_EQ(diamond(2).carried, in_window) << "step " << n;
        EXPECT_EQ(diamond(3).carried, in_window) << "step " << n;
        if (in_window)
            picked_in = n;
    }
    ASSERT_EQ(picked_in, 335);
    EXPECT_EQ(hero.x, 60);
    EXPECT_FALSE(diamond(1).carried); // the walk never shares its window

    step(world);
    for (int slot : {0, 2, 3}) {
        EXPECT_EQ(diamond(slot).x, 65) << slot;
        EXPECT_EQ(diamond(slot).y, 20) << slot;
    }
}

// Pickup is a shared tile window, not a distance.
struct window_case {
    const char *name;
    int hero_x, hero_y, diamond_x, diamond_y;
    bool picked;
};

class SharedWindow : public world_test::WorldTest,
                     public ::testing::WithParamInterface<window_case> {};

TEST_P(SharedWindow, DecidesThePickup) {
    const window_case &c = GetParam();
    for (int slot : {0, 2, 3})
        diamond(slot).destroy(); // out of every window
    hero.x = static_cast<std::int16_t>(c.hero_x);
    hero.y = static_cast<std::int16_t>(c.hero_y);
    diamond(1).x = c.diamond_x;
    diamond(1).y = c.diamond_y;

    scan_hero_tiles(world.motion, world.objects, world_test::held);
    EXPECT_EQ(diamond(1).carried, c.picked);
    for (int slot : {0, 2, 3})
        EXPECT_FALSE(diamond(slot).carried) << slot;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SharedWindow,
    ::testing::Values(window_case{"two_pixels_apart_no_shared_column", 59, 115, 61, 115, false},
                      window_case{"forty_pixels_apart_share_column_2", 60, 115, 100, 115, true},
                      window_case{"one_past_the_shared_column", 60, 115, 101, 115, false},
                      window_case{"two_pixels_apart_no_shared_row", 395, 59, 395, 61, false},
                      window_case{"forty_pixels_apart_share_row_2", 395, 60, 395, 100, true},
                      window_case{"same_spot", 395, 115, 395, 115, true},
                      window_case{"destroyed_spot", 395, 115, 9999, 9999, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Carrying, CarriedDiamondStaysCarriedAndFollowsTheHero) {
    diamond(1).zbierz();
    hold_letters("SD");
    for (int n = 0; n < 300; n++) {
        const int x = hero.x, y = hero.y;
        step(world);
        ASSERT_TRUE(diamond(1).carried);
        ASSERT_EQ(diamond(1).x, x + 5);
        ASSERT_EQ(diamond(1).y, y - 15);
    }
}

} // namespace
