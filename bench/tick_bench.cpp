// The cost of one logic step, idle, walking and reloading the maze, and of a
// pass that catches up on half a second of owed steps.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "bench_data.h"
#include "game.h"
#include "shell/main_loop.h"
#include "shell/tick_counter.h"
#include "world/map.h"
#include "world/world.h"

namespace {

void release_all_keys() {
    for (int k = 0; k < KEY_MAX; k++)
        key[k] = 0;
}

// A fresh world on the built-in maze, nothing held, the pointer down and to
// the right of the hero so the aim has a real angle to work out.
void start_fresh(world_state &world) {
    release_all_keys();
    restore_initial_map();
    start_world(world);
    mouse_x = 600;
    mouse_y = 400;
}

// Walks the hero along its row, right to the wall and back. The key turns
// while the hero is still short of its target, so the step that takes the new
// key moves it one more pixel and every step moves it.
constexpr int turn_left_at = 700; // right-most stop point is 715
constexpr int turn_right_at = 50; // left-most stop point is 35

void steer_back_and_forth() {
    if (key[KEY_D] && hero.x >= turn_left_at) {
        key[KEY_D] = 0;
        key[KEY_A] = 1;
    } else if (key[KEY_A] && hero.x <= turn_right_at) {
        key[KEY_A] = 0;
        key[KEY_D] = 1;
    }
}

// D held from the start position; the first step only sets the target.
// Returns false when some step of a few laps leaves the hero where it was.
bool start_walking(world_state &world) {
    start_fresh(world);
    key[KEY_D] = 1;
    run_tick(world);
    for (int i = 0; i < 3000; i++) {
        const int before = hero.x;
        steer_back_and_forth();
        run_tick(world);
        if (hero.x == before)
            return false;
    }
    return true;
}

void BM_run_tick_idle(benchmark::State &state) {
    world_state world;
    start_fresh(world);
    run_tick(world);
    for (auto _ : state) {
        run_tick(world);
        benchmark::ClobberMemory();
    }
    release_all_keys();
}
BENCHMARK(BM_run_tick_idle);

void BM_run_tick_walking(benchmark::State &state) {
    world_state world;
    if (!start_walking(world)) {
        state.SkipWithError("the hero stood still in a step of the walk");
        return;
    }
    long moved = 0;
    for (auto _ : state) {
        const int before = hero.x;
        steer_back_and_forth();
        run_tick(world);
        moved += hero.x != before;
    }
    if (moved != static_cast<long>(state.iterations()))
        state.SkipWithError("the hero stood still in a measured step");
    release_all_keys();
}
BENCHMARK(BM_run_tick_walking);

// L held with the bundled "liczby.txt" in the working directory, as when the
// game runs from data/.
void BM_run_tick_reloading(benchmark::State &state) {
    char previous_dir[PATH_MAX];
    if (getcwd(previous_dir, sizeof previous_dir) == nullptr || chdir(data_dir().c_str()) != 0) {
        state.SkipWithError("cannot enter the data directory");
        return;
    }
    world_state world;
    start_fresh(world);
    key[KEY_L] = 1;
    map[0][0] = SHRT_MIN; // a code no maze file here holds: shows that the file was read
    run_tick(world);
    const bool file_read = map[0][0] != SHRT_MIN;
    if (file_read) {
        for (auto _ : state) {
            run_tick(world);
            benchmark::ClobberMemory();
        }
    } else {
        state.SkipWithError("\"liczby.txt\" was not read from the data directory");
    }
    release_all_keys();
    restore_initial_map();
    if (chdir(previous_dir) != 0)
        state.SkipWithError("cannot go back to the working directory");
}
BENCHMARK(BM_run_tick_reloading);

// The main loop's pass after a half-second stall: 50 owed steps back to back,
// with the hero walking, then the frame, stood in for by Esc.
world_state *catch_up_world = nullptr;

void walking_step(game &) {
    steer_back_and_forth();
    run_tick(*catch_up_world);
}

void press_esc(game &) {
    key[KEY_ESC] = 1;
}

void BM_catch_up_50(benchmark::State &state) {
    game g;
    if (!start_walking(g.world)) {
        state.SkipWithError("the hero stood still in a step of the walk");
        return;
    }
    catch_up_world = &g.world;
    for (auto _ : state) {
        key[KEY_ESC] = 0;
        speed.store(50);
        run_main_loop(g, walking_step, press_esc);
    }
    catch_up_world = nullptr;
    release_all_keys();
}
BENCHMARK(BM_catch_up_50);

} // namespace
