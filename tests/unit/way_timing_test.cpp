// The ways labirynt-maze gives, walked as a person walks them: through the
// game's whole logic step (run_tick), the maze in "liczby.txt", each part of
// the way that is not called step-exact held up to 3 steps shorter or longer
// (everything after it coming as much sooner or later). The hero must still
// get into the tile; played exactly, it gets there at the way's last step.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "leak_fixtures.h"
#include "level/explore.h"
#include "level/way.h"
#include "level/way_timing.h"
#include "maze_fixtures.h"
#include "world_test_support.h"

namespace {

using maze_test::picture;

constexpr int slack = 3;                             // a person's timing, in steps
constexpr std::size_t walk_on = 2 * (800 + 600) + 1; // long enough to reach any target

std::size_t count_of(const std::string &text, const std::string &word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        n++;
    return n;
}

// A walled grid with walls scattered inside it.
void random_maze(unsigned seed, maze_grid &grid) {
    std::mt19937 random(seed);
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++) {
            const bool edge = r == 0 || c == 0 || r == MAP_ROWS - 1 || c == MAP_COLUMNS - 1;
            grid[r][c] = edge || random() % 100 < 22 ? WALL_TILE : 15;
        }
    grid[3][10] = 15; // the hero starts on floor
}

struct way_case {
    std::string name; // the case's name in the test's report
    maze_grid grid;
    premise from;
    int column, row;
};

way_case fixture_case(std::string name, const picture &p, premise from, int column, int row) {
    way_case c{std::move(name), {}, from, column, row};
    maze_test::grid_of(p, c.grid);
    return c;
}

std::vector<way_case> fixture_cases() {
    return {
        fixture_case("TwoRoomsFarCorner", leak_test::two_rooms, premise::start, 1, 1),
        fixture_case("TwoRoomsCorridor", leak_test::two_rooms, premise::start, 3, 5),
        fixture_case("TwoRoomsRightRoom", leak_test::two_rooms, premise::start, 18, 4),
        fixture_case("TwoRoomsAfterAWalk", leak_test::two_rooms, premise::anywhere, 2, 4),
        fixture_case("CleanRoom", maze_test::clean_room, premise::start, 1, 3),
        fixture_case("ClosedRoomAfterAWalk", maze_test::closed_room, premise::anywhere, 5, 5),
        fixture_case("BehindACorner", leak_test::room_behind_a_corner, premise::start, 12, 2),
        fixture_case("BehindTheFirstWalk", leak_test::room_behind_the_first_walk, premise::start, 4,
                     3),
        fixture_case("CorridorTurn", leak_test::corridor_turn, premise::start, 12, 1),
    };
}

// Two tiles the hero gets into from the start, far from it, in each of a few
// random mazes.
std::vector<way_case> random_cases() {
    std::vector<way_case> out;
    for (unsigned seed = 1; seed <= 3; seed++) {
        way_case c{"random", {}, premise::start, 0, 0};
        random_maze(seed, c.grid);
        const exploration reached = explore_grid(c.grid, premise::start);
        int picked = 0;
        for (int row = MAP_ROWS - 1; row >= 0 && picked < 2; row--)
            for (int column = static_cast<int>(seed * 7 + unsigned(row)) % MAP_COLUMNS, n = 0;
                 n < MAP_COLUMNS && picked < 2; n++, column = (column + 5) % MAP_COLUMNS)
                if (reached.entered[row][column] && unsigned(row + column) % 3 == seed % 3) {
                    c.column = column;
                    c.row = row;
                    c.name = "Seed" + std::to_string(seed) + "Tile" + std::to_string(column) + "x" +
                             std::to_string(row);
                    out.push_back(c);
                    picked++;
                    break;
                }
    }
    return out;
}

class WayTiming : public world_test::WorldInTempDirTest,
                  public ::testing::WithParamInterface<way_case> {
  protected:
    // Plays the records from the game's start, then lets go until the hero
    // is bound to have stopped: the first step whose place lies in the tile
    // (counted from 1), or 0.
    std::size_t first_in_tile(const std::vector<input_record> &records, bool walk_on_after) {
        restore_initial_map();
        start_world(world);
        std::vector<input_record> played = records;
        if (walk_on_after)
            played.resize(played.size() + walk_on, input_record{});
        const way_case &c = GetParam();
        for (std::size_t i = 0; i < played.size(); i++) {
            run_tick(world, played[i]);
            if (in_tile_window(hero.x, hero.y, c.column, c.row))
                return i + 1;
        }
        return 0;
    }
};

TEST_P(WayTiming, ArrivesAsGivenAndWithAPersonsTiming) {
    const way_case &c = GetParam();
    dir.write("liczby.txt", maze_test::text_of(c.grid));
    const hero_way way = find_way(c.grid, c.from, c.column, c.row);
    ASSERT_TRUE(way.found);
    SCOPED_TRACE(way.words);
    EXPECT_EQ(first_in_tile(way.records, false), way.records.size());

    // The parts the way's step-exact flags speak of.
    const std::vector<way_part> runs = parts_of(way.records);
    ASSERT_EQ(way.step_exact.size(), runs.size());
    std::size_t exact = 0;
    for (std::size_t i = 0; i < runs.size(); i++) {
        if (way.step_exact[i]) {
            exact++;
            continue;
        }
        const way_part &r = runs[i];
        const input_record keys = way.records[r.from];
        if (keys.reload)
            continue; // pressed, not timed
        const bool let_go = !keys.up && !keys.left && !keys.down && !keys.right;
        for (int d = -slack; d <= slack; d++) {
            const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(r.to - r.from) + d;
            if (d == 0 || length < (let_go ? 0 : 1))
                continue;
            std::vector<input_record> timed(
                way.records.begin(), way.records.begin() + static_cast<std::ptrdiff_t>(r.from));
            timed.insert(timed.end(), static_cast<std::size_t>(length), keys);
            timed.insert(timed.end(), way.records.begin() + static_cast<std::ptrdiff_t>(r.to),
                         way.records.end());
            EXPECT_NE(first_in_tile(timed, true), 0u)
                << "part " << i << " (records " << r.from << " to " << r.to << ") off by " << d;
        }
    }
    EXPECT_EQ(count_of(way.words, "step-exact"), exact);
}

std::string name_of(const ::testing::TestParamInfo<way_case> &info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WayTiming, ::testing::ValuesIn(fixture_cases()), name_of);
INSTANTIATE_TEST_SUITE_P(RandomMazes, WayTiming, ::testing::ValuesIn(random_cases()), name_of);

} // namespace
