// The way to a tile, as the level tool's `way` and the editor's Alt find
// it: the shortest of all and the ways a person can walk, ranked, with the
// words. From the start, into a far corner of the bundled maze, and into the
// left room of a plain maze of two rooms and a corridor (tile 1 x 1, behind
// the first walk from the start).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "../tests/unit/leak_fixtures.h"
#include "bench_data.h"
#include "level/level.h"
#include "world/map.h"

namespace {

void BM_find_way(benchmark::State &state, const char *which, int column, int row) {
    maze_grid grid;
    if (std::string(which) == "two_rooms") {
        maze_test::grid_of(leak_test::two_rooms, grid);
    } else {
        auto maze = std::make_unique<maze_text>();
        if (!load_maze_text(data_path(MAZE_FILE).c_str(), initial_map, *maze)) {
            state.SkipWithError("cannot read the bundled maze");
            return;
        }
        std::memcpy(grid, maze->grid, sizeof grid);
    }
    std::size_t steps = 0;
    for (auto _ : state) {
        const hero_way way = find_way(grid, premise::start, column, row);
        if (!way.found) {
            state.SkipWithError("no way into the tile");
            return;
        }
        steps = way.records.size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK_CAPTURE(BM_find_way, bundled, "bundled", 1, 13)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_find_way, two_rooms, "two_rooms", 1, 1)->Unit(benchmark::kMillisecond);

} // namespace
