// Holding L reloads "liczby.txt" a hundred times a second. A stream left
// open by a reload costs a file descriptor each time: the game then runs out
// of them within a minute and every later reload silently changes nothing.
// With the open-file limit lowered to a few descriptors above those already
// open, many more reloads than the limit must each still read the file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "maze_fixtures.h"
#include "scratch_dir.h"
#include "world/game_constants.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int16_t marker = 99;  // put in every cell before a reload
constexpr int spare_descriptors = 8; // room under the limit for one reload's stream

// The highest file descriptor this process has open.
int highest_open_descriptor() {
    int highest = 2;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator("/proc/self/fd", error))
        highest = std::max(highest, std::atoi(entry.path().filename().c_str()));
    return highest;
}

// Works in a fresh directory holding a maze file, with the open-file limit
// lowered; both are put back afterwards, whatever the test's outcome.
class ReloadStream : public world_test::WorldInTempDirTest {
  protected:
    void SetUp() override {
        WorldInTempDirTest::SetUp();
        if (HasFatalFailure())
            return;

        // Every cell's code is its column plus twice its row: no cell is 99.
        maze_grid maze;
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                maze[row][column] = static_cast<std::int16_t>(column + 2 * row);
        ASSERT_TRUE(test_files::write_file(MAZE_FILE, maze_test::text_of(maze)))
            << "cannot write " << (dir.path / MAZE_FILE);

        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved_limit), 0) << std::strerror(errno);
        limit = highest_open_descriptor() + 1 + spare_descriptors;
        rlimit lowered = saved_limit;
        lowered.rlim_cur = std::min(static_cast<rlim_t>(limit), saved_limit.rlim_max);
        limit = static_cast<int>(lowered.rlim_cur);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0) << std::strerror(errno);
        limit_lowered = true;
    }
    void TearDown() override {
        restore_limit();
        WorldInTempDirTest::TearDown();
    }

    // Called before anything is reported: the test framework and the
    // sanitizers need descriptors of their own to say what failed.
    void restore_limit() {
        if (!limit_lowered)
            return;
        limit_lowered = false;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &saved_limit), 0) << std::strerror(errno);
    }

    static bool map_holds_the_file() {
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                if (map[row][column] != column + 2 * row)
                    return false;
        return true;
    }

    rlimit saved_limit{};
    bool limit_lowered = false;
    int limit = 0;
};

TEST_F(ReloadStream, ManyMoreReloadsThanTheOpenFileLimitEachReadTheFile) {
    const int reloads = 10 * limit;
    int first_missed = 0; // the first reload that left the map as it was
    for (int n = 1; n <= reloads && first_missed == 0; n++) {
        for (auto &row : map)
            for (auto &cell : row)
                cell = marker;
        reload_map();
        if (!map_holds_the_file())
            first_missed = n;
    }
    // The reloads left the process its descriptors.
    std::FILE *file = std::fopen(MAZE_FILE, "r");
    const bool opened = file != nullptr;
    const int open_error = errno;
    if (opened)
        std::fclose(file);
    restore_limit();

    EXPECT_EQ(first_missed, 0) << "reload " << first_missed << " of " << reloads
                               << " did not read the file, with the open-file limit at " << limit
                               << ": is a stream left open on each reload?";
    EXPECT_TRUE(opened) << "no file can be opened after the reloads: " << std::strerror(open_error);
}

} // namespace
