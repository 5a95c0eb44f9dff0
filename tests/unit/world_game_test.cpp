// A long game played with scripted keys on several mazes, the bundled one
// among them, checking after every step what must always hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "maze_fixtures.h"
#include "world/game_constants.h"
#include "world/map_file.h"
#include "world_test_support.h"

namespace {

using grid = std::int16_t[MAP_ROWS][MAP_COLUMNS];

// Gives "" when the file can't be opened, which the test reports as a missing maze instead of
// playing on.
std::string bundled_maze() {
    std::ifstream in(LABIRYNT_BUNDLED_MAZE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : "";
}

std::string built_in_maze() {
    return maze_test::text_of(initial_map);
}

// Inner walls scattered about, and gaps in the border wall.
std::string scattered_maze() {
    grid g;
    // Codes run from 0 to 9, and the wall code 8 falls at columns 6, 16 and so on in even rows,
    // and at 1, 11 and so on in odd ones: row 0, column 6 gives 18 % 10 = 8.
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            g[r][c] = static_cast<std::int16_t>((r * 5 + c * 3) % 10);
    return maze_test::text_of(g);
}

// The text comes through a function pointer, so a maze is read when its test runs, not when the
// suite is registered.
struct maze_case {
    const char *name;
    std::string (*text)();
};

class WholeGame : public world_test::WorldInTempDirTest,
                  public ::testing::WithParamInterface<maze_case> {};

// True for -5, 35, 75 and so on up to the last tile's stop point. The lower bound matters because
// -45 also passes the remainder test.
bool is_stop_point(int v, int tiles) {
    return (v + 5) % TILE_SIZE == 0 && -5 <= v && v <= world_test::stop_point(tiles - 1);
}

TEST_P(WholeGame, InvariantsHoldThroughoutAScriptedGame) {
    const std::string text = GetParam().text();
    ASSERT_FALSE(text.empty()) << "maze file missing";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the L step reads it.
    std::ofstream(MAZE_FILE, std::ios::binary) << text;
    grid maze;
    // Starts from the current map, so a cell the parser leaves alone still holds a defined value.
    std::memcpy(maze, map, sizeof maze);
    read_maze_text(text.data(), text.size(), maze);

    world_test::hold_letters("L");
    world_test::step(world);
    ASSERT_EQ(0, std::memcmp(map, maze, sizeof maze));

    static const char *const combos[] = {"",   "W",  "A",  "S",  "D",  "WA", "WD", "SA",
                                         "SD", "WS", "AD", "WL", "DL", "SL", "L",  "WASD"};
    unsigned seed = 12345;
    int steps = 0;
    while (steps < 5000) {
        // Unsigned wraparound keeps the sequence identical on every run, so a failing step number
        // can be reproduced.
        seed = seed * 1103515245u + 12345u;
        const char *keys = combos[(seed >> 16) % 16];
        const int length = 1 + static_cast<int>((seed >> 8) % 150);
        for (int i = 0; i < length; i++, steps++) {
            world_test::hold_letters(keys);
            // Taken before the step: the speed limit compares against it, and a carried diamond is
            // placed from it, not from the hero's new position.
            const int x = hero.x, y = hero.y;
            world_test::step(world);
            SCOPED_TRACE(testing::Message() << "step " << steps << ", keys \"" << keys << "\"");
            ASSERT_TRUE(-20 <= hero.x && hero.x <= 780 && -20 <= hero.y && hero.y <= 580)
                << "hero off the grid at " << hero.x << ", " << hero.y;
            ASSERT_LE(std::abs(hero.x - x), 1);
            ASSERT_LE(std::abs(hero.y - y), 1);
            const hero_motion &m = world.motion;
            // 120 needs its own alternative, since 125 % 40 is 5 and so it is no stop point.
            ASSERT_TRUE(m.doc_x == 120 || is_stop_point(m.doc_x, MAP_COLUMNS)) << m.doc_x;
            ASSERT_TRUE(m.doc_y == 120 || is_stop_point(m.doc_y, MAP_ROWS)) << m.doc_y;
            for (int slot = 0; slot < world.objects.diament_limit; slot++) {
                const diament &d = diamond(slot);
                if (d.carried) {
                    // Beside the hero, or where it lay in the step it was picked up.
                    const bool beside = d.x == x + 5 && d.y == y - 15;
                    const bool where_it_lay = d.x == (slot == 1 ? 395 : 35) && d.y == 35;
                    ASSERT_TRUE(beside || where_it_lay)
                        << "diamond " << slot << " at " << d.x << ", " << d.y;
                } else {
                    ASSERT_EQ(d.x, slot == 1 ? 395 : 35) << "diamond " << slot;
                    ASSERT_EQ(d.y, 35) << "diamond " << slot;
                }
            }
            ASSERT_TRUE(35 <= monster_in(1).x && monster_in(1).x <= 395);
            // Some key sets include L, so this also covers reloads in mid-game, which read the
            // same file again.
            ASSERT_EQ(0, std::memcmp(map, maze, sizeof maze));
        }
        if (keys[0] == '\0' && length >= 70) { // long enough to reach the target
            EXPECT_TRUE(is_stop_point(hero.x, MAP_COLUMNS) && is_stop_point(hero.y, MAP_ROWS))
                << "at rest off a stop point: " << hero.x << ", " << hero.y << " after step "
                << steps;
        }
    }
}

// The lambda makes the maze's name the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Mazes, WholeGame,
                         ::testing::Values(maze_case{"bundled", bundled_maze},
                                           maze_case{"built_in", built_in_maze},
                                           maze_case{"scattered", scattered_maze}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
