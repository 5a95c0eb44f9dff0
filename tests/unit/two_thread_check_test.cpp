// The check on two threads against the check on one: the same states, tiles,
// diamonds, marks and findings, to the byte, on the leak fixtures, random
// rooms, the open room and the bundled maze. And a check stopped from its
// caller's thread stops on both.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "leak_fixtures.h"
#include "level/check.h"
#include "level/maze_text.h"
#include "level/side_thread.h"
#include "whole_tiles.h"
#include "world/map.h"

namespace {

using leak_test::maze;

void expect_same_reach(const exploration &got, const exploration &want, const char *what) {
    EXPECT_EQ(got.states, want.states) << what;
    EXPECT_EQ(0, std::memcmp(got.entered, want.entered, sizeof want.entered)) << what;
    EXPECT_EQ(0,
              std::memcmp(got.diamond_reached, want.diamond_reached, sizeof want.diamond_reached))
        << what;
}

void expect_same_marks(const cell_marks &got, const cell_marks &want, const char *what) {
    EXPECT_EQ(0, std::memcmp(got, want, sizeof(cell_marks))) << what;
}

void expect_same_analysis(const maze_analysis &got, const maze_analysis &want) {
    EXPECT_EQ(got.explored, want.explored);
    expect_same_reach(got.reach, want.reach, "from the start");
    expect_same_reach(got.reach_anywhere, want.reach_anywhere, "anywhere");
    expect_same_marks(got.flagged, want.flagged, "flagged");
    expect_same_marks(got.after_walking, want.after_walking, "after walking");
    expect_same_marks(got.wall_entered, want.wall_entered, "walls entered");
    expect_same_marks(got.first_walk, want.first_walk, "first walk");
    expect_same_marks(got.leak_leads, want.leak_leads, "leaks that lead somewhere");
    EXPECT_EQ(0, std::memcmp(got.diamond_after_walking, want.diamond_after_walking,
                             sizeof want.diamond_after_walking));
    ASSERT_EQ(got.findings.size(), want.findings.size());
    for (std::size_t i = 0; i < want.findings.size(); i++) {
        const finding &g = got.findings[i], &w = want.findings[i];
        EXPECT_EQ(g.name, w.name) << "finding " << i;
        EXPECT_EQ(g.message, w.message) << "finding " << i;
        EXPECT_EQ(g.level, w.level) << "finding " << i;
        EXPECT_EQ(g.cells, w.cells) << "finding " << i;
        EXPECT_EQ(g.leads_to, w.leads_to) << "finding " << i;
    }
}

std::vector<maze> mazes() {
    std::vector<maze> out = leak_test::fixture_mazes();
    out.push_back(leak_test::maze_of("corridor_turn", leak_test::corridor_turn));
    out.push_back(leak_test::maze_of("l_shaped_room", leak_test::l_shaped_room));
    out.push_back({"open_room", {}});
    std::memcpy(out.back().grid, initial_map, sizeof(maze_grid));
    maze_text bundled;
    if (load_maze_text(LABIRYNT_BUNDLED_MAZE, initial_map, bundled)) {
        out.push_back({"bundled", {}});
        std::memcpy(out.back().grid, bundled.grid, sizeof(maze_grid));
    }
    return out;
}

class TwoThreadCheck : public ::testing::Test {
  protected:
    void SetUp() override { restore_initial_map(); }
    void TearDown() override { restore_initial_map(); }
};

TEST_F(TwoThreadCheck, FindsWhatOneThreadFinds) {
    const std::vector<maze> all = mazes();
    ASSERT_EQ(all.back().name, "bundled");
    for (const maze &m : all) {
        SCOPED_TRACE(m.name);
        maze_analysis alone;
        {
            const one_thread_only kept;
            alone = check_grid(m.grid, whole_tiles(), false);
        }
        expect_same_analysis(check_grid(m.grid, whole_tiles(), false), alone);
    }
}

// A stop set before the check reaches the searches on both threads: the
// check returns at once, with fewer states than the whole search finds.
TEST_F(TwoThreadCheck, StopReachesBothThreads) {
    const maze bundled = mazes().back();
    ASSERT_EQ(bundled.name, "bundled");
    const std::atomic<bool> stop{true};
    const maze_analysis whole = check_grid(bundled.grid, whole_tiles(), false);
    const maze_analysis stopped =
        check_grid(bundled.grid, whole_tiles(), false, judged_loads::both, &stop);
    EXPECT_LT(stopped.reach.states, whole.reach.states);
    EXPECT_LT(stopped.reach_anywhere.states, whole.reach_anywhere.states);
}

bool on_this_thread(pthread_t caller) {
    bool here = false;
    side_thread beside([&] { here = pthread_equal(pthread_self(), caller) != 0; });
    beside.join();
    return here;
}

// Where the process may use one core only, a second thread would only take
// turns with the first: the work stays on the caller's.
TEST(SideThread, RunsBesideUnlessKeptToOne) {
    cpu_set_t cores;
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    EXPECT_EQ(on_this_thread(pthread_self()), CPU_COUNT(&cores) < 2);
    EXPECT_EQ(one_thread_kept(), CPU_COUNT(&cores) < 2);
    const one_thread_only kept;
    EXPECT_TRUE(on_this_thread(pthread_self()));
}

} // namespace
