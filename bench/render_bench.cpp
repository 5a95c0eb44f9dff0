// The cost of `labirynt-maze render` on the bundled maze, short of starting
// the process: reading the maze, loading the tile set, drawing the map layer
// and writing the PNG (atomically, synced) into a temporary directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_data.h"
#include "maze_tool/commands.h"
#include "world/game_constants.h"

namespace {

void BM_render(benchmark::State &state) {
    char directory[] = "/tmp/labirynt-render-bench-XXXXXX";
    if (::mkdtemp(directory) == nullptr) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    const std::string maze = data_path(MAZE_FILE);
    const std::string tiles = data_path(TILESET_IMAGE_FILE);
    const std::string output = std::string(directory) + "/preview.png";
    const render_request request{maze.c_str(), output.c_str(),    tiles.c_str(), 1,
                                 false,        judged_loads::both};
    bool ok = render_maze_file(request) == 0; // untimed: files into the caches
    for (auto _ : state) {
        if (!ok)
            break;
        ok = render_maze_file(request) == 0;
    }
    if (!ok)
        state.SkipWithError("render failed (its message is above)");
    std::remove(output.c_str());
    ::rmdir(directory);
}
BENCHMARK(BM_render)->Unit(benchmark::kMillisecond);

} // namespace
