// `labirynt-maze way -o`: the way drawn over the maze tile by tile, read
// back from the PNG: its line on every step of the hero's path, and nothing
// drawn in a tile the hero does not pass (a wall it does not enter above
// all); the walk before L drawn beside the maze, not over it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "leak_fixtures.h"
#include "level/level.h"
#include "level_draw/way_drawing.h"
#include "maze_fixtures.h"
#include "pictures.h"
#include "run_tool.h"
#include "scratch_dir.h"
#include "world/map.h"

namespace {

using namespace maze_tool_test;
using test_files::scratch_dir;
using test_files::write_file;

const std::string bundled_tiles = std::string(LABIRYNT_SOURCE_DATA) + "/mapa.bmp";

struct picture_case {
    std::string name;
    const maze_test::picture *maze;
    const char *premise;
    int column, row;
    bool room_walk; // the way starts with a walk in the built-in room
};

class WayPicture : public ::testing::TestWithParam<picture_case> {
  protected:
    void SetUp() override {
        ensure_allegro_headless();
        ASSERT_TRUE(dir.made());
    }
    scratch_dir dir;
};

TEST_P(WayPicture, DrawsThePathTileByTile) {
    const picture_case &c = GetParam();
    maze_grid grid;
    maze_test::grid_of(*c.maze, grid);
    ASSERT_TRUE(write_file(dir / "maze.txt", maze_test::text_of(grid)));
    const std::string column = std::to_string(c.column), row = std::to_string(c.row);
    const run_result drawn = run_tool({"way", "--premise", c.premise, dir / "maze.txt", column, row,
                                       "-o", dir / "way.png", "--tiles", bundled_tiles});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const run_result plain =
        run_tool({"render", dir / "maze.txt", "-o", dir / "maze.png", "--tiles", bundled_tiles});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const bitmap_ptr way_picture(load_picture(dir / "way.png"));
    const bitmap_ptr maze_picture(load_picture(dir / "maze.png"));
    ASSERT_TRUE(way_picture && maze_picture);

    const hero_way way =
        find_way(grid, std::string(c.premise) == "start" ? premise::start : premise::anywhere,
                 c.column, c.row);
    ASSERT_TRUE(way.found);
    EXPECT_NE(drawn.out.find(way.words), std::string::npos) << drawn.out;
    const way_paths paths = paths_of(way);
    EXPECT_EQ(paths.in_room.empty(), !c.room_walk);
    EXPECT_EQ(way_picture->w, c.room_walk ? SCREEN_WIDTH + 16 + ROOM_WALK_WIDTH : SCREEN_WIDTH);
    EXPECT_EQ(way_picture->h, SCREEN_HEIGHT);

    // The line lies on every step of the path in the maze.
    const int line = way_line_colour();
    for (const auto &[x, y] : paths.in_maze)
        EXPECT_EQ(getpixel(way_picture.get(), x, y), line) << x << ", " << y;
    // Tiles the hero passes after the load: any other is left as drawn.
    std::set<std::pair<int, int>> passed;
    for (std::size_t i = way.load_step; i < way.places.size(); i++)
        for_each_tile_holding(way.places[i].x, way.places[i].y, [&](int c2, int r2) {
            passed.insert({c2, r2});
        });
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c2 = 0; c2 < MAP_COLUMNS; c2++) {
            if (passed.count({c2, r}))
                continue;
            long changed = 0;
            for (int y = r * TILE_SIZE; y < (r + 1) * TILE_SIZE; y++)
                for (int x = c2 * TILE_SIZE; x < (c2 + 1) * TILE_SIZE; x++)
                    changed +=
                        getpixel(way_picture.get(), x, y) != getpixel(maze_picture.get(), x, y);
            EXPECT_EQ(changed, 0) << "tile " << c2 << " x " << r << " (a "
                                  << (grid[r][c2] == WALL_TILE ? "wall" : "floor") << ")";
        }
    // The walk before L, beside the maze: its line in the drawing of the room.
    if (c.room_walk) {
        long lit = 0;
        for (int y = 0; y < SCREEN_HEIGHT; y++)
            for (int x = SCREEN_WIDTH; x < way_picture->w; x++)
                lit += getpixel(way_picture.get(), x, y) == line;
        EXPECT_GT(lit, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mazes, WayPicture,
    ::testing::Values(
        picture_case{"TwoRoomsFarCorner", &leak_test::two_rooms, "start", 1, 1, false},
        picture_case{"TwoRoomsCorridor", &leak_test::two_rooms, "start", 3, 5, false},
        picture_case{"ClosedRoomAfterAWalk", &maze_test::closed_room, "anywhere", 5, 5, true}),
    [](const auto &info) { return info.param.name; });

} // namespace
