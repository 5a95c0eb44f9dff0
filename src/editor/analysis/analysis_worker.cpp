// The analysis thread: waits for a grid, analyses its own copy, hands the
// result back and wakes the window.
#include "editor/analysis/analysis_worker.h"

#include <signal.h>

#include <cstring>

namespace {

void serve(analysis_worker &w) {
    std::unique_lock<std::mutex> held(w.lock);
    for (;;) {
        w.work.wait(held, [&] { return w.stopping || w.grid_asked || w.way_asked; });
        if (w.stopping)
            return;
        maze_grid grid;
        if (w.grid_asked) {
            // The grid is analysed first: the overlay is what every edit
            // waits for.
            std::memcpy(grid, w.grid, sizeof grid);
            const std::uint64_t generation = w.grid_generation;
            w.grid_asked = false;
            held.unlock();
            grid_analysis result = analyse_grid(grid, w.tiles, w.tiles_failed);
            held.lock();
            w.analysis = std::move(result);
            w.analysis_generation = generation;
            w.analysis_done = true;
        } else {
            std::memcpy(grid, w.way_grid, sizeof grid);
            const std::uint64_t generation = w.way_generation;
            const tile_ref to = w.way_tile;
            w.way_asked = false;
            held.unlock();
            shortest_way result = way_to_tile(grid, to.column, to.row);
            held.lock();
            w.way = std::move(result);
            w.done_way_generation = generation;
            w.done_way_tile = to;
            w.way_done = true;
        }
        if (w.wake != nullptr)
            w.wake();
    }
}

} // namespace

void start_analysis_worker(analysis_worker &w) {
    // A new thread takes its mask from the one that starts it.
    sigset_t quit, before;
    sigemptyset(&quit);
    for (int signum : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&quit, signum);
    pthread_sigmask(SIG_BLOCK, &quit, &before);
    w.thread = std::thread(serve, std::ref(w));
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void stop_analysis_worker(analysis_worker &w) {
    {
        const std::lock_guard<std::mutex> held(w.lock);
        w.stopping = true;
    }
    w.work.notify_one();
    if (w.thread.joinable())
        w.thread.join();
}

void ask_for_analysis(analysis_worker &w, const maze_grid &grid, std::uint64_t generation) {
    {
        const std::lock_guard<std::mutex> held(w.lock);
        std::memcpy(w.grid, grid, sizeof w.grid);
        w.grid_generation = generation;
        w.grid_asked = true;
    }
    w.work.notify_one();
}

void ask_for_way(analysis_worker &w, const maze_grid &grid, std::uint64_t generation, tile_ref to) {
    {
        const std::lock_guard<std::mutex> held(w.lock);
        std::memcpy(w.way_grid, grid, sizeof w.way_grid);
        w.way_generation = generation;
        w.way_tile = to;
        w.way_asked = true;
    }
    w.work.notify_one();
}

bool take_analysis(analysis_worker &w, grid_analysis &out, std::uint64_t &generation) {
    const std::lock_guard<std::mutex> held(w.lock);
    if (!w.analysis_done)
        return false;
    out = std::move(w.analysis);
    generation = w.analysis_generation;
    w.analysis_done = false;
    return true;
}

bool take_way(analysis_worker &w, shortest_way &out, std::uint64_t &generation, tile_ref &to) {
    const std::lock_guard<std::mutex> held(w.lock);
    if (!w.way_done)
        return false;
    out = std::move(w.way);
    generation = w.done_way_generation;
    to = w.done_way_tile;
    w.way_done = false;
    return true;
}
