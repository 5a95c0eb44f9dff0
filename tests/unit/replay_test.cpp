// A game is its input records: a session played by a scripted player (who
// looks at the world to decide, as a person would) is recorded as the list of
// records the steps were given, and replaying that list in a fresh world
// must pass through the same states, step for step. A rule that read a
// device, a clock or state kept outside the world would break the replay.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "maze_fixtures.h"
#include "scratch_dir.h"
#include "world/game_constants.h"
#include "world/input.h"
#include "world_test_support.h"

namespace {

// Everything a step can change, in one comparable record.
struct snapshot {
    int hero_x, hero_y, doc_x, doc_y;
    bool up, down, left, right;
    float direction;
    int patrol_x, patrol_state, patrol_target_x;
    int diamond_x[4], diamond_y[4];
    bool carried[4];
    std::int16_t map[MAP_ROWS][MAP_COLUMNS];

    bool operator==(const snapshot &o) const {
        return std::tie(hero_x, hero_y, doc_x, doc_y, up, down, left, right, direction, patrol_x,
                        patrol_state, patrol_target_x) ==
                   std::tie(o.hero_x, o.hero_y, o.doc_x, o.doc_y, o.up, o.down, o.left, o.right,
                            o.direction, o.patrol_x, o.patrol_state, o.patrol_target_x) &&
               std::memcmp(diamond_x, o.diamond_x, sizeof diamond_x) == 0 &&
               std::memcmp(diamond_y, o.diamond_y, sizeof diamond_y) == 0 &&
               std::memcmp(carried, o.carried, sizeof carried) == 0 &&
               std::memcmp(map, o.map, sizeof map) == 0;
    }
};

snapshot take_snapshot(const world_state &w) {
    snapshot s{};
    s.hero_x = hero.x;
    s.hero_y = hero.y;
    s.doc_x = w.motion.doc_x;
    s.doc_y = w.motion.doc_y;
    s.up = w.motion.move_up;
    s.down = w.motion.move_down;
    s.left = w.motion.move_left;
    s.right = w.motion.move_right;
    s.direction = w.direction;
    const monster &m = *w.objects.monsters[1];
    s.patrol_x = m.x;
    s.patrol_state = m.patrol_state;
    s.patrol_target_x = m.patrol_target_x;
    for (int i = 0; i < 4; i++) {
        s.diamond_x[i] = w.objects.diamonds[i]->x;
        s.diamond_y[i] = w.objects.diamonds[i]->y;
        s.carried[i] = w.objects.diamonds[i]->carried;
    }
    std::memcpy(s.map, map, sizeof s.map);
    return s;
}

// The player: up the corridor to diamond 1, left to the stack of three, a
// moment of L to load the maze (which walls off the way right), then right
// into that wall, and a row down beside it. The pointer wanders about the
// hero all along.
class scripted_player {
  public:
    input_record next(const world_state &w, int tick) {
        input_record in;
        in.pointer = {hero.x + 20 + (tick % 90) - 45, hero.y + 20 + (tick % 70) - 35};
        const bool all_carried = w.objects.diamonds[0]->carried && w.objects.diamonds[1]->carried;
        if (phase == 0 && w.objects.diamonds[1]->carried)
            phase = 1;
        if (phase == 1 && all_carried && hero.x == 35 && hero.y == 35)
            phase = 2, phase_start = tick;
        if (phase == 2 && tick - phase_start == 5)
            phase = 3, phase_start = tick;
        if (phase == 3 && tick - phase_start == 400)
            phase = 4;
        in.up = phase == 0;
        in.left = phase == 1;
        in.reload = phase == 2;
        in.right = phase == 3;
        in.down = phase == 3 && tick - phase_start >= 300 && tick - phase_start < 310;
        return in;
    }

  private:
    int phase = 0;
    int phase_start = 0;
};

class Replay : public world_test::WorldInTempDirTest {};

TEST_F(Replay, RecordedInputRecordsReplayTheSameGameStepForStep) {
    std::int16_t loaded[MAP_ROWS][MAP_COLUMNS];
    std::memcpy(loaded, initial_map, sizeof loaded);
    for (int row = 1; row < 6; row++)
        loaded[row][6] = WALL_TILE;
    ASSERT_TRUE(test_files::write_file(MAZE_FILE, maze_test::text_of(loaded)));

    constexpr int ticks = 1500;
    std::vector<input_record> recording;
    std::vector<snapshot> states;
    scripted_player player;
    for (int tick = 0; tick < ticks; tick++) {
        recording.push_back(player.next(world, tick));
        run_tick(world, recording.back());
        states.push_back(take_snapshot(world));
    }
    // The session did what it is for: walked, picked up, reloaded.
    for (int i = 0; i < 4; i++)
        ASSERT_TRUE(world.objects.diamonds[i]->carried) << "diamond " << i;
    ASSERT_EQ(0, std::memcmp(map, loaded, sizeof loaded));
    ASSERT_EQ(hero.x, 195); // stopped by the loaded wall in column 6
    ASSERT_EQ(hero.y, 75);

    // Twice, so that nothing the first replay leaves behind counts either.
    for (int replay = 0; replay < 2; replay++) {
        restore_initial_map();
        start_world(world);
        for (int tick = 0; tick < ticks; tick++) {
            run_tick(world, recording[tick]);
            ASSERT_TRUE(take_snapshot(world) == states[tick])
                << "replay " << replay << " parts from the recorded game in step " << tick + 1;
        }
    }
}

} // namespace
