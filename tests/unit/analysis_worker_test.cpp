// The editor's analysis thread, with no window and no library: it takes the
// tile set's facts as plain data, keeps only the newest grid asked for,
// gives up a search that is no longer wanted, hands the fixes over after
// the overlay, and takes no quit signal (they belong to the window's
// thread).
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "editor/analysis/analysis_worker.h"
#include "maze_fixtures.h"
#include "whole_tiles.h"
#include "worker_running.h"

namespace {

// What the worker's wake call saw, on the worker's own thread.
std::mutex seen_lock;
std::condition_variable seen_change;
int wakes = 0;
bool quit_signals_blocked = true;

void note_wake() {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    const std::lock_guard<std::mutex> held(seen_lock);
    for (int signum : {SIGTERM, SIGINT, SIGHUP})
        quit_signals_blocked = quit_signals_blocked && sigismember(&mask, signum) == 1;
    wakes++;
    seen_change.notify_all();
}

class AnalysisWorker : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            const std::lock_guard<std::mutex> held(seen_lock);
            wakes = 0;
            quit_signals_blocked = true;
        }
        w.tiles = whole_tiles();
        w.wake = note_wake;
    }
    void TearDown() override { stop_analysis_worker(w); }

    // Waits (with a generous bound) for the result of `generation`.
    bool result_for(std::uint64_t generation, grid_analysis &out) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::uint64_t got = 0;
        while (std::chrono::steady_clock::now() < until) {
            std::unique_lock<std::mutex> held(seen_lock);
            seen_change.wait_for(held, std::chrono::milliseconds(50));
            held.unlock();
            if (take_analysis(w, out, got) && got == generation)
                return true;
        }
        return false;
    }

    // Waits (with a generous bound) until the thread runs `job`.
    bool running(analysis_job job) { return runs_within(w, job, std::chrono::seconds(20)); }

    analysis_worker w;
};

// The maze with the most hero states: the built-in room's border around
// open floor.
void open_room(maze_grid &grid) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            grid[row][column] =
                row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1
                    ? WALL_TILE
                    : 15;
}

TEST_F(AnalysisWorker, TakesNoQuitSignalWhateverItsStartersMask) {
    sigset_t quit, before;
    sigemptyset(&quit);
    for (int signum : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&quit, signum);
    pthread_sigmask(SIG_UNBLOCK, &quit, &before); // as the window's thread has them
    start_analysis_worker(w);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    maze_grid grid;
    std::memcpy(grid, initial_map, sizeof grid);
    ask_for_analysis(w, grid, 1);
    grid_analysis result;
    ASSERT_TRUE(result_for(1, result));
    const std::lock_guard<std::mutex> held(seen_lock);
    EXPECT_TRUE(quit_signals_blocked);
}

TEST_F(AnalysisWorker, NewestGridWinsAndItsResultIsItsOwn) {
    start_analysis_worker(w);
    maze_grid grid;
    std::memcpy(grid, initial_map, sizeof grid);
    for (std::uint64_t generation = 1; generation <= 5; generation++) {
        grid[3][generation] = WALL_TILE;
        ask_for_analysis(w, grid, generation);
    }
    grid_analysis result;
    ASSERT_TRUE(result_for(5, result));
    EXPECT_TRUE(result.explored);
    // The last grid's walls are walls: no floor mark on them.
    for (int column = 1; column <= 5; column++)
        EXPECT_FALSE(result.unreached[3][column]) << "column " << column;
}

TEST_F(AnalysisWorker, CodeWithoutATileIsAFindingFromTheFactsAlone) {
    w.tiles.covers.resize(16); // codes past 15 have no tile
    w.tiles.last_whole = 15;
    start_analysis_worker(w);
    maze_grid grid;
    std::memcpy(grid, initial_map, sizeof grid);
    grid[5][5] = 17;
    ask_for_analysis(w, grid, 7);
    grid_analysis result;
    ASSERT_TRUE(result_for(7, result));
    bool about_the_tile = false;
    for (const editor_finding &f : result.findings)
        for (const tile_ref &t : f.tiles)
            about_the_tile = about_the_tile || (t.column == 5 && t.row == 5);
    EXPECT_TRUE(about_the_tile);
}

TEST_F(AnalysisWorker, StopDuringAnAnalysisGivesItUp) {
    start_analysis_worker(w);
    maze_grid grid;
    open_room(grid);
    ask_for_analysis(w, grid, 1);
    ASSERT_TRUE(running(analysis_job::analysis));
    stop_analysis_worker(w);
    EXPECT_EQ(w.given_up, 1);
    EXPECT_FALSE(w.analysis_done);
}

TEST_F(AnalysisWorker, NewerGridGivesUpTheSearchOfTheOlder) {
    start_analysis_worker(w);
    maze_grid grid;
    open_room(grid);
    ask_for_analysis(w, grid, 1);
    ASSERT_TRUE(running(analysis_job::analysis));
    grid[5][5] = WALL_TILE;
    ask_for_analysis(w, grid, 2);
    grid_analysis result;
    ASSERT_TRUE(result_for(2, result));
    const std::lock_guard<std::mutex> held(w.lock);
    EXPECT_EQ(w.given_up, 1);
}

// The fixes come after their grid's overlay; a way asked meanwhile comes
// first, and the fixes still follow.
TEST_F(AnalysisWorker, FixesFollowTheOverlayAndWaitForAWay) {
    start_analysis_worker(w);
    maze_grid grid;
    maze_test::grid_of(maze_test::clean_room, grid);
    grid[0][5] = 15; // a gap in the border
    ask_for_analysis(w, grid, 3);
    grid_analysis result;
    ASSERT_TRUE(result_for(3, result));
    ASSERT_TRUE(running(analysis_job::fixes));
    ask_for_way(w, grid, 3, {5, 5});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool way = false, fixes = false;
    std::vector<editor_fix> found;
    while ((!way || !fixes) && std::chrono::steady_clock::now() < until) {
        std::unique_lock<std::mutex> held(seen_lock);
        seen_change.wait_for(held, std::chrono::milliseconds(50));
        held.unlock();
        shortest_way shown;
        std::uint64_t generation = 0;
        tile_ref to{};
        if (take_way(w, shown, generation, to))
            way = true;
        if (take_fixes(w, found, generation)) {
            EXPECT_TRUE(way) << "the way comes before the fixes";
            EXPECT_EQ(generation, 3u);
            fixes = true;
        }
    }
    ASSERT_TRUE(way && fixes);
    ASSERT_EQ(found.size(), result.findings.size());
    bool border_fixed = false;
    for (std::size_t i = 0; i < found.size(); i++)
        border_fixed = border_fixed || (result.findings[i].kind == "open-border" &&
                                        found[i].words == "set tile 5 x 0 to 8");
    EXPECT_TRUE(border_fixed);
}

} // namespace
