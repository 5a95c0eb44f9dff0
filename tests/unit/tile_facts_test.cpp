// What the check knows of a tile set is found once, where it loads: each
// code's cover must be what the game's own map drawing makes of that code,
// for every code a cell can hold, those past the image included.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "allegro_headless.h"
#include "level_draw/tiles.h"
#include "scratch_dir.h"

namespace {

// A tile set of the given size, every pixel drawn.
std::string write_tile_set(const test_files::scratch_dir &dir, int width, int height) {
    BITMAP *image = create_bitmap(width, height);
    clear_to_color(image, makecol(30, 160, 60));
    const std::string path = dir / "tiles.bmp";
    EXPECT_EQ(save_bmp(path.c_str(), image, nullptr), 0);
    destroy_bitmap(image);
    return path;
}

} // namespace

TEST(TileFacts, EveryCodesCoverIsWhatTheGamesDrawingMakesOfIt) {
    ensure_allegro_headless();
    const struct {
        int width, height, last_whole;
    } sets[] = {
        {160, 160, 15}, // the bundled set's size
        {150, 160, 2},  // the fourth column cut off: 3, 7, 11 and 15 in part
        {160, 100, 7},  // the third row cut off: 8 to 11 in part
        {30, 40, -1},   // not one whole tile
    };
    for (const auto &s : sets) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        test_files::scratch_dir dir;
        tile_set tiles =
            find_tile_set("liczby.txt", write_tile_set(dir, s.width, s.height).c_str());
        ASSERT_TRUE(load_tile_set(tiles)) << tiles.why;
        EXPECT_EQ(tiles.width, s.width);
        EXPECT_EQ(tiles.height, s.height);
        EXPECT_EQ(tiles.last_whole, s.last_whole);
        EXPECT_EQ(tiles.last_whole, last_whole_code(tiles.bitmap));
        std::vector<int> codes;
        for (int code = INT16_MIN; code < INT16_MIN + 8; code++)
            codes.push_back(code);
        for (int code = -8; code < static_cast<int>(tiles.covers.size()) + 8; code++)
            codes.push_back(code);
        for (int code = INT16_MAX - 8; code <= INT16_MAX; code++)
            codes.push_back(code);
        for (const int code : codes) {
            const auto c = static_cast<std::int16_t>(code);
            EXPECT_EQ(tiles.cover(c), cover_of(tiles.bitmap, c)) << "code " << code;
        }
        release_tile_set(tiles);
    }
}
