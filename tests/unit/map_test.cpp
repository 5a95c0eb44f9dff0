// The maze grid: its built-in layout, the tile window, cells beyond the grid
// and the drawing of the grid from the tile set.
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <utility>
#include <vector>

#include "allegro_headless.h"
#include "render/map_draw.h"
#include "world/map.h"
#include "world/world.h"

namespace {

// Each thread has a map of its own, and it starts as the built-in walled
// room: a world stepped on a new thread walks into the room's walls, not into
// what another thread has in its map (here floor everywhere, where the hero
// would walk on to the grid's last column and row).
TEST(Map, EveryThreadStartsInTheBuiltInWalledRoom) {
    for (auto &row : map)
        for (auto &cell : row)
            cell = 15;
    int x = 0, y = 0;
    std::thread other([&] {
        world_state world;
        start_world(world);
        input_record keys;
        keys.right = true;
        for (int i = 0; i < 1000; i++)
            run_tick(world, keys);
        keys = input_record{};
        keys.down = true;
        for (int i = 0; i < 1000; i++)
            run_tick(world, keys);
        x = hero.x;
        y = hero.y;
    });
    other.join();
    EXPECT_EQ(x, (MAP_COLUMNS - 2) * TILE_SIZE - 5); // the stop point left of the wall
    EXPECT_EQ(y, (MAP_ROWS - 2) * TILE_SIZE - 5);    // and above it
    EXPECT_EQ(map[0][0], 15) << "this thread's map is its own";
    restore_initial_map();
}

TEST(Map, CellsBeyondTheGridAreWalls) {
    restore_initial_map();
    for (auto &row : map)
        for (auto &cell : row)
            cell = -1;
    const std::pair<int, int> outside[] = {
        {-1, 0},  {20, 0},  {0, -1}, {0, 15},      {-1, -1},     {20, 15},
        {19, 15}, {20, 14}, {-1, 7}, {INT_MIN, 3}, {3, INT_MAX}, {INT_MAX, INT_MIN}};
    for (const auto &[c, r] : outside)
        EXPECT_EQ(map_cell(c, r), WALL_TILE) << c << ", " << r;
    EXPECT_EQ(map_cell(0, 0), -1);
    EXPECT_EQ(map_cell(19, 14), -1);
    restore_initial_map();
}

// Every tile whose window holds the point, in the order the tile scan visits
// them: column outer, row inner.
std::vector<std::pair<int, int>> windows_holding(int x, int y) {
    std::vector<std::pair<int, int>> tiles;
    for (int c = 0; c < MAP_COLUMNS; c++)
        for (int r = 0; r < MAP_ROWS; r++)
            if (in_tile_window(x, y, c, r))
                tiles.emplace_back(c, r);
    return tiles;
}

TEST(Map, TileWindowsShareTheirEdges) {
    using tiles = std::vector<std::pair<int, int>>;
    struct window_case {
        int x, y;
        tiles expected;
    };
    const window_case cases[] = {
        {395, 115, {{10, 3}}},
        {420, 115, {{10, 3}, {11, 3}}},
        {420, 140, {{10, 3}, {10, 4}, {11, 3}, {11, 4}}},
        {419, 139, {{10, 3}}},
        {421, 141, {{11, 4}}},
        {-20, -20, {{0, 0}}},
        {780, 580, {{19, 14}}},
        {-21, 0, {}},
        {0, -21, {}},
        {781, 0, {}},
        {0, 581, {}},
    };
    for (const window_case &c : cases)
        EXPECT_EQ(windows_holding(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

// Drawing: a tile set of 4 x 4 cells, each one solid colour, drawn onto a
// canvas cleared to a colour no tile has.
constexpr int set_cells = 4;

int tile_colour(int code) {
    return makecol(16 * code, 255 - 16 * code, 60);
}
int canvas_colour() {
    return makecol(0, 0, 255);
}

class ShowMap : public ::testing::Test {
  protected:
    void SetUp() override {
        ensure_allegro_headless();
        tiles = create_bitmap(set_cells * TILE_SIZE, set_cells * TILE_SIZE);
        for (int code = 0; code < 16; code++)
            rectfill(tiles, (code % 4) * TILE_SIZE, (code / 4) * TILE_SIZE,
                     (code % 4) * TILE_SIZE + TILE_SIZE - 1, (code / 4) * TILE_SIZE + TILE_SIZE - 1,
                     tile_colour(code));
        canvas = create_bitmap(MAP_COLUMNS * TILE_SIZE, MAP_ROWS * TILE_SIZE);
        clear_to_color(canvas, canvas_colour());
    }
    void TearDown() override {
        destroy_bitmap(tiles);
        destroy_bitmap(canvas);
        restore_initial_map();
    }

    // The colour of screen cell (i, j), when all four corners agree.
    int cell_colour(int i, int j) {
        const int x = i * TILE_SIZE, y = j * TILE_SIZE;
        const int colour = getpixel(canvas, x, y);
        const bool same = getpixel(canvas, x + TILE_SIZE - 1, y) == colour &&
                          getpixel(canvas, x, y + TILE_SIZE - 1) == colour &&
                          getpixel(canvas, x + TILE_SIZE - 1, y + TILE_SIZE - 1) == colour;
        return same ? colour : -1;
    }

    BITMAP *tiles = nullptr;
    BITMAP *canvas = nullptr;
};

// Codes whose cell lies outside the tile set draw nothing; every code is
// looked up as four cells to a row of the set.
TEST_F(ShowMap, CodesOutsideTheTileSetDrawNothing) {
    struct code_case {
        std::int16_t code;
        int drawn_as; // the tile set cell drawn, or -1 for nothing
    };
    const code_case cases[] = {{0, 0},   {3, 3},   {8, 8},   {15, 15},    {-1, -1},    {-4, -1},
                               {-5, -1}, {16, -1}, {19, -1}, {32767, -1}, {-32768, -1}};
    for (int k = 0; k < static_cast<int>(std::size(cases)); k++)
        map[k / MAP_COLUMNS][k % MAP_COLUMNS] = cases[k].code;

    show_map(tiles, canvas, 0, 0, MAP_COLUMNS, MAP_ROWS, TILE_SIZE);

    for (int k = 0; k < static_cast<int>(std::size(cases)); k++) {
        const int expected =
            cases[k].drawn_as < 0 ? canvas_colour() : tile_colour(cases[k].drawn_as);
        EXPECT_EQ(cell_colour(k % MAP_COLUMNS, k / MAP_COLUMNS), expected)
            << "code " << cases[k].code;
    }
}

// Offsets pick the cells shown; screen cell (i, j) shows grid cell
// (i + column offset, j + row offset), and nothing where that is off the grid.
struct view_case {
    const char *name;
    int column_offset, row_offset, columns, rows;
};

class ShowMapView : public ShowMap, public ::testing::WithParamInterface<view_case> {};

TEST_P(ShowMapView, DrawsOnlyCellsOnTheGrid) {
    const view_case &v = GetParam();
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            map[r][c] = static_cast<std::int16_t>((r * 7 + c) % 16);

    show_map(tiles, canvas, v.column_offset, v.row_offset, v.columns, v.rows, TILE_SIZE);

    for (int j = 0; j < MAP_ROWS; j++) {
        for (int i = 0; i < MAP_COLUMNS; i++) {
            const long c = static_cast<long>(i) + v.column_offset;
            const long r = static_cast<long>(j) + v.row_offset;
            const bool shown =
                i < v.columns && j < v.rows && 0 <= c && c < MAP_COLUMNS && 0 <= r && r < MAP_ROWS;
            const int expected = shown ? tile_colour(map[r][c]) : canvas_colour();
            ASSERT_EQ(cell_colour(i, j), expected) << "screen cell " << i << ", " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ShowMapView,
    ::testing::Values(view_case{"whole_grid", 0, 0, 20, 15}, view_case{"part", 0, 0, 7, 4},
                      view_case{"nothing", 0, 0, 0, 0}, view_case{"negative_counts", 0, 0, -3, -3},
                      view_case{"shifted_right_down", 3, 2, 20, 15},
                      view_case{"shifted_left_up", -3, -2, 20, 15},
                      view_case{"counts_past_the_grid", 0, 0, 500, 400},
                      view_case{"offsets_past_the_grid", 20, 15, 20, 15},
                      view_case{"huge_offsets", INT_MAX, INT_MIN, 20, 15},
                      view_case{"offsets_near_the_int_limits", INT_MAX - 5, INT_MIN + 5, 20, 15}),
    [](const auto &info) { return std::string(info.param.name); });

// Counts far past the grid with an offset that brings the grid back into
// them: those cells lie far beyond any bitmap, and their screen position does
// not fit in an int.
TEST_F(ShowMap, CellsFarBeyondTheCanvasDrawNothing) {
    show_map(tiles, canvas, 0, -60000000, 1, 60000015, TILE_SIZE);
    show_map(tiles, canvas, -60000000, 0, 60000001, 1, TILE_SIZE);
    for (int j = 0; j < MAP_ROWS; j++)
        for (int i = 0; i < MAP_COLUMNS; i++)
            ASSERT_EQ(cell_colour(i, j), canvas_colour()) << "screen cell " << i << ", " << j;
}

// The narrowed scan visits exactly the tiles a scan over the whole grid would,
// in the same order, for points on, off and around the grid, densely along
// each axis in turn.
TEST(Map, TileScanVisitsWhatAWholeGridScanVisits) {
    const auto check = [](int x, int y) {
        std::vector<std::pair<int, int>> visited;
        for_each_tile_holding(x, y, [&](int c, int r) { visited.emplace_back(c, r); });
        return visited == windows_holding(x, y);
    };
    const int edges[] = {-100, -41, -21, -20, -19, -1,  0,   19, 20,
                         21,   115, 140, 579, 580, 581, 780, 781};
    for (int along = -100; along <= 900; along++) {
        for (int across : edges) {
            ASSERT_TRUE(check(along, across)) << "at (" << along << ", " << across << ")";
            ASSERT_TRUE(check(across, along)) << "at (" << across << ", " << along << ")";
        }
    }
}

} // namespace
