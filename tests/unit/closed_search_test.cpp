// The word search with tiles closed against the same search a state at a
// time: the tiles entered, the diamonds, the states, and the first walk, for
// closed sets drawn at random and for the walls the hero steps into.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "leak_fixtures.h"
#include "level/closed_search.h"
#include "state_by_state_search.h"
#include "world/map.h"

namespace {

using leak_test::maze;

struct marks {
    cell_marks at = {};
};

struct closed_set {
    std::string name;
    marks closed;
};

// Nothing; every wall the hero steps into; one such wall; tiles at random,
// dense and sparse.
std::vector<closed_set> closed_sets(const maze &m, std::uint32_t seed) {
    const exploration reach = search_closed(m.grid, marks{}.at).reach;
    std::vector<closed_set> out(5);
    out[0].name = "nothing";
    out[1].name = "every wall entered";
    out[2].name = "one wall entered";
    out[3].name = "a tile in ten";
    out[4].name = "a tile in forty";
    std::mt19937 random(seed);
    bool one = false;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const bool entered_wall =
                reach.entered[row][column] && m.grid[row][column] == WALL_TILE;
            out[1].closed.at[row][column] = entered_wall;
            if (entered_wall && !one && random() % 4 == 0)
                out[2].closed.at[row][column] = one = true;
            out[3].closed.at[row][column] = random() % 10 == 0;
            out[4].closed.at[row][column] = random() % 40 == 0;
        }
    return out;
}

void expect_same_marks(const cell_marks &got, const cell_marks &want, const char *what) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            EXPECT_EQ(got[row][column], want[row][column])
                << what << ": tile " << column << " x " << row;
}

class ClosedSearch : public ::testing::Test {
  protected:
    void SetUp() override { restore_initial_map(); }
    void TearDown() override { restore_initial_map(); }
};
class ClosedSearchOnFixtures : public ClosedSearch {};

// Without a goal, everything alike; given enough to find, the search may
// end early, but tells the same of every tile and diamond it was asked
// for: all found, or the same missing.
void expect_as_state_by_state(const std::vector<maze> &mazes, std::uint32_t seed) {
    for (const maze &m : mazes) {
        const exploration open = search_closed(m.grid, marks{}.at).reach;
        search_goal goal;
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                goal.tiles[row][column] =
                    open.entered[row][column] && m.grid[row][column] != WALL_TILE;
        for (int i = 0; i < SLOT_COUNT; i++)
            goal.diamonds += open.diamond_reached[i];
        for (const closed_set &c : closed_sets(m, seed++)) {
            SCOPED_TRACE(m.name + ", " + c.name + " closed");
            const closed_reach want = search_closed_state_by_state(m.grid, c.closed.at);
            const closed_reach got = search_closed(m.grid, c.closed.at);
            EXPECT_EQ(got.reach.states, want.reach.states);
            expect_same_marks(got.reach.entered, want.reach.entered, "entered");
            for (int i = 0; i < SLOT_COUNT; i++)
                EXPECT_EQ(got.reach.diamond_reached[i], want.reach.diamond_reached[i])
                    << "diamond " << i;
            expect_same_marks(got.walk.walls, want.walk.walls, "first walk");
            expect_same_marks(got.walk.begins, want.walk.begins, "first walk begins");
            expect_same_marks(got.walk.start_tiles, want.walk.start_tiles, "start tiles");

            const exploration early = search_closed(m.grid, c.closed.at, &goal).reach;
            for (int row = 0; row < MAP_ROWS; row++)
                for (int column = 0; column < MAP_COLUMNS; column++)
                    if (goal.tiles[row][column]) {
                        EXPECT_EQ(early.entered[row][column], want.reach.entered[row][column])
                            << "asked for: tile " << column << " x " << row;
                    }
            for (int i = 0; i < SLOT_COUNT; i++)
                if (open.diamond_reached[i]) {
                    EXPECT_EQ(early.diamond_reached[i], want.reach.diamond_reached[i])
                        << "asked for: diamond " << i;
                }
        }
    }
}

TEST_F(ClosedSearchOnFixtures, OnRoomsFindsWhatTheSearchStateByStateFinds) {
    expect_as_state_by_state({leak_test::maze_of("clean_room", maze_test::clean_room),
                              leak_test::maze_of("corner_cut", maze_test::corner_cut),
                              leak_test::maze_of("closed_room", maze_test::closed_room)},
                             1);
}

TEST_F(ClosedSearchOnFixtures, OnLeaksFindsWhatTheSearchStateByStateFinds) {
    expect_as_state_by_state(
        {leak_test::maze_of("two_rooms", leak_test::two_rooms),
         leak_test::maze_of("room_behind_a_corner", leak_test::room_behind_a_corner),
         leak_test::maze_of("room_behind_the_first_walk", leak_test::room_behind_the_first_walk)},
        20);
}

TEST_F(ClosedSearchOnFixtures, OnCornersFindsWhatTheSearchStateByStateFinds) {
    expect_as_state_by_state({leak_test::maze_of("corridor_turn", leak_test::corridor_turn),
                              leak_test::maze_of("l_shaped_room", leak_test::l_shaped_room)},
                             40);
}

// Two random mazes with the unit tests; more, and the fixtures' larger
// rooms, with the slow tests.
TEST_F(ClosedSearch, OnRandomMazesFindsWhatTheSearchStateByStateFinds) {
    expect_as_state_by_state({leak_test::random_maze(300), leak_test::random_maze(301)}, 100);
}

TEST_F(ClosedSearchOnFixtures, OnMoreRandomMazesFindsWhatTheSearchStateByStateFinds) {
    std::vector<maze> mazes;
    for (std::uint32_t seed = 302; seed < 308; seed++)
        mazes.push_back(leak_test::random_maze(seed));
    expect_as_state_by_state(mazes, 200);
}

} // namespace
