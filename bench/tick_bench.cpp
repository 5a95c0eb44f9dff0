// The cost of one logic step, idle, walking and reloading the maze, and of a
// pass that catches up on half a second of owed steps.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench_data.h"
#include "render/game.h"
#include "shell/main_loop.h"
#include "shell/tick_counter.h"
#include "world/game_constants.h"
#include "world/input.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/world.h"

namespace {

// Nothing held, the pointer down and to the right of the hero so the aim has
// a real angle to work out.
input_record idle_input() {
    input_record input;
    input.pointer = {600, 400};
    return input;
}

// A fresh world on the built-in maze.
void start_fresh(world_state &world) {
    restore_initial_map();
    start_world(world);
}

// Walks the hero along its row, right to the wall and back. The key turns
// while the hero is still short of its target, so the step that takes the new
// key moves it one more pixel and every step moves it.
constexpr int turn_left_at = 700; // right-most stop point is 715
constexpr int turn_right_at = 50; // left-most stop point is 35

void steer_back_and_forth(input_record &input) {
    if (input.right && hero.x >= turn_left_at) {
        input.right = false;
        input.left = true;
    } else if (input.left && hero.x <= turn_right_at) {
        input.left = false;
        input.right = true;
    }
}

// D held from the start position; the first step only sets the target.
// Returns false when some step of a few laps leaves the hero where it was.
bool start_walking(world_state &world, input_record &input) {
    start_fresh(world);
    input = idle_input();
    input.right = true;
    run_tick(world, input);
    for (int i = 0; i < 3000; i++) {
        const int before = hero.x;
        steer_back_and_forth(input);
        run_tick(world, input);
        if (hero.x == before)
            return false;
    }
    return true;
}

void BM_run_tick_idle(benchmark::State &state) {
    world_state world;
    start_fresh(world);
    const input_record input = idle_input();
    run_tick(world, input);
    for (auto _ : state) {
        run_tick(world, input);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_run_tick_idle);

void BM_run_tick_walking(benchmark::State &state) {
    world_state world;
    input_record input;
    if (!start_walking(world, input)) {
        state.SkipWithError("the hero stood still in a step of the walk");
        return;
    }
    long moved = 0;
    for (auto _ : state) {
        const int before = hero.x;
        steer_back_and_forth(input);
        run_tick(world, input);
        moved += hero.x != before;
    }
    if (moved != static_cast<long>(state.iterations()))
        state.SkipWithError("the hero stood still in a measured step");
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
    input_record input = idle_input();
    input.reload = true;
    map[0][0] = SHRT_MIN; // a code no maze file here holds: shows that the file was read
    run_tick(world, input);
    const bool file_read = map[0][0] != SHRT_MIN;
    if (file_read) {
        for (auto _ : state) {
            run_tick(world, input);
            benchmark::ClobberMemory();
        }
    } else {
        state.SkipWithError("\"liczby.txt\" was not read from the data directory");
    }
    restore_initial_map();
    if (chdir(previous_dir) != 0)
        state.SkipWithError("cannot go back to the working directory");
}
BENCHMARK(BM_run_tick_reloading);

// The main loop's pass after a half-second stall: 50 owed steps back to back,
// with the hero walking, then the frame, stood in for by Esc.
world_state *catch_up_world = nullptr;
input_record catch_up_input;

void walking_step(game &) {
    steer_back_and_forth(catch_up_input);
    run_tick(*catch_up_world, catch_up_input);
}

// The main loop looks at the library's Esc key, as the game's shell reads it.
void press_esc(game &) {
    key[KEY_ESC] = 1;
}

void BM_catch_up_50(benchmark::State &state) {
    game g;
    if (!start_walking(g.world, catch_up_input)) {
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
    key[KEY_ESC] = 0;
}
BENCHMARK(BM_catch_up_50);

} // namespace

namespace {

// The largest maze file the game reads, MAZE_FILE_LIMIT bytes of `fill`, in
// a scratch directory, with L held. Whatever the file holds, a step must stay
// far below the 10 ms between steps (budget: 2 ms), or holding L would stop
// the frames.
void reload_worst(benchmark::State &state, char fill) {
    char previous_dir[PATH_MAX];
    char scratch[] = "/tmp/labirynt-bench-XXXXXX";
    if (getcwd(previous_dir, sizeof previous_dir) == nullptr || mkdtemp(scratch) == nullptr ||
        chdir(scratch) != 0) {
        state.SkipWithError("cannot make a scratch directory");
        return;
    }
    {
        std::string text(MAZE_FILE_LIMIT, fill);
        FILE *file = std::fopen(MAZE_FILE, "wb");
        const bool written =
            file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        if (file != nullptr)
            std::fclose(file);
        if (!written)
            state.SkipWithError("cannot write the maze file");
    }
    world_state world;
    start_fresh(world);
    input_record input = idle_input();
    input.reload = true;
    for (auto _ : state) {
        run_tick(world, input);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(MAZE_FILE_LIMIT));
    restore_initial_map();
    std::remove(MAZE_FILE);
    if (chdir(previous_dir) != 0 || rmdir(scratch) != 0)
        state.SkipWithError("cannot clean up the scratch directory");
}

// White space: every byte is looked at and none ends the reading.
void BM_run_tick_reloading_worst(benchmark::State &state) {
    reload_worst(state, ' ');
}
BENCHMARK(BM_run_tick_reloading_worst);

// One number of a million digits.
void BM_run_tick_reloading_long_number(benchmark::State &state) {
    reload_worst(state, '9');
}
BENCHMARK(BM_run_tick_reloading_long_number);

} // namespace
