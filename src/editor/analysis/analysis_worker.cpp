// The analysis thread: waits for a grid, analyses its own copy, hands the
// result back and wakes the window; then searches the findings' fixes.
#include "editor/analysis/analysis_worker.h"

#include <signal.h>

#include <cstring>

namespace {

// Runs `search` with the lock let go. False when it was told to give up:
// its result is then dropped.
template <typename Search>
bool run_unlocked(analysis_worker &w, std::unique_lock<std::mutex> &held, analysis_job job,
                  Search search) {
    w.running = job;
    w.give_up = false;
    held.unlock();
    search();
    held.lock();
    w.running = analysis_job::none;
    if (!w.give_up)
        return true;
    w.given_up++;
    return false;
}

void analyse(analysis_worker &w, std::unique_lock<std::mutex> &held) {
    maze_grid grid;
    std::memcpy(grid, w.grid, sizeof grid);
    const std::uint64_t generation = w.grid_generation;
    w.grid_asked = false;
    w.fixes_wanted = false;
    grid_analysis result;
    maze_analysis checked;
    if (!run_unlocked(w, held, analysis_job::analysis, [&] {
            result = analyse_grid(grid, w.tiles, w.tiles_failed, &w.give_up, &checked);
        }))
        return;
    w.analysis = std::move(result);
    w.analysis_generation = generation;
    w.analysis_done = true;
    std::memcpy(w.fixes_grid, grid, sizeof grid);
    w.fixes_generation = generation;
    w.checked = std::move(checked);
    w.fixes_wanted = true;
}

void find_the_way(analysis_worker &w, std::unique_lock<std::mutex> &held) {
    maze_grid grid;
    std::memcpy(grid, w.way_grid, sizeof grid);
    const std::uint64_t generation = w.way_generation;
    const tile_ref to = w.way_tile;
    w.way_asked = false;
    shortest_way result;
    if (!run_unlocked(w, held, analysis_job::way,
                      [&] { result = way_to_tile(grid, to.column, to.row, &w.give_up); }))
        return;
    w.way = std::move(result);
    w.done_way_generation = generation;
    w.done_way_tile = to;
    w.way_done = true;
}

void find_fixes(analysis_worker &w, std::unique_lock<std::mutex> &held) {
    // The grid and its check stay the worker's until the search ends: only
    // this thread replaces them.
    std::vector<editor_fix> result;
    if (!run_unlocked(w, held, analysis_job::fixes, [&] {
            result = fixes_of(w.fixes_grid, w.checked, w.tiles, w.tiles_failed, &w.give_up);
        }))
        return; // still wanted, unless a newer grid came
    w.fixes_wanted = false;
    w.fixes = std::move(result);
    w.done_fixes_generation = w.fixes_generation;
    w.fixes_done = true;
}

void serve(analysis_worker &w) {
    std::unique_lock<std::mutex> held(w.lock);
    for (;;) {
        w.work.wait(held,
                    [&] { return w.stopping || w.grid_asked || w.way_asked || w.fixes_wanted; });
        if (w.stopping)
            return;
        // The grid first: the overlay is what every edit waits for; then a
        // way, which the maker waits for with a key held.
        if (w.grid_asked)
            analyse(w, held);
        else if (w.way_asked)
            find_the_way(w, held);
        else
            find_fixes(w, held);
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
        w.give_up = true;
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
        // Whatever runs is about an older grid.
        if (w.running != analysis_job::none)
            w.give_up = true;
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
        // The maker waits for the way; the fixes start again after it.
        if (w.running == analysis_job::fixes)
            w.give_up = true;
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

bool take_fixes(analysis_worker &w, std::vector<editor_fix> &out, std::uint64_t &generation) {
    const std::lock_guard<std::mutex> held(w.lock);
    if (!w.fixes_done)
        return false;
    out = std::move(w.fixes);
    generation = w.done_fixes_generation;
    w.fixes_done = false;
    return true;
}
