// A fresh world for each test: the built-in maze, no key held, the pointer at
// the top left and every object at its start. Nothing from the display is
// installed; the key table and the pointer are plain globals.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "world/map.h"
#include "world/world.h"

namespace world_test {

inline void release_all_keys() {
    for (int k = 0; k < KEY_MAX; k++)
        key[k] = 0;
}

// Holds exactly the given keys; every other key is released.
template <typename... Keys> void hold(Keys... keys) {
    release_all_keys();
    ((key[keys] = 1), ...);
}

// Holds the keys named by their letters ("WD", "L", ""), and only those.
inline void hold_letters(const char *letters) {
    release_all_keys();
    for (const char *c = letters; *c != '\0'; c++) {
        switch (*c) {
        case 'W':
            key[KEY_W] = 1;
            break;
        case 'A':
            key[KEY_A] = 1;
            break;
        case 'S':
            key[KEY_S] = 1;
            break;
        case 'D':
            key[KEY_D] = 1;
            break;
        case 'L':
            key[KEY_L] = 1;
            break;
        default:
            ADD_FAILURE() << "no key for letter " << *c;
        }
    }
}

inline void step(world_state &world, int steps = 1) {
    for (int i = 0; i < steps; i++)
        run_tick(world);
}

// The stop point of a tile: where the hero comes to rest in it.
constexpr int stop_point(int tile) {
    return tile * TILE_SIZE - 5;
}

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        restore_initial_map();
        release_all_keys();
        mouse_x = 0;
        mouse_y = 0;
        start_world(world);
    }
    void TearDown() override {
        release_all_keys();
        restore_initial_map();
    }

    diament &diamond(int slot) { return *world.objects.diamonds[slot]; }
    monster &monster_in(int slot) { return *world.objects.monsters[slot]; }

    world_state world;
};

// The same, working in a fresh temporary directory, where "liczby.txt" can
// be written and removed.
class WorldInTempDirTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        home = std::filesystem::current_path();
        char pattern[] = "/tmp/labirynt-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(dir);
        WorldTest::TearDown();
    }

    std::filesystem::path home, dir;
};

} // namespace world_test
