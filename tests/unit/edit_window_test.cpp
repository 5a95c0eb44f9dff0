// The level editor's window pieces that are plain functions: the tiles a
// drag crosses, and the analysis as the overlay sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "allegro_headless.h"
#include "editor/analysis/analysis.h"
#include "editor/tools.h"
#include "level_draw/tiles.h"
#include "maze_fixtures.h"
#include "scratch_dir.h"
#include "world/map.h"

namespace {

std::string listed(const std::vector<tile_ref> &tiles) {
    std::string out;
    for (const tile_ref &t : tiles)
        out += (out.empty() ? "" : " ") + std::to_string(t.column) + "," + std::to_string(t.row);
    return out;
}

struct drag_case {
    const char *name;
    int x0, y0, x1, y1;
    const char *tiles; // "column,row" in the order crossed
};

// Pointer samples far apart, as a fast drag gives them.
const drag_case drag_cases[] = {
    {"one_sample", 45, 45, 45, 45, "1,1"},
    {"within_one_tile", 41, 41, 79, 79, "1,1"},
    {"right_across_five_tiles", 85, 130, 260, 130, "2,3 3,3 4,3 5,3 6,3"},
    {"left_in_reverse_order", 260, 130, 85, 130, "6,3 5,3 4,3 3,3 2,3"},
    {"down_a_column", 410, 20, 410, 150, "10,0 10,1 10,2 10,3"},
    // A diagonal passes through a side neighbour at each step, never
    // jumping corner to corner, even exactly through a corner.
    {"diagonal", 30, 30, 90, 100, "0,0 0,1 1,1 1,2 2,2"},
    {"through_corners", 20, 20, 100, 100, "0,0 1,0 1,1 2,1 2,2"},
    {"off_the_map_and_back", 780, 20, 860, 20, "19,0"},
    {"wholly_off_the_map", 820, 20, 900, 40, ""},
};

class WindowDrag : public ::testing::TestWithParam<drag_case> {};

TEST_P(WindowDrag, PaintsEveryTileThePointerCrosses) {
    const drag_case &c = GetParam();
    EXPECT_EQ(listed(tiles_crossed(c.x0, c.y0, c.x1, c.y1)), c.tiles);
}

INSTANTIATE_TEST_SUITE_P(Pointer, WindowDrag, ::testing::ValuesIn(drag_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The clean room (every floor tile reachable, every diamond too) with a
// closed chamber below it, which the hero reaches only when it walked in the
// built-in room before the maze was loaded, and floor in the bottom-left
// corner, which no play reaches.
const maze_test::picture room_and_chamber = {{
    "####################",
    "#..........#########",
    "#..........#########",
    "#..........#########",
    "####################",
    "####################",
    "#####...############",
    "#####...############",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    ".###################",
}};

class WindowOverlay : public ::testing::Test {
  protected:
    void SetUp() override {
        ensure_allegro_headless();
        tiles = find_tile_set((dir / "liczby.txt").c_str(), nullptr);
        ASSERT_TRUE(load_tile_set(tiles)) << tiles.why;
    }
    void TearDown() override { release_tile_set(tiles); }

    test_files::scratch_dir dir;
    tile_set tiles;
};

const editor_finding *named(const grid_analysis &a, const std::string &name) {
    for (const editor_finding &f : a.findings)
        if (f.message.find("[" + name + "]") != std::string::npos)
            return &f;
    return nullptr;
}

std::string sorted_tiles(std::vector<tile_ref> tiles) {
    std::sort(tiles.begin(), tiles.end(), [](const tile_ref &p, const tile_ref &q) {
        return p.row != q.row ? p.row < q.row : p.column < q.column;
    });
    return listed(tiles);
}

TEST_F(WindowOverlay, MarksFloorNoPlayReachesAndFloorOnlyAWalkReaches) {
    maze_grid grid;
    maze_test::grid_of(room_and_chamber, grid);
    const grid_analysis a = analyse_grid(grid, tiles, false);
    ASSERT_TRUE(a.explored);
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const bool chamber = row >= 6 && row <= 7 && column >= 5 && column <= 7;
            const bool border_floor = row == 14 && column == 0;
            EXPECT_EQ(a.after_walking[row][column], chamber) << column << "," << row;
            EXPECT_EQ(a.unreached[row][column], border_floor) << column << "," << row;
        }
    const editor_finding *walk = named(a, "reachable-after-walking");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->level, finding_level::warning);
    EXPECT_EQ(sorted_tiles(walk->tiles), "5,6 6,6 7,6 5,7 6,7 7,7");
    const editor_finding *never = named(a, "unreachable-floor");
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(sorted_tiles(never->tiles), "0,14");
    // Where the game starts play: the hero at (395, 115), four diamonds
    // all within reach, the monster's round along the top.
    EXPECT_EQ(a.hero_start.x, 395);
    EXPECT_EQ(a.hero_start.y, 115);
    EXPECT_EQ(a.diamonds.size(), 4u);
    EXPECT_EQ(a.diamond_unreached, std::vector<bool>(4, false));
    ASSERT_EQ(a.patrols.size(), 1u);
    EXPECT_GT(a.patrols[0].size(), 2u);
}

TEST_F(WindowOverlay, MarksTheWallsTheHeroGetsInto) {
    maze_grid grid;
    maze_test::grid_of(maze_test::corner_cut, grid);
    const grid_analysis a = analyse_grid(grid, tiles, false);
    EXPECT_TRUE(a.wall_entered[2][11]);
    EXPECT_FALSE(a.wall_entered[0][0]);
    EXPECT_FALSE(a.unreached[3][11]);
    // Its note points to the editor's own way, not to the level tool's.
    const editor_finding *note = named(a, "wall-entered");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->kind, "wall-entered");
    EXPECT_NE(note->message.find("Alt over it shows the hero's way in"), std::string::npos);
    EXPECT_EQ(note->message.find("labirynt-maze"), std::string::npos) << note->message;
}

TEST_F(WindowOverlay, TheWayToATileEndsInItAndOneOutOfReachIsSaidSo) {
    maze_grid grid;
    maze_test::grid_of(room_and_chamber, grid);
    const shortest_way way = way_to_tile(grid, 1, 1);
    ASSERT_TRUE(way.reachable);
    EXPECT_EQ(way.hero_path.front().x, 395 + 20);
    EXPECT_EQ(way.hero_path.front().y, 115 + 20);
    // The hero's centre ends in the tile's window (its corner within 20
    // pixels of the tile's origin).
    const pixel_point end = way.hero_path.back();
    EXPECT_TRUE(in_tile_window(end.x - 20, end.y - 20, 1, 1)) << end.x << "," << end.y;
    EXPECT_EQ(way.words.rfind("tile 1 x 1: ", 0), 0u) << way.words;
    EXPECT_EQ(way.words.find("not from the start"), std::string::npos) << way.words;

    const shortest_way walked = way_to_tile(grid, 6, 7);
    ASSERT_TRUE(walked.reachable);
    EXPECT_EQ(walked.words.rfind("tile 6 x 7: not from the start; after a walk: ", 0), 0u)
        << walked.words;
    const pixel_point there = walked.hero_path.back();
    EXPECT_TRUE(in_tile_window(there.x - 20, there.y - 20, 6, 7)) << there.x << "," << there.y;
    // The walk before the load is the built-in room's, kept apart from the
    // path over this maze, which starts where it ends.
    ASSERT_FALSE(walked.room_path.empty());
    EXPECT_EQ(walked.room_path.front().x, 395 + 20);
    EXPECT_EQ(walked.room_path.front().y, 115 + 20);
    EXPECT_EQ(walked.room_path.back().x, walked.hero_path.front().x);
    EXPECT_EQ(walked.room_path.back().y, walked.hero_path.front().y);
    EXPECT_TRUE(way.room_path.empty());

    const shortest_way none = way_to_tile(grid, 0, 14);
    EXPECT_FALSE(none.reachable);
    EXPECT_EQ(none.words.rfind("tile 0 x 14: no play gets there", 0), 0u) << none.words;
}

TEST_F(WindowOverlay, ReadingErrorsOfAFileAreListedWithTheirPlace) {
    const std::vector<editor_finding> found = reading_findings_of("8 8 x 8\n");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].level, finding_level::error);
    EXPECT_EQ(found[0].message.rfind("line 1, column 5 of the file: ", 0), 0u) << found[0].message;
}

} // namespace
