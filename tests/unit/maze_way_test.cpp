// The ways labirynt-maze gives, replayed with the game's whole logic step
// (run_tick) from the game's start, the maze loaded by holding L as the way
// says, in a directory of the test's own where the maze is "liczby.txt":
// each ends where it says, in the tile asked for, and where no way exists the
// tool says so.
#include <gtest/gtest.h>

#include <string>

#include "leak_fixtures.h"
#include "level/way.h"
#include "maze_fixtures.h"
#include "world_test_support.h"

namespace {

using maze_test::closed_room;
using maze_test::picture;

// The first press of A finds a wall to its left, so the hero walks on toward
// where the game starts it aiming, through the two walls, into the room.
const picture double_walled = {{
    "####################",
    "#..........#########",
    "##########.#########",
    "###.....##.#########",
}};

class Way : public world_test::WorldInTempDirTest {
  protected:
    // Plays the way through the game's own step, the maze in "liczby.txt".
    void replay(const picture &maze, const hero_way &way, int column, int row) {
        ASSERT_TRUE(way.found);
        dir.write("liczby.txt", maze_test::file_of(maze));
        std::size_t step = 0, first_inside = 0;
        for (const input_record &keys : way.records) {
            run_tick(world, keys);
            EXPECT_EQ(hero.x, way.places[step].x) << "step " << step;
            EXPECT_EQ(hero.y, way.places[step].y) << "step " << step;
            step++;
            if (first_inside == 0 && in_tile_window(hero.x, hero.y, column, row))
                first_inside = step;
        }
        // It gets there at its last step, not before: a shortest way.
        EXPECT_EQ(first_inside, way.records.size()) << way.words;
        EXPECT_NE(way.words.find("the hero is then in tile " + std::to_string(column) + " x " +
                                 std::to_string(row)),
                  std::string::npos)
            << way.words;
    }
};

TEST_F(Way, ThroughTwoWallsFromTheStart) {
    maze_grid grid;
    maze_test::grid_of(double_walled, grid);
    const hero_way way = find_way(grid, premise::start, 4, 3);
    replay(double_walled, way, 4, 3);
    EXPECT_EQ(way.words.rfind("hold L before any other key", 0), 0u) << way.words;
    EXPECT_NE(way.words.find("hold A for 6 tiles"), std::string::npos) << way.words;
}

TEST_F(Way, IntoARoomOnlyAfterWalking) {
    maze_grid grid;
    maze_test::grid_of(closed_room, grid);
    EXPECT_FALSE(find_way(grid, premise::start, 5, 5).found);
    const hero_way way = find_way(grid, premise::anywhere, 5, 5);
    replay(closed_room, way, 5, 5);
    EXPECT_EQ(way.words.rfind("in the built-in room, ", 0), 0u) << way.words;
    EXPECT_NE(way.words.find("then hold L"), std::string::npos) << way.words;
}

// Only keys that change where the hero goes are named, held as a player
// holds them, and letting go at the end is no move: the way to the tile right
// above the start is W.
TEST_F(Way, NamesOnlyKeysThatMatter) {
    maze_grid grid;
    maze_test::grid_of(maze_test::clean_room, grid);
    const hero_way way = find_way(grid, premise::start, 10, 2);
    replay(maze_test::clean_room, way, 10, 2);
    EXPECT_EQ(way.words,
              "hold L before any other key: the maze loads with the hero in tile 10 x 3, "
              "hold W for 1 tile; the hero is then in tile 10 x 2")
        << way.words;
}

// The plain two-room maze: the shortest way to its far corner asks for
// holds exact to the step (A for 14 steps, W for 20, S for 5, then W+A);
// one diagonal hold gets there whenever it is let go.
TEST_F(Way, TheFarCornerOfTwoRoomsWithoutExactTiming) {
    maze_grid grid;
    maze_test::grid_of(leak_test::two_rooms, grid);
    const hero_way way = find_way(grid, premise::start, 1, 1);
    replay(leak_test::two_rooms, way, 1, 1);
    EXPECT_EQ(way.words,
              "hold L before any other key: the maze loads with the hero in tile 10 x 3, "
              "hold W+A for 9 tiles; the hero is then in tile 1 x 1");
}

// A tile off the grid has no way, on either side.
TEST_F(Way, NoneOffTheGrid) {
    maze_grid grid;
    maze_test::grid_of(maze_test::clean_room, grid);
    for (const auto &tile :
         {std::pair{-1, 3}, {MAP_COLUMNS, 3}, {10, -1}, {10, MAP_ROWS}, {1000000, 1000000}})
        EXPECT_FALSE(find_way(grid, premise::anywhere, tile.first, tile.second).found)
            << tile.first << " x " << tile.second;
}

} // namespace
