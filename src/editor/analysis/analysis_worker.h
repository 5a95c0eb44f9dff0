// The analysis runs beside the window, on a thread of its own and a copy of
// the grid, so that painting never waits for it. Each grid handed over
// carries the document's generation; a result is current only for the
// generation it was made from, and a newer grid supersedes an older one that
// has not started.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "editor/analysis/analysis.h"
#include "level/level.h"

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

    // Asked for, newest only.
    bool grid_asked = false;
    std::uint64_t grid_generation = 0;
    maze_grid grid{};
    bool way_asked = false;
    std::uint64_t way_generation = 0;
    maze_grid way_grid{};
    tile_ref way_tile{};

    // Done, not yet taken.
    bool analysis_done = false;
    std::uint64_t analysis_generation = 0;
    grid_analysis analysis;
    bool way_done = false;
    std::uint64_t done_way_generation = 0;
    tile_ref done_way_tile{};
    shortest_way way;
};

// Starts the thread with the quit signals (SIGTERM, SIGINT, SIGHUP) blocked
// in it, so that they land on the window's thread alone, whatever the
// caller's mask.
void start_analysis_worker(analysis_worker &w);
void stop_analysis_worker(analysis_worker &w); // waits for a running analysis

// Hands over a grid to analyse (or a tile to find the way to).
void ask_for_analysis(analysis_worker &w, const maze_grid &grid, std::uint64_t generation);
void ask_for_way(analysis_worker &w, const maze_grid &grid, std::uint64_t generation, tile_ref to);

// Takes a finished result, if there is one.
bool take_analysis(analysis_worker &w, grid_analysis &out, std::uint64_t &generation);
bool take_way(analysis_worker &w, shortest_way &out, std::uint64_t &generation, tile_ref &to);
