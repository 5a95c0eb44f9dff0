// The level tool's check of a maze: the reading, the tile judgements and the
// exact searches of every hero state (the maze loaded from the start and
// anywhere in the built-in room), on the bundled maze and on the open room
// the game starts with (the most states a maze gives). Budget: 1 s and
// 128 MiB; docs/performance.md has the figures.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench_data.h"
#include "bundled_maze.h"
#include "level/level.h"
#include "level/side_thread.h"
#include "level_draw/tiles.h"
#include "world/map.h"

namespace {

void check_bundled(benchmark::State &state) {
    auto maze = std::make_unique<maze_text>();
    tile_set tiles;
    if (!load_bundled_maze(*maze, tiles)) {
        state.SkipWithError("cannot read the bundled maze or its tile set");
        return;
    }
    std::int64_t states = 0;
    std::size_t findings = 0;
    for (auto _ : state) {
        const maze_analysis analysis = analyse_maze(*maze, tiles, false);
        states = analysis.reach.states;
        findings = analysis.findings.size();
        benchmark::DoNotOptimize(states);
    }
    release_tile_set(tiles);
    state.counters["states"] = static_cast<double>(states);
    state.counters["findings"] = static_cast<double>(findings);
}
// Real time: the check runs its searches on two threads, and the CPU time
// of the timing thread alone would leave the other's out.
void BM_check_bundled(benchmark::State &state) {
    check_bundled(state);
}
BENCHMARK(BM_check_bundled)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on one thread, for the comparison.
void BM_check_bundled_one_thread(benchmark::State &state) {
    const one_thread_only kept;
    check_bundled(state);
}
BENCHMARK(BM_check_bundled_one_thread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_explore_open_room(benchmark::State &state) {
    restore_initial_map();
    std::int64_t states = 0;
    for (auto _ : state) {
        states = explore_maze().states;
        benchmark::DoNotOptimize(states);
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_explore_open_room)->Unit(benchmark::kMillisecond);

// The bundled maze loaded anywhere in the built-in room: the search from
// every state the hero can get into there (found once, before the timing).
void BM_explore_bundled_anywhere(benchmark::State &state) {
    const std::string path = data_path(MAZE_FILE);
    auto maze = std::make_unique<maze_text>();
    if (!load_maze_text(path.c_str(), initial_map, *maze)) {
        state.SkipWithError("cannot read the bundled maze");
        return;
    }
    explore_grid(maze->grid, premise::anywhere); // the built-in room's states, once
    std::int64_t states = 0;
    for (auto _ : state) {
        states = explore_grid(maze->grid, premise::anywhere).states;
        benchmark::DoNotOptimize(states);
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_explore_bundled_anywhere)->Unit(benchmark::kMillisecond);

} // namespace
