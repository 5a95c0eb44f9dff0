// All fixes of a maze: its check, then every candidate fix checked again in
// full, on the bundled maze and on small fixture mazes with a fault each.
// Budget: 2 s each; docs/performance.md has the figures.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "../tests/unit/leak_fixtures.h"
#include "../tests/unit/maze_fixtures.h"
#include "bench_data.h"
#include "bundled_maze.h"
#include "level/fixes.h"
#include "level/level.h"
#include "level_draw/tiles.h"
#include "world/map.h"

namespace {

std::size_t findings_fixed(const std::vector<std::vector<tile_fix>> &fixes) {
    std::size_t fixed = 0;
    for (const auto &some : fixes)
        fixed += !some.empty();
    return fixed;
}

void BM_fix_bundled(benchmark::State &state) {
    auto maze = std::make_unique<maze_text>();
    tile_set tiles;
    if (!load_bundled_maze(*maze, tiles)) {
        state.SkipWithError("cannot read the bundled maze or its tile set");
        return;
    }
    std::size_t fixed = 0;
    for (auto _ : state) {
        const maze_analysis analysis = analyse_maze(*maze, tiles, false);
        fixed = findings_fixed(maze_fixes(*maze, analysis, tiles, false));
        benchmark::DoNotOptimize(fixed);
    }
    release_tile_set(tiles);
    state.counters["fixed"] = static_cast<double>(fixed);
}
BENCHMARK(BM_fix_bundled)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fixture maze drawn as maze_fixtures.h draws them, every cell set.
void fix_grid(benchmark::State &state, const maze_test::picture &picture) {
    maze_grid grid;
    maze_test::grid_of(picture, grid);
    tile_set tiles = find_tile_set(data_path(MAZE_FILE).c_str(), nullptr);
    if (!load_tile_set(tiles)) {
        state.SkipWithError("cannot load the bundled tile set");
        return;
    }
    cell_marks every;
    std::memset(every, 1, sizeof every);
    std::size_t fixed = 0;
    for (auto _ : state) {
        const maze_analysis analysis = check_grid(grid, every, tiles, false);
        fixed = findings_fixed(grid_fixes(grid, every, analysis, tiles, false));
        benchmark::DoNotOptimize(fixed);
    }
    release_tile_set(tiles);
    state.counters["fixed"] = static_cast<double>(fixed);
}

// Floor reached only after a walk: openings and the fill.
void BM_fix_closed_room(benchmark::State &state) {
    fix_grid(state, maze_test::closed_room);
}
BENCHMARK(BM_fix_closed_room)->Unit(benchmark::kMillisecond)->UseRealTime();

// An open border and a start on a wall.
const maze_test::picture open_border_start_on_wall = {{
    "#####.##############",
    "#..........#########",
    "#..........#########",
    "#.........##########",
}};
void BM_fix_open_border_start_on_wall(benchmark::State &state) {
    fix_grid(state, open_border_start_on_wall);
}
BENCHMARK(BM_fix_open_border_start_on_wall)->Unit(benchmark::kMillisecond)->UseRealTime();

// Three diamonds in a corner walled off.
void BM_fix_walled_corner(benchmark::State &state) {
    fix_grid(state, maze_test::walled_corner);
}
BENCHMARK(BM_fix_walled_corner)->Unit(benchmark::kMillisecond)->UseRealTime();

// Walls the hero steps into that lead to a room nothing else reaches:
// across a corner, and on the first walk; doors found for both.
void BM_fix_room_behind_a_corner(benchmark::State &state) {
    fix_grid(state, leak_test::room_behind_a_corner);
}
BENCHMARK(BM_fix_room_behind_a_corner)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_fix_room_behind_the_first_walk(benchmark::State &state) {
    fix_grid(state, leak_test::room_behind_the_first_walk);
}
BENCHMARK(BM_fix_room_behind_the_first_walk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
