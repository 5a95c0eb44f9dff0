// `labirynt-maze render`: the picture is the game's own map layer, pixel for
// pixel, read back from the PNG the tool wrote; --scale repeats each pixel;
// --overlay marks what the analysis found; failures leave nothing behind.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "image/load_image.h"
#include "level/check.h"
#include "level_draw/overlay_marks.h"
#include "level_draw/tiles.h"
#include "maze_fixtures.h"
#include "maze_tool/maze_picture.h"
#include "pictures.h"
#include "render/frame.h"
#include "render/game.h"
#include "render_fixtures.h"
#include "run_tool.h"
#include "scratch_dir.h"
#include "world/map.h"
#include "world/map_file.h"
#include "world/maze_reader.h"
#include "world/patrol.h"
#include "world/world.h"

namespace {

using namespace maze_tool_test;
using maze_test::text_of;
using test_files::read_file;
using test_files::scratch_dir;
using test_files::write_file;

const std::string bundled_maze = std::string(LABIRYNT_SOURCE_DATA) + "/liczby.txt";
const std::string bundled_tiles = std::string(LABIRYNT_SOURCE_DATA) + "/mapa.bmp";

bitmap_ptr load_tiles(const std::string &path) {
    std::string why;
    bitmap_ptr tiles(load_checked_bmp(path.c_str(), why));
    EXPECT_TRUE(tiles) << path << ": " << why;
    return tiles;
}

// What the game's window shows under everything else once it has read `text`
// over its built-in layout: its reader, its frame code.
bitmap_ptr game_map_layer(const std::string &text, BITMAP *tiles) {
    restore_initial_map();
    read_maze_text(text.data(), text.size(), map);
    game g;
    g.tileset = tiles;
    bitmap_ptr layer(create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT));
    draw_map_layer(g, layer.get());
    restore_initial_map();
    return layer;
}

// Cells with numbers of any size, for those that wrap.
using wide_grid = std::array<std::array<long, MAP_COLUMNS>, MAP_ROWS>;

// The cells, row by row, take `codes` over and over.
wide_grid cycling(const std::vector<long> &codes) {
    wide_grid grid;
    for (int i = 0; i < MAP_ROWS * MAP_COLUMNS; i++)
        grid[i / MAP_COLUMNS][i % MAP_COLUMNS] = codes[i % codes.size()];
    return grid;
}

class RenderTool : public ::testing::Test {
  protected:
    void SetUp() override {
        ensure_allegro_headless();
        ASSERT_TRUE(dir.made());
        // The drawing tests' tile set: each code a colour of its own, code 5
        // with a magenta square (drawn as it is: tiles are not masked).
        bitmap_ptr tiles(render_fixture::make_tileset());
        ASSERT_EQ(save_bmp(fixture_tiles().c_str(), tiles.get(), nullptr), 0);
    }
    std::string fixture_tiles() const { return dir / "tiles.bmp"; }

    scratch_dir dir;
};

enum class tiles_from { bundled, named, beside };

struct layer_case {
    const char *name;
    std::string text; // empty: the bundled maze
    tiles_from tiles;
    std::string warning; // the game reads only part of it, or none: what is said
};

void PrintTo(const layer_case &c, std::ostream *os) {
    *os << c.name;
}

// The warning for a file with reading errors, the first at that place.
std::string errors_from(int line, int column) {
    return "has reading errors, the first at line " + std::to_string(line) + ", column " +
           std::to_string(column) +
           " \\('labirynt-maze check' tells more\\); the picture shows the maze as the game "
           "would load it over its built-in layout";
}

class RenderLayer : public RenderTool, public ::testing::WithParamInterface<layer_case> {};

TEST_P(RenderLayer, PictureIsTheGamesMapLayerPixelForPixel) {
    const layer_case &c = GetParam();
    const std::string text = c.text.empty() ? read_file(bundled_maze) : c.text;
    ASSERT_TRUE(write_file(dir / "maze.txt", text));
    std::vector<std::string> args{"render", dir / "maze.txt", "-o", dir / "maze.png"};
    if (c.tiles == tiles_from::named) {
        args.push_back("--tiles");
        args.push_back(fixture_tiles());
    }
    if (c.tiles == tiles_from::beside) {
        ASSERT_EQ(std::rename(fixture_tiles().c_str(), (dir / "mapa.bmp").c_str()), 0);
    }
    const run_result r = run_tool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    if (c.warning.empty())
        EXPECT_EQ(r.err, "");
    else
        EXPECT_TRUE(std::regex_search(
            r.err, std::regex("^labirynt-maze: warning: '.*/maze.txt' " + c.warning + "\n$")))
            << r.err;

    const bitmap_ptr tiles = load_tiles(c.tiles == tiles_from::bundled ? bundled_tiles
                                        : c.tiles == tiles_from::named ? fixture_tiles()
                                                                       : dir / "mapa.bmp");
    ASSERT_TRUE(tiles);
    // The game does not read a file over its limit at all.
    const bitmap_ptr expected =
        game_map_layer(text.size() > MAZE_FILE_LIMIT ? "" : text, tiles.get());
    const bitmap_ptr drawn(load_picture(dir / "maze.png"));
    ASSERT_TRUE(drawn);
    const difference d = compare(drawn.get(), expected.get());
    EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Mazes, RenderLayer,
    ::testing::Values(
        layer_case{"BundledMazeAndTiles", "", tiles_from::bundled, ""},
        // Codes with no tile (grey), the magenta tile, codes that wrap.
        layer_case{
            "EveryKindOfCode",
            text_of(cycling({0, 5, 8, 15, 16, 19, -1, -4, -5, 32767, -32768, 70000, 65541, 12})),
            tiles_from::named, ""},
        layer_case{"TilesBesideTheMaze", text_of(cycling({8, 3, 5, 8, 14, 1})), tiles_from::beside,
                   ""},
        // The rest of the cells keep the built-in layout.
        layer_case{"ReadingStopsAtALetter", "8 8 5 x 1 2\n", tiles_from::named, errors_from(1, 7)},
        layer_case{"TooFewNumbers", "5 6 7 8 9 10 11 12 13 14 15 0 1 2 3 4 5 6 7 8 9\n",
                   tiles_from::named, errors_from(2, 1)},
        layer_case{"ByteOrderMarkReadsNothing", "\xEF\xBB\xBF" + text_of(cycling({3})),
                   tiles_from::named, errors_from(1, 1)},
        layer_case{"TooLargeToRead", text_of(cycling({3})) + std::string(MAZE_FILE_LIMIT, ' '),
                   tiles_from::named,
                   "is over 1048576 bytes, which the game does not read; the picture shows its "
                   "built-in layout"}),
    [](const auto &info) { return std::string(info.param.name); });

class RenderScale : public RenderTool, public ::testing::WithParamInterface<int> {};

TEST_P(RenderScale, EachPixelBecomesASquareOfItsColour) {
    const int scale = GetParam();
    const run_result plain = run_tool({"render", bundled_maze, "-o", dir / "1.png"});
    const run_result scaled =
        run_tool({"render", bundled_maze, "-o", dir / "n.png", "--scale", std::to_string(scale)});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(scaled.status, 0) << scaled.err;
    const bitmap_ptr small(load_picture(dir / "1.png"));
    const bitmap_ptr large(load_picture(dir / "n.png"));
    ASSERT_TRUE(small && large);
    ASSERT_EQ(large->w, small->w * scale);
    ASSERT_EQ(large->h, small->h * scale);
    long wrong = 0;
    for (int y = 0; y < large->h; y++)
        for (int x = 0; x < large->w; x++)
            wrong += getpixel(large.get(), x, y) != getpixel(small.get(), x / scale, y / scale);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderScale, ::testing::Values(2, 8),
                         [](const auto &info) { return "Scale" + std::to_string(info.param); });

// A maze of walls with two rooms: the hero's, around its start, and one
// sealed by a double wall (everything around it is wall), which the hero
// never reaches. Diamonds and the patrol lie in the wall.
class RenderOverlay : public RenderTool {
  protected:
    static constexpr int sealed_top = 9, sealed_bottom = 10, sealed_left = 3, sealed_right = 5;

    void SetUp() override {
        RenderTool::SetUp();
        maze_grid grid;
        for (auto &row : grid)
            for (auto &cell : row)
                cell = WALL_TILE;
        auto open = [&](int top, int bottom, int left, int right) {
            for (int row = top; row <= bottom; row++)
                for (int column = left; column <= right; column++)
                    grid[row][column] = 15;
        };
        open(2, 4, 9, 11); // the hero starts in row 3, column 10 (from 0)
        open(sealed_top, sealed_bottom, sealed_left, sealed_right);
        ASSERT_TRUE(write_file(dir / "maze.txt", text_of(grid)));
        const run_result r = run_tool({"render", dir / "maze.txt", "-o", dir / "marked.png",
                                       "--overlay", "--tiles", fixture_tiles()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        marked.reset(load_picture(dir / "marked.png"));
        ASSERT_TRUE(marked);
    }

    long count_in(int colour, int left, int top, int width, int height) const {
        long n = 0;
        for (int y = top; y < top + height; y++)
            for (int x = left; x < left + width; x++)
                n += getpixel(marked.get(), x, y) == colour;
        return n;
    }
    long count_in_cell(mark m, int row, int column) const {
        return count_in(mark_colour(m), column * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE);
    }

    bitmap_ptr marked;
};

TEST_F(RenderOverlay, MarksTheCellsTheAnalysisFinds) {
    // The analysis the tool makes of the same file, with the same tile set.
    auto maze = std::make_unique<maze_text>();
    ASSERT_TRUE(load_maze_text((dir / "maze.txt").c_str(), initial_map, *maze));
    tile_set tiles = find_tile_set(maze->path.c_str(), fixture_tiles().c_str());
    ASSERT_TRUE(load_tile_set(tiles));
    const maze_analysis analysis = analyse_maze(*maze, tiles, false);
    release_tile_set(tiles);
    ASSERT_TRUE(analysis.explored);

    // The sealed room: reached only after a walk before the load.
    for (int row = sealed_top; row <= sealed_bottom; row++)
        for (int column = sealed_left; column <= sealed_right; column++) {
            EXPECT_FALSE(analysis.reach.entered[row][column]);
            EXPECT_TRUE(analysis.after_walking[row][column]);
            EXPECT_GT(count_in_cell(mark::after_walking, row, column), 30) << row << ", " << column;
            EXPECT_GT(count_in_cell(mark::finding, row, column), 200) << row << ", " << column;
        }
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            SCOPED_TRACE("tile " + std::to_string(column) + " x " + std::to_string(row));
            const bool floor = maze->grid[row][column] != WALL_TILE;
            EXPECT_EQ(count_in_cell(mark::unreachable, row, column) > 0,
                      analysis.out_of_reach(maze->grid, column, row));
            EXPECT_EQ(count_in_cell(mark::after_walking, row, column) > 0,
                      floor && analysis.after_walking[row][column]);
            // By default only the walls that lead somewhere are crossed.
            EXPECT_EQ(count_in_cell(mark::wall_entered, row, column) > 0,
                      analysis.wall_entered[row][column] && analysis.leak_leads[row][column]);
            EXPECT_EQ(count_in_cell(mark::finding, row, column) > 0, analysis.flagged[row][column]);
        }
    // The hero's own room is reached: no cell of it is hatched.
    EXPECT_TRUE(analysis.reach.entered[3][10]);
}

TEST_F(RenderOverlay, MarksTheHeroDiamondsAndPatrolWhereTheWorldPutsThem) {
    world_state w;
    start_world(w);
    const int hero_colour = mark_colour(mark::hero_start);
    EXPECT_EQ(getpixel(marked.get(), hero.x, hero.y + hero.h / 2), hero_colour);
    EXPECT_EQ(getpixel(marked.get(), hero.x + hero.w - 1, hero.y + hero.h / 2), hero_colour);
    EXPECT_EQ(getpixel(marked.get(), hero.x + hero.w / 2, hero.y + hero.h / 2), hero_colour);

    std::vector<std::pair<int, int>> diamonds;
    for (int i = 0; i < w.objects.diament_limit; i++) {
        const diament &d = *w.objects.diamonds[i];
        diamonds.emplace_back(d.x + d.w / 2, d.y + d.h / 2);
        EXPECT_EQ(getpixel(marked.get(), d.x + d.w / 2, d.y + d.h / 2), mark_colour(mark::diamond))
            << "diamond " << i;
    }

    // One whole round of the patrol: its path is marked wherever no diamond
    // mark (or the count beside one) lies over it.
    const monster &m = *w.objects.monsters[1];
    const int start_x = m.x, start_state = m.patrol_state;
    int steps = 0, marked_places = 0;
    do {
        const int cx = m.x + m.w / 2, cy = m.y + m.h / 2;
        bool under_a_diamond = false;
        for (const auto &d : diamonds)
            under_a_diamond |= cx >= d.first - 12 && cx <= d.first + 30 && cy > d.second - 12 &&
                               cy < d.second + 12;
        if (!under_a_diamond) {
            EXPECT_EQ(getpixel(marked.get(), cx, cy), mark_colour(mark::patrol))
                << cx << ", " << cy;
            marked_places++;
        }
        patrol_monster(w.objects);
    } while ((m.x != start_x || m.patrol_state != start_state) && ++steps < 100000);
    EXPECT_GT(marked_places, 100);
    // Off the path, in a wall cell with nothing on it: no patrol mark.
    EXPECT_EQ(count_in_cell(mark::patrol, 6, 15), 0);
}

TEST_F(RenderOverlay, LegendUnderTheMapShowsEveryMark) {
    ASSERT_GT(marked->h, SCREEN_HEIGHT);
    EXPECT_EQ(marked->w, SCREEN_WIDTH);
    for (mark m : every_mark)
        EXPECT_GT(count_in(mark_colour(m), 0, SCREEN_HEIGHT, marked->w, marked->h - SCREEN_HEIGHT),
                  0)
            << static_cast<int>(m);
}

// What the tool refuses, and that a refusal or a failed write leaves no
// picture and no half-written file behind.
class RenderRefuses : public RenderTool, public ::testing::WithParamInterface<refusal> {};

TEST_P(RenderRefuses, WithItsStatusAndReasonAndWritesNothing) {
    const refusal &c = GetParam();
    ASSERT_TRUE(write_file(dir / "maze.txt", text_of(cycling({8}))));
    ASSERT_TRUE(write_file(dir / "not-an-image.bmp", "BM not really"));
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::vector<std::string> before = dir.names();
    expect_refusal(c, dir, {"render"});
    EXPECT_EQ(dir.names(), before);
    EXPECT_EQ(read_file(dir / "maze.txt"), text_of(cycling({8})));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderRefuses,
    ::testing::Values(
        refusal{
            "NoFile", {"-o", "{dir}/out.png"}, 2, "^labirynt-maze render: missing FILE" + usage},
        refusal{"NoOutput", {"{dir}/maze.txt"}, 2, "missing -o OUT.png" + usage},
        refusal{"TwoFiles",
                {"{dir}/maze.txt", "{dir}/maze.txt", "-o", "{dir}/out.png"},
                2,
                "one FILE at a time" + usage},
        refusal{"ScaleZero",
                {"{dir}/maze.txt", "-o", "{dir}/out.png", "--scale", "0"},
                2,
                "invalid scale '0': give a whole number from 1 to 8" + usage},
        refusal{"ScaleNine",
                {"{dir}/maze.txt", "-o", "{dir}/out.png", "--scale=9"},
                2,
                "invalid scale '9'"},
        refusal{"ScaleNotANumber",
                {"{dir}/maze.txt", "-o", "{dir}/out.png", "--scale", "2x"},
                2,
                "invalid scale '2x'"},
        refusal{"ScaleEmpty",
                {"{dir}/maze.txt", "-o", "{dir}/out.png", "--scale="},
                2,
                "invalid scale ''"},
        refusal{"UnknownOption",
                {"{dir}/maze.txt", "-o", "{dir}/out.png", "--colour"},
                2,
                "unrecognized option '--colour'" + usage},
        refusal{"OptionWithoutItsArgument",
                {"{dir}/maze.txt", "-o"},
                2,
                "option '-o' requires an argument"},
        refusal{"MissingMaze",
                {"{dir}/none.txt", "-o", "{dir}/out.png"},
                2,
                "^labirynt-maze: cannot read '.*/none.txt': No such file or directory\n$"},
        refusal{"MazeIsADirectory",
                {"{dir}/folder", "-o", "{dir}/out.png"},
                2,
                "cannot read '.*/folder': it is a directory"},
        refusal{"MazeIsANamedPipe",
                {"{dir}/pipe", "-o", "{dir}/out.png"},
                2,
                "cannot read '.*/pipe': it is a named pipe"},
        refusal{"MissingTileSet",
                {"{dir}/maze.txt", "-o", "{dir}/out.png", "--tiles", "{dir}/none.bmp"},
                2,
                "^labirynt-maze: cannot load the tile set '.*/none.bmp': No such file or "
                "directory\n$"},
        refusal{"TileSetIsNoImage",
                {"{dir}/maze.txt", "-o", "{dir}/out.png", "--tiles", "{dir}/not-an-image.bmp"},
                2,
                "cannot load the tile set '.*/not-an-image.bmp': "},
        refusal{"OutputIsTheMaze",
                {"{dir}/maze.txt", "-o", "{dir}/maze.txt"},
                2,
                "'.*/maze.txt' is the maze file itself; write the picture elsewhere"},
        refusal{
            "OutputIsTheTileSet",
            {"{dir}/maze.txt", "-o", "{dir}/not-an-image.bmp", "--tiles", "{dir}/not-an-image.bmp"},
            2,
            "is the tile set itself"},
        refusal{"OutputInAMissingDirectory",
                {"{dir}/maze.txt", "-o", "{dir}/none/out.png"},
                1,
                "^labirynt-maze: cannot write '.*/none/out.png': No such file or directory\n$"},
        refusal{"OutputIsADirectory",
                {"{dir}/maze.txt", "-o", "{dir}/folder"},
                1,
                "cannot write '.*/folder': it is a directory"},
        refusal{"OutputIsANamedPipe",
                {"{dir}/maze.txt", "-o", "{dir}/pipe"},
                1,
                "cannot write '.*/pipe': it is not a regular file"}),
    [](const auto &info) { return std::string(info.param.name); });

// The test's own LeakSanitizer options, with the PNG add-on's known leak on
// a failed write suppressed: for that run alone, so that a leak of the
// tool's through the add-on anywhere else is still reported.
std::string lsan_options_for_a_failed_save() {
    const char *own = std::getenv("LSAN_OPTIONS");
    return std::string("LSAN_OPTIONS=") + (own != nullptr ? own : "") +
           ":suppressions=" LABIRYNT_SAVE_PNG_LEAK_SUPPRESSIONS;
}

// The disk fills up while the picture is written, early on (the PNG
// add-on sees the failure) or in its last bytes (written only when the
// add-on closes the file, which reports nothing): either way the earlier
// picture stays as it was and no part of the new one is left anywhere.
class RenderWriteCutShort : public RenderTool, public ::testing::WithParamInterface<bool> {};

TEST_P(RenderWriteCutShort, LeavesTheEarlierPictureAndNoPartialFile) {
    const bool in_the_last_bytes = GetParam();
    ASSERT_TRUE(write_file(dir / "maze.txt", text_of(cycling({8, 15}))));
    const run_result whole = run_tool({"render", dir / "maze.txt", "-o", dir / "whole.png"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const long size = static_cast<long>(read_file(dir / "whole.png").size());
    ASSERT_EQ(std::remove((dir / "whole.png").c_str()), 0);
    ASSERT_TRUE(write_file(dir / "out.png", "the earlier picture"));
    const std::vector<std::string> before = dir.names();

    run_options limited;
    limited.file_size_limit = in_the_last_bytes ? size - 1 : size / 8;
    if (!in_the_last_bytes) // the add-on sees the failure, and leaks
        limited.environment = {lsan_options_for_a_failed_save()};
    const run_result r = run_tool({"render", dir / "maze.txt", "-o", dir / "out.png"}, limited);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(std::regex_search(
        r.err, std::regex(in_the_last_bytes
                              ? "^labirynt-maze: cannot write '.*/out.png': the file was cut short"
                              : "^labirynt-maze: cannot write '.*/out.png': File too large\n")))
        << r.err;
    EXPECT_EQ(read_file(dir / "out.png"), "the earlier picture");
    EXPECT_EQ(dir.names(), before);
}

INSTANTIATE_TEST_SUITE_P(Where, RenderWriteCutShort, ::testing::Bool(), [](const auto &info) {
    return std::string(info.param ? "InTheLastBytes" : "EarlyOn");
});

TEST_F(RenderTool, ReplacesAPictureKeepingItsPermissionsAndWritesThroughALink) {
    ASSERT_TRUE(write_file(dir / "maze.txt", text_of(cycling({8, 15}))));
    ASSERT_TRUE(write_file(dir / "out.png", "the earlier picture"));
    ASSERT_EQ(::chmod((dir / "out.png").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("out.png", (dir / "link.png").c_str()), 0);
    const run_result r = run_tool({"render", dir / "maze.txt", "-o", dir / "link.png"});
    ASSERT_EQ(r.status, 0) << r.err;

    struct stat link, file;
    ASSERT_EQ(::lstat((dir / "link.png").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    ASSERT_EQ(::stat((dir / "out.png").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0640u);
    EXPECT_EQ(read_file(dir / "out.png").compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"link.png", "maze.txt", "out.png", "tiles.bmp"}));
}

TEST_F(RenderTool, NewPictureGetsTheUsualPermissions) {
    ASSERT_TRUE(write_file(dir / "maze.txt", text_of(cycling({8, 15}))));
    const run_result r = run_tool({"render", dir / "maze.txt", "-o", dir / "out.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat file;
    ASSERT_EQ(::stat((dir / "out.png").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0666u & ~mask);
}

} // namespace
