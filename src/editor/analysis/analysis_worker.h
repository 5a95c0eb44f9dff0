// The analysis runs beside the window, on a thread of its own and a copy of
// the grid, so that painting never waits for it. Each grid handed over
// carries the document's generation; a result is current only for the
// generation it was made from. A newer grid supersedes an older one: one
// that has not started is dropped, and the search under way for an older
// one stops at once. The overlay comes first; the findings' fixes, which
// take far longer, follow as a second result for the same grid.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "editor/analysis/analysis.h"
#include "level/level.h"

// What the thread is doing.
enum class analysis_job { none, analysis, way, fixes };

struct analysis_worker {
    // Set before start; read by the thread only. The facts are plain data,
    // found on the window's thread: the thread never calls the library.
    tile_facts tiles;
    bool tiles_failed = false;
    void (*wake)() = nullptr; // tells the window a result is ready

    std::thread thread;
    std::mutex lock;
    std::condition_variable work;
    bool stopping = false;
    analysis_job running = analysis_job::none;
    // Polled by the search under way: set when what it searches for is no
    // longer wanted, or the thread is to end.
    std::atomic<bool> give_up{false};
    int given_up = 0; // searches ended early so, for the tests to see

    // Asked for, newest only.
    bool grid_asked = false;
    std::uint64_t grid_generation = 0;
    maze_grid grid{};
    bool way_asked = false;
    std::uint64_t way_generation = 0;
    maze_grid way_grid{};
    tile_ref way_tile{};
    // The last grid analysed, whose fixes are still to search: a way asked
    // meanwhile goes first, and the search starts again after it.
    bool fixes_wanted = false;
    std::uint64_t fixes_generation = 0;
    maze_grid fixes_grid{};
    maze_analysis checked;

    // Done, not yet taken.
    bool analysis_done = false;
    std::uint64_t analysis_generation = 0;
    grid_analysis analysis;
    bool way_done = false;
    std::uint64_t done_way_generation = 0;
    tile_ref done_way_tile{};
    shortest_way way;
    bool fixes_done = false;
    std::uint64_t done_fixes_generation = 0;
    std::vector<editor_fix> fixes;
};

// Starts the thread with the quit signals (SIGTERM, SIGINT, SIGHUP) blocked
// in it, so that they land on the window's thread alone, whatever the
// caller's mask.
void start_analysis_worker(analysis_worker &w);
// Ends the search under way early and waits for the thread to end.
void stop_analysis_worker(analysis_worker &w);

// Hands over a grid to analyse (or a tile to find the way to).
void ask_for_analysis(analysis_worker &w, const maze_grid &grid, std::uint64_t generation);
void ask_for_way(analysis_worker &w, const maze_grid &grid, std::uint64_t generation, tile_ref to);

// Takes a finished result, if there is one.
bool take_analysis(analysis_worker &w, grid_analysis &out, std::uint64_t &generation);
bool take_way(analysis_worker &w, shortest_way &out, std::uint64_t &generation, tile_ref &to);
bool take_fixes(analysis_worker &w, std::vector<editor_fix> &out, std::uint64_t &generation);
