// `labirynt-maze palette`: every code's tile at its place on the sheet, as the
// game draws it (whole, in part on the grey background, or not at all), its
// label under it, the wall framed; the tile set it takes by default; what it
// refuses.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "image/load_image.h"
#include "maze_tool/palette.h"
#include "pictures.h"
#include "render_fixtures.h"
#include "run_tool.h"
#include "scratch_dir.h"
#include "world/game_constants.h"

namespace {

using namespace maze_tool_test;
using test_files::read_file;
using test_files::scratch_dir;
using test_files::write_file;

// The drawing tests' tile set (each code a colour of its own), cut to a size.
bitmap_ptr fixture_tiles(int w, int h) {
    // Both bitmaps are owned by `bitmap_ptr`, so the full set is destroyed on return and only the
    // cut copy goes to the caller. `create_bitmap` leaves the pixels undefined, so the copy is
    // cleared first: a part that the blit does not cover is then black instead of random.
    bitmap_ptr whole(render_fixture::make_tileset());
    bitmap_ptr cut(create_bitmap(w, h));
    clear_to_color(cut.get(), makecol(0, 0, 0));
    blit(whole.get(), cut.get(), 0, 0, 0, 0, w, h);
    return cut;
}

// One tile set size and what the sheet must show for it. `whole` and `part` hold no code in
// common, and a code below `places` that is in neither must leave plain background. A row cut
// short still counts in full: 120 x 100 pixels hold three columns and two and a half rows of
// 40-pixel tiles, which makes 3 rows of 4 places, so 12, with codes 3, 7 and 11 empty.
struct sheet_case {
    const char *name;
    int w, h;
    std::set<int> whole, part; // every other code up to `places` has no tile
    int places;                // codes the sheet has room for
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of a dump of its bytes.
void PrintTo(const sheet_case &c, std::ostream *os) {
    *os << c.name;
}

class PaletteSheet : public ::testing::TestWithParam<sheet_case> {
  protected:
    // Allegro has to be set up before the test body makes its first bitmap. A failed ASSERT here
    // keeps the body from running, so it can count on the directory being there.
    void SetUp() override {
        ensure_allegro_headless();
        ASSERT_TRUE(dir.made());
    }
    scratch_dir dir;
};

TEST_P(PaletteSheet, ShowsEachCodesTileAtItsPlaceWithItsLabel) {
    const sheet_case &c = GetParam();
    const bitmap_ptr tiles = fixture_tiles(c.w, c.h);
    ASSERT_EQ(save_bmp((dir / "tiles.bmp").c_str(), tiles.get(), nullptr), 0);
    const run_result r =
        run_tool({"palette", "-o", dir / "sheet.png", "--tiles", dir / "tiles.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Joining both streams checks in one go that a successful run prints nothing, neither output
    // nor warnings.
    EXPECT_EQ(r.out + r.err, "");
    const bitmap_ptr sheet(load_picture(dir / "sheet.png"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(palette_codes(tiles.get()), c.places);

    // The background is taken from the sheet's own corner, so the checks below need that corner to
    // stay clear of tiles, labels and frames.
    const int background = getpixel(sheet.get(), 0, 0);
    const int grey = makecol(150, 150, 150);
    const int wall_colour = palette_wall_colour();
    // Goes one row of codes past the last place, to check also that the sheet ends where it
    // should.
    for (int code = 0; code < c.places + TILESET_COLUMNS; code++) {
        SCOPED_TRACE("code " + std::to_string(code));
        const bool whole = c.whole.count(code) > 0, part = c.part.count(code) > 0;
        int x, y;
        palette_tile_place(code, x, y);
        // Such a place must end below the sheet's bottom edge. Its pixels are not compared, as
        // `getpixel` gives only -1 outside a bitmap.
        if (code >= c.places) { // past the sheet's last row
            EXPECT_GT(y + TILE_SIZE, sheet->h);
            continue;
        }
        long wrong = 0;
        for (int ty = 0; ty < TILE_SIZE; ty++)
            for (int tx = 0; tx < TILE_SIZE; tx++) {
                // Where this pixel of the tile lies in the tile set. Code 9 is column 1, row 2, so
                // it starts at (40, 80); in the set 100 pixels high its first 20 pixel rows are
                // inside and the other 20 must be grey.
                const int sx = (code % TILESET_COLUMNS) * TILE_SIZE + tx;
                const int sy = (code / TILESET_COLUMNS) * TILE_SIZE + ty;
                const bool in_set = sx < c.w && sy < c.h;
                const int expected = whole || (part && in_set) ? getpixel(tiles.get(), sx, sy)
                                     : part                    ? grey
                                                               : background;
                wrong += getpixel(sheet.get(), x + tx, y + ty) != expected;
            }
        EXPECT_EQ(wrong, 0);

        // The label under the tile, in the wall's colour for the wall.
        long label = 0, wall_marked = 0;
        // Searches a band 20 pixels high, starting 4 below the tile and reaching 20 past it on
        // either side. Any pixel that is not background counts as label, so the test does not
        // depend on the font's exact shapes.
        for (int ly = y + TILE_SIZE + 4; ly < y + TILE_SIZE + 24; ly++)
            for (int lx = x - 20; lx < x + TILE_SIZE + 20; lx++) {
                const int p = getpixel(sheet.get(), lx, ly);
                label += p != background;
                wall_marked += p == wall_colour;
            }
        // Compares two truth values, so a label missing under a tile fails just as a label under
        // an empty place does.
        EXPECT_EQ(label > 0, whole || part);
        // The frame around the wall's tile, and nothing of the kind elsewhere.
        for (int i = 0; i < TILE_SIZE; i++)
            wall_marked += (getpixel(sheet.get(), x - 3, y + i) == wall_colour) +
                           (getpixel(sheet.get(), x + i, y - 3) == wall_colour);
        EXPECT_EQ(wall_marked > 0, code == WALL_TILE && (whole || part));
    }
}

// The last argument turns each case's name into part of its test's name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    TileSets, PaletteSheet,
    ::testing::Values(sheet_case{"SixteenWholeTiles",
                                 160,
                                 160,
                                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                 {},
                                 16},
                      // Three columns and two and a half rows: the third row in part, the
                      // fourth column not at all.
                      sheet_case{
                          "PartlyCoveredTiles", 120, 100, {0, 1, 2, 4, 5, 6}, {8, 9, 10}, 12},
                      // Wider than four tiles: the game never draws past the fourth.
                      sheet_case{"OneRowWiderThanFourTiles", 200, 40, {0, 1, 2, 3}, {}, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// Without --tiles: the tile set the game would load in the working
// directory, else the one bundled with the game.
struct default_case {
    const char *name;
    bool tiles_in_working_directory;
};

void PrintTo(const default_case &c, std::ostream *os) {
    *os << c.name;
}

class PaletteDefault : public ::testing::TestWithParam<default_case> {};

TEST_P(PaletteDefault, TakesTheTileSetTheGameWouldLoad) {
    ensure_allegro_headless();
    scratch_dir dir;
    ASSERT_TRUE(dir.made());
    // The bundled case puts no `mapa.bmp` in the scratch directory, so the tool finds none there
    // and has to fall back to the game's data directory.
    const std::string expected_path = GetParam().tiles_in_working_directory
                                          ? dir / "mapa.bmp"
                                          : std::string(LABIRYNT_SOURCE_DATA) + "/mapa.bmp";
    if (GetParam().tiles_in_working_directory) {
        const bitmap_ptr tiles = fixture_tiles(160, 160);
        ASSERT_EQ(save_bmp(expected_path.c_str(), tiles.get(), nullptr), 0);
    }
    // The tool runs inside the scratch directory, which makes that the place where it looks for
    // `mapa.bmp` and where the relative `sheet.png` ends up.
    run_options there;
    there.directory = dir.path.string();
    const run_result r = run_tool({"palette", "-o", "sheet.png"}, there);
    ASSERT_EQ(r.status, 0) << r.err;

    std::string why;
    const bitmap_ptr tiles(load_checked_bmp(expected_path.c_str(), why));
    ASSERT_TRUE(tiles) << why;
    const bitmap_ptr sheet(load_picture(dir / "sheet.png"));
    ASSERT_TRUE(sheet);
    // The first code, the end of the second row and the last of sixteen: their tiles start at (0,
    // 0), (120, 40) and (120, 120) in the set, enough to tell one tile set from another.
    for (int code : {0, 7, 15}) {
        int x, y;
        palette_tile_place(code, x, y);
        long wrong = 0;
        for (int ty = 0; ty < TILE_SIZE; ty++)
            for (int tx = 0; tx < TILE_SIZE; tx++)
                wrong += getpixel(sheet.get(), x + tx, y + ty) !=
                         getpixel(tiles.get(), (code % TILESET_COLUMNS) * TILE_SIZE + tx,
                                  (code / TILESET_COLUMNS) * TILE_SIZE + ty);
        EXPECT_EQ(wrong, 0) << "code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, PaletteDefault,
                         ::testing::Values(default_case{"InTheWorkingDirectory", true},
                                           default_case{"BundledWithTheGame", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A tile set taller than any real one: the sheet stops at its most codes.
TEST(PaletteLimit, SheetOfAHugeTileSetStopsAtItsMostCodesAndSaysSo) {
    ensure_allegro_headless();
    scratch_dir dir;
    ASSERT_TRUE(dir.made());
    // One row more than the sheet can show: 1024 / 4 + 1 = 257 rows, hence the 1028 codes in the
    // warning below.
    const int rows = PALETTE_MOST_CODES / TILESET_COLUMNS + 1;
    const bitmap_ptr tiles(create_bitmap(TILESET_COLUMNS * TILE_SIZE, rows * TILE_SIZE));
    clear_to_color(tiles.get(), makecol(10, 120, 10));
    ASSERT_EQ(save_bmp((dir / "tall.bmp").c_str(), tiles.get(), nullptr), 0);
    const run_result r =
        run_tool({"palette", "-o", dir / "sheet.png", "--tiles", dir / "tall.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Leaving codes out is only a warning: the status is still 0 and the sheet is written.
    EXPECT_TRUE(std::regex_search(
        r.err, std::regex("^labirynt-maze: warning: '.*/tall.bmp' has room for 1028 codes; the "
                          "sheet shows the first 1024\n")))
        << r.err;
    const bitmap_ptr sheet(load_picture(dir / "sheet.png"));
    ASSERT_TRUE(sheet);
    int x, y;
    // Code 1023 is the last one drawn, and its corner has the set's single colour. Code 1024 is
    // the first left out, so its place must reach past the sheet's bottom.
    palette_tile_place(PALETTE_MOST_CODES - 1, x, y);
    EXPECT_EQ(getpixel(sheet.get(), x, y), makecol(10, 120, 10));
    palette_tile_place(PALETTE_MOST_CODES, x, y);
    EXPECT_GT(y + TILE_SIZE, sheet->h);
}

class PaletteRefuses : public ::testing::TestWithParam<refusal> {};

TEST_P(PaletteRefuses, WithItsStatusAndReasonAndWritesNothing) {
    const refusal &c = GetParam();
    scratch_dir dir;
    ASSERT_TRUE(dir.made());
    ASSERT_TRUE(write_file(dir / "not-an-image.bmp", "BM not really"));
    // Listed after the input file is made, so a difference later can only come from the run.
    const std::vector<std::string> before = dir.names();
    expect_refusal(c, dir, {"palette"});
    EXPECT_EQ(dir.names(), before);
    // The list of names would not show a file overwritten in place, which matters for the case
    // that gives this file as both tile set and output.
    EXPECT_EQ(read_file(dir / "not-an-image.bmp"), "BM not really");
}

// Status 2 goes with bad arguments or a tile set that cannot be used, status 1 with a picture that
// cannot be written. `OutputIsTheTileSet` names a file that is no image either, yet expects the
// message about the output, so that check has to come before the tile set is loaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteRefuses,
    ::testing::Values(
        refusal{"NoOutput", {}, 2, "^labirynt-maze palette: missing -o OUT.png" + usage},
        refusal{"AFile",
                {"-o", "{dir}/sheet.png", "liczby.txt"},
                2,
                "unexpected argument 'liczby.txt'" + usage},
        refusal{"UnknownOption",
                {"-o", "{dir}/sheet.png", "--scale", "2"},
                2,
                "unrecognized option '--scale'" + usage},
        refusal{"MissingTileSet",
                {"-o", "{dir}/sheet.png", "--tiles", "{dir}/none.bmp"},
                2,
                "^labirynt-maze: cannot load the tile set '.*/none.bmp': No such file or "
                "directory\n$"},
        refusal{"TileSetIsNoImage",
                {"-o", "{dir}/sheet.png", "--tiles", "{dir}/not-an-image.bmp"},
                2,
                "cannot load the tile set '.*/not-an-image.bmp': "},
        refusal{"OutputIsTheTileSet",
                {"-o", "{dir}/not-an-image.bmp", "--tiles", "{dir}/not-an-image.bmp"},
                2,
                "'.*/not-an-image.bmp' is the tile set itself; write the picture elsewhere"},
        refusal{"OutputInAMissingDirectory",
                {"-o", "{dir}/none/sheet.png"},
                1,
                "^labirynt-maze: cannot write '.*/none/sheet.png': No such file or directory\n$"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
