// The level editor's reanalysis: from the end of a stroke (the new grid
// handed to the analysis thread) to the overlay current (its result taken by
// the window), on the bundled maze and on the open room the game starts
// with, the maze with the most hero states. Beside the level tool's own check
// of the same grids (BM_check_bundled, and BM_level_check_open_room
// here), run in the same way. Target: 40 ms. And how soon a stop ends the
// search under way (BM_editor_stop_searching).
// And a frame of the window with a hostile file open: a number of a million
// digits, its finding picked in the panel. Target: under 20 ms.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "../tests/unit/maze_fixtures.h"
#include "../tests/unit/worker_running.h"
#include "bench_data.h"
#include "editor/analysis/analysis_worker.h"
#include "editor/commands.h"
#include "editor/document/document.h"
#include "editor/document/maze_claim.h"
#include "editor/layout.h"
#include "editor/window.h"
#include "editor/window_draw.h"
#include "level/level.h"
#include "level_draw/tiles.h"
#include "world/map.h"

namespace {

std::mutex ready_lock;
std::condition_variable ready;
bool result_in = false;

void on_result() {
    const std::lock_guard<std::mutex> held(ready_lock);
    result_in = true;
    ready.notify_one();
}

bool load_grid(const char *which, maze_grid &grid) {
    if (std::strcmp(which, "open_room") == 0) {
        std::memcpy(grid, initial_map, sizeof grid);
        return true;
    }
    const std::string path = data_path(MAZE_FILE);
    auto maze = std::make_unique<maze_text>();
    if (!load_maze_text(path.c_str(), initial_map, *maze))
        return false;
    std::memcpy(grid, maze->grid, sizeof grid);
    return true;
}

void reanalyse(benchmark::State &state, const char *which) {
    maze_grid grid;
    tile_set tiles = find_tile_set(data_path(MAZE_FILE).c_str(), nullptr);
    if (!load_grid(which, grid) || !load_tile_set(tiles)) {
        state.SkipWithError("cannot read the bundled maze or its tile set");
        return;
    }
    analysis_worker worker;
    worker.tiles = tiles;
    worker.wake = on_result;
    start_analysis_worker(worker);
    std::uint64_t generation = 0;
    grid_analysis shown;
    for (auto _ : state) {
        grid[1][1] = static_cast<std::int16_t>(generation % 2 == 0 ? 15 : 14); // a stroke
        ask_for_analysis(worker, grid, ++generation);
        std::uint64_t got = 0;
        while (got != generation) {
            std::unique_lock<std::mutex> held(ready_lock);
            ready.wait(held, [] { return result_in; });
            result_in = false;
            held.unlock();
            take_analysis(worker, shown, got);
        }
    }
    stop_analysis_worker(worker);
    release_tile_set(tiles);
    state.counters["findings"] = static_cast<double>(shown.findings.size());
}

void BM_editor_reanalyse(benchmark::State &state, const char *which) {
    reanalyse(state, which);
}
BENCHMARK_CAPTURE(BM_editor_reanalyse, bundled, "bundled")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_editor_reanalyse, open_room, "open_room")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Closing the window in the middle of a search: from the stop asked to the
// analysis thread ended, the search under way given up. In the analysis of
// the open room, and in the search of the fixes of a walled-off corner (a
// few dozen whole checks). Target: 100 ms.
void BM_editor_stop_searching(benchmark::State &state, analysis_job during) {
    maze_grid grid;
    if (during == analysis_job::fixes)
        maze_test::grid_of(maze_test::walled_corner, grid);
    tile_set tiles = find_tile_set(data_path(MAZE_FILE).c_str(), nullptr);
    if ((during != analysis_job::fixes && !load_grid("open_room", grid)) || !load_tile_set(tiles)) {
        state.SkipWithError("cannot read the bundled tile set");
        return;
    }
    int given_up = 0;
    for (auto _ : state) {
        analysis_worker worker;
        worker.tiles = tiles;
        start_analysis_worker(worker);
        ask_for_analysis(worker, grid, 1);
        if (!runs_within(worker, during, std::chrono::seconds(10))) {
            stop_analysis_worker(worker);
            state.SkipWithError("the search was over before it could be stopped");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // well into it
        const auto from = std::chrono::steady_clock::now();
        stop_analysis_worker(worker);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
        given_up += worker.given_up;
    }
    release_tile_set(tiles);
    state.counters["given_up"] = static_cast<double>(given_up);
}
BENCHMARK_CAPTURE(BM_editor_stop_searching, analysis, analysis_job::analysis)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_editor_stop_searching, fixes, analysis_job::fixes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The level tool's check of the open room, for the comparison.
void BM_level_check_open_room(benchmark::State &state) {
    maze_grid grid;
    std::memcpy(grid, initial_map, sizeof grid);
    tile_set tiles = find_tile_set(data_path(MAZE_FILE).c_str(), nullptr);
    auto maze = std::make_unique<maze_text>();
    // The bundled file's text, its grid the open room: the reading and the
    // tile judgements as for any file, the search over the open room.
    if (!load_maze_text(data_path(MAZE_FILE).c_str(), initial_map, *maze) ||
        !load_tile_set(tiles)) {
        state.SkipWithError("cannot read the bundled maze or its tile set");
        return;
    }
    std::memcpy(maze->grid, grid, sizeof grid);
    for (auto _ : state) {
        const maze_analysis analysis = analyse_maze(*maze, tiles, false);
        benchmark::DoNotOptimize(analysis.reach.states);
    }
    release_tile_set(tiles);
}
BENCHMARK(BM_level_check_open_room)->Unit(benchmark::kMillisecond)->UseRealTime();

// The recovery file written as the editor writes it while the maker edits:
// on the window's thread, once a second at most unless 50 changes come
// sooner, so it must stay far below a frame (10 ms at the game's pace).
void BM_editor_write_recovery(benchmark::State &state) {
    char directory[] = "/tmp/labirynt-bench-XXXXXX";
    if (::mkdtemp(directory) == nullptr) {
        state.SkipWithError("cannot make a scratch directory");
        return;
    }
    auto doc = std::make_unique<document>();
    doc->path = std::string(directory) + "/" + MAZE_FILE;
    std::memcpy(doc->grid, initial_map, sizeof doc->grid);
    std::string message;
    for (auto _ : state) {
        doc->grid[1][1] = static_cast<std::int16_t>(doc->grid[1][1] == 15 ? 8 : 15);
        if (!write_recovery(*doc, message)) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    remove_recovery(*doc);
    ::rmdir(directory);
}
BENCHMARK(BM_editor_write_recovery)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the window over a file whose first number has a million
// digits (under the game's limit on a file's size), the finding that
// quotes it picked.
void BM_editor_frame_long_number(benchmark::State &state) {
    char directory[] = "/tmp/labirynt-bench-XXXXXX";
    if (::mkdtemp(directory) == nullptr) {
        state.SkipWithError("cannot make a scratch directory");
        return;
    }
    const std::string path = std::string(directory) + "/" + MAZE_FILE;
    std::ofstream(path) << std::string(1000000, '7') << "\n";
    auto w = std::make_unique<editor_window>();
    std::string message;
    w->tiles = find_tile_set(data_path(MAZE_FILE).c_str(), nullptr);
    if (open_document(path, w->state.doc, message) != open_outcome::opened ||
        !load_tile_set(w->tiles)) {
        state.SkipWithError("cannot read the file or the tile set");
        return;
    }
    start_session(w->state);
    w->state.question = {}; // nothing asked: the panel in sight
    const std::vector<const editor_finding *> listed = listed_findings(w->state);
    std::size_t longest = 0;
    for (std::size_t i = 0; i < listed.size(); i++)
        if (listed[i]->message.size() > listed[longest]->message.size())
            longest = i;
    w->state.view.highlighted = listed.empty() ? -1 : static_cast<int>(longest);
    w->buffer = create_bitmap(EDITOR_WIDTH, EDITOR_HEIGHT);
    BITMAP *map_area = create_sub_bitmap(w->buffer, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    for (auto _ : state)
        draw_editor(*w, w->buffer, map_area);
    state.counters["message_bytes"] =
        listed.empty() ? 0.0 : static_cast<double>(listed[longest]->message.size());
    destroy_bitmap(map_area);
    destroy_bitmap(w->buffer);
    release_tile_set(w->tiles);
    release_maze(w->state.doc);
    ::unlink(path.c_str());
    ::rmdir(directory);
}
BENCHMARK(BM_editor_frame_long_number)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
