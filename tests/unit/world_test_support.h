// A fresh world for each test: the built-in maze, no key held, the pointer at
// the top left and every object at its start. Steps are driven with input
// records, as the game's shell drives them; nothing from the display is
// installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_dir.h"
#include "world/input.h"
#include "world/map.h"
#include "world/world.h"

namespace world_test {

// What the player does in each step that `step` runs: keys and pointer.
inline input_record held;

// Holds the keys named by their letters ("WD", "L", ""), and only those; the
// pointer stays where it is.
inline void hold_letters(const char *letters) {
    held.up = held.left = held.down = held.right = held.reload = false;
    for (const char *c = letters; *c != '\0'; c++) {
        switch (*c) {
        case 'W':
            held.up = true;
            break;
        case 'A':
            held.left = true;
            break;
        case 'S':
            held.down = true;
            break;
        case 'D':
            held.right = true;
            break;
        case 'L':
            held.reload = true;
            break;
        default:
            ADD_FAILURE() << "no key for letter " << *c;
        }
    }
}

inline void step(world_state &world, int steps = 1) {
    for (int i = 0; i < steps; i++)
        run_tick(world, held);
}

// The stop point of a tile: where the hero comes to rest in it.
constexpr int stop_point(int tile) {
    return tile * TILE_SIZE - 5;
}

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        restore_initial_map();
        held = input_record{};
        start_world(world);
    }
    void TearDown() override {
        held = input_record{};
        restore_initial_map();
    }

    diament &diamond(int slot) { return *world.objects.diamonds[slot]; }
    monster &monster_in(int slot) { return *world.objects.monsters[slot]; }

    world_state world;
};

// The same, working in a scratch directory of its own, where "liczby.txt" can
// be written and removed; the working directory is put back afterwards.
class WorldInTempDirTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(dir.made());
        home = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
    }
    void TearDown() override {
        if (!home.empty())
            std::filesystem::current_path(home);
        WorldTest::TearDown();
    }

    test_files::scratch_dir dir;
    std::filesystem::path home;
};

} // namespace world_test
