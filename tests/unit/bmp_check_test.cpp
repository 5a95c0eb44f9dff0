// The BMP check in front of the library's loader: malformed files are turned
// down before the loader can crash, stall or read past them, and good files
// of every depth the loader reads still load with their own colours.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../bmp_fixtures.h"
#include "shell/bmp_check.h"
#include "shell/load_image.h"

namespace {

using namespace bmp_fixture;
using bytes = std::vector<unsigned char>;
using rows = std::vector<std::vector<std::uint32_t>>;

constexpr std::uint32_t black = 0x000000, red = 0xff0000, green = 0x00ff00, blue = 0x0000ff,
                        white = 0xffffff, yellow = 0xffff00;

// What the good files show, top row first.
const rows picture = {{red, green, blue}, {white, black, yellow}};
// Colour table of the palettised files; index 0 is black, so the pixels an
// RLE file skips come out black.
const std::vector<std::uint32_t> table = {black, red, green, blue, white, yellow};
// `picture` as indices into `table`, in file order (bottom row first).
const rows index_rows = {{4, 0, 5}, {1, 2, 3}};

// `picture` in file order, each colour written as the given depth stores it.
template <class Encode> rows colour_rows(Encode encode) {
    rows out;
    for (auto row = picture.rbegin(); row != picture.rend(); ++row) {
        out.emplace_back();
        for (std::uint32_t c : *row)
            out.back().push_back(encode(c));
    }
    return out;
}

std::uint32_t as_888(std::uint32_t c) {
    return c;
}
std::uint32_t as_555(std::uint32_t c) {
    return rgb555(c >> 16, (c >> 8) & 255, c & 255);
}
std::uint32_t as_565(std::uint32_t c) {
    return rgb565(c >> 16, (c >> 8) & 255, c & 255);
}

bmp_recipe palettised(int bits) {
    bmp_recipe s;
    s.bit_count = static_cast<std::uint16_t>(bits);
    s.width = 3;
    s.height = 2;
    s.palette = table;
    s.pixels = pack_rows(bits, index_rows);
    return s;
}

bmp_recipe true_colour(int bits) {
    bmp_recipe s;
    s.bit_count = static_cast<std::uint16_t>(bits);
    s.width = 3;
    s.height = 2;
    s.pixels =
        bits == 16 ? pack_rows(16, colour_rows(as_555)) : pack_rows(bits, colour_rows(as_888));
    return s;
}

bmp_recipe bitfields(int bits, std::vector<std::uint32_t> masks) {
    bmp_recipe s = true_colour(bits);
    s.compression = bi_bitfields;
    s.masks = masks;
    if (masks[0] == 0xf800)
        s.pixels = pack_rows(16, colour_rows(as_565));
    return s;
}

bmp_recipe rle(std::uint32_t compression, bytes data) {
    bmp_recipe s;
    s.bit_count = compression == bi_rle8 ? 8 : 4;
    s.compression = compression;
    s.width = 3;
    s.height = 2;
    s.palette = table;
    s.pixels = std::move(data);
    return s;
}

template <class Change> bytes changed(bmp_recipe s, Change change) {
    change(s);
    return make_bmp(s);
}

struct bmp_case {
    std::string name;
    bytes file;
    rows shows; // top row first; empty for files that must be turned down
};

// gtest would otherwise dump the case's raw bytes.
void PrintTo(const bmp_case &c, std::ostream *out) {
    *out << c.name;
}

std::string name_of(const testing::TestParamInfo<bmp_case> &info) {
    return info.param.name;
}

// Checks an exact-size copy, so that a read one byte past the end is a heap
// overflow for the address sanitizer (a vector may hold spare capacity).
bool check_exact(const bytes &file) {
    std::unique_ptr<unsigned char[]> copy(new unsigned char[file.size()]);
    std::copy(file.begin(), file.end(), copy.get());
    return bmp_bytes_are_loadable(file.empty() ? nullptr : copy.get(), file.size());
}

class BmpFile : public testing::TestWithParam<bmp_case> {
  protected:
    static void SetUpTestSuite() {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(16);
    }

    // The case written to a file of its own, removed again after the test.
    std::string write_case() {
        path_ = testing::TempDir() + "bmp_check_" + GetParam().name + ".bmp";
        EXPECT_TRUE(write_file(path_.c_str(), GetParam().file));
        return path_;
    }

    void TearDown() override {
        if (!path_.empty())
            std::remove(path_.c_str());
    }

  private:
    std::string path_;
};

// ---------------------------------------------------------------- good files

std::vector<bmp_case> good_files() {
    const rows one_bit_picture = {{red, blue, red}, {blue, red, blue}};
    std::vector<std::uint32_t> full_16 = table, full_256 = table;
    full_16.resize(16, 0x808080);
    full_256.resize(256, 0x808080);
    return {
        {"one_bit",
         changed(palettised(1),
                 [](bmp_recipe &s) {
                     s.palette = {red, blue};
                     s.pixels = pack_rows(1, {{1, 0, 1}, {0, 1, 0}});
                 }),
         one_bit_picture},
        {"four_bit", make_bmp(palettised(4)), picture},
        {"four_bit_full_table", changed(palettised(4), [&](bmp_recipe &s) { s.palette = full_16; }),
         picture},
        {"eight_bit", make_bmp(palettised(8)), picture},
        {"eight_bit_full_table",
         changed(palettised(8), [&](bmp_recipe &s) { s.palette = full_256; }), picture},
        {"eight_bit_os2_header", changed(palettised(8), [](bmp_recipe &s) { s.header_size = 12; }),
         picture},
        // The loader skips what lies between the table and the pixels.
        {"eight_bit_gap_before_pixels", changed(palettised(8), [](bmp_recipe &s) { s.gap = 16; }),
         picture},
        {"sixteen_bit_555", make_bmp(true_colour(16)), picture},
        {"sixteen_bit_bitfields_555", make_bmp(bitfields(16, {0x7c00, 0x03e0, 0x001f})), picture},
        {"sixteen_bit_bitfields_565", make_bmp(bitfields(16, {0xf800, 0x07e0, 0x001f})), picture},
        {"twenty_four_bit", make_bmp(true_colour(24)), picture},
        {"twenty_four_bit_os2_header",
         changed(true_colour(24), [](bmp_recipe &s) { s.header_size = 12; }), picture},
        {"thirty_two_bit", make_bmp(true_colour(32)), picture},
        {"thirty_two_bit_bitfields", make_bmp(bitfields(32, {0xff0000, 0x00ff00, 0x0000ff})),
         picture},
        // Bottom row: a run, a delta over the black pixel, a run; top row in
        // absolute mode with its pad byte.
        {"rle8", make_bmp(rle(bi_rle8, {1, 4, 0, 2, 1, 0, 1, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1})),
         picture},
        // Bottom row in absolute mode, top row as runs of alternating nibbles.
        {"rle4", make_bmp(rle(bi_rle4, {0, 3, 0x40, 0x50, 0, 0, 2, 0x12, 1, 0x30, 0, 0, 0, 1})),
         picture},
    };
}

using BmpGood = BmpFile;

TEST_P(BmpGood, PassesTheCheckAndLoadsWithItsOwnColours) {
    const bmp_case &c = GetParam();
    EXPECT_TRUE(check_exact(c.file));

    BITMAP *image = load_checked_bmp(write_case().c_str());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->w, static_cast<int>(c.shows[0].size()));
    ASSERT_EQ(image->h, static_cast<int>(c.shows.size()));
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const std::uint32_t want = c.shows[y][x];
            EXPECT_EQ(getpixel(image, x, y), makecol(want >> 16, (want >> 8) & 255, want & 255))
                << "pixel (" << x << ", " << y << ")";
        }
    destroy_bitmap(image);
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, BmpGood, testing::ValuesIn(good_files()), name_of);

// --------------------------------------------------------------- bad files

std::vector<bmp_case> bad_files() {
    const bytes good = make_bmp(true_colour(24));
    const std::string text = "8 8 8 8 8\n8 0 0 0 8\n";
    const auto cut_to = [](std::int64_t n) { return [n](bmp_recipe &s) { s.truncate_to = n; }; };
    const auto sides = [](std::int32_t w, std::int32_t h) {
        return [w, h](bmp_recipe &s) {
            s.width = w;
            s.height = h;
        };
    };
    const auto header_size = [](std::uint32_t n) {
        return [n](bmp_recipe &s) { s.header_size = n; };
    };
    const auto bits = [](std::uint16_t n) { return [n](bmp_recipe &s) { s.bit_count = n; }; };
    const auto compression = [](std::uint32_t n) {
        return [n](bmp_recipe &s) { s.compression = n; };
    };
    const auto offset = [](std::int64_t n) { return [n](bmp_recipe &s) { s.offset = n; }; };
    const auto rle8 = [](bytes data) { return make_bmp(rle(bi_rle8, std::move(data))); };
    const auto rle4 = [](bytes data) { return make_bmp(rle(bi_rle4, std::move(data))); };
    bytes wrong_magic = good;
    wrong_magic[1] = 'A';

    return {
        // Not a bitmap at all.
        {"empty", {}, {}},
        {"text", bytes(text.begin(), text.end()), {}},
        {"wrong_magic", wrong_magic, {}},
        // Cut short.
        {"file_header_only", changed(true_colour(24), cut_to(14)), {}},
        {"info_header_cut", changed(true_colour(24), cut_to(30)), {}},
        {"no_pixels", changed(true_colour(24), cut_to(54)), {}},
        {"last_pixel_byte_missing", changed(true_colour(24), cut_to(54 + 23)), {}},
        {"table_cut", changed(palettised(8), cut_to(60)), {}},
        // Headers the loader does not read.
        {"v4_header", changed(true_colour(24), header_size(108)), {}},
        {"v5_header", changed(true_colour(24), header_size(124)), {}},
        {"odd_header_size", changed(true_colour(24), header_size(64)), {}},
        // Absurd sides: allocated in full before one pixel is read.
        {"zero_width", changed(true_colour(24), sides(0, 2)), {}},
        {"zero_height", changed(true_colour(24), sides(3, 0)), {}},
        {"width_4097", changed(true_colour(24), sides(4097, 1)), {}},
        {"height_4097", changed(true_colour(24), sides(1, 4097)), {}},
        {"negative_width", changed(true_colour(24), sides(-3, 2)), {}},
        {"top_down", changed(true_colour(24), sides(3, -2)), {}},
        {"rle8_top_down", changed(rle(bi_rle8, {0, 1}), sides(3, -2)), {}},
        {"height_minus_2147483647", changed(true_colour(24), sides(3, -2147483647)), {}},
        {"header_only_20000_square",
         changed(true_colour(24),
                 [](bmp_recipe &s) {
                     s.width = s.height = 20000;
                     s.pixels.clear();
                 }),
         {}},
        {"eight_bit_65536_square", changed(palettised(8), sides(65536, 65536)), {}},
        {"eight_bit_100000_square", changed(palettised(8), sides(100000, 100000)), {}},
        {"os2_height_65534",
         changed(true_colour(24),
                 [](bmp_recipe &s) {
                     s.header_size = 12;
                     s.height = -2;
                 }),
         {}},
        // Bit counts and compressions the loader does not decode.
        {"zero_bits", changed(palettised(8), bits(0)), {}},
        {"two_bits", changed(palettised(8), bits(2)), {}},
        {"fifteen_bits", changed(true_colour(16), bits(15)), {}},
        {"sixty_four_bits", changed(true_colour(32), bits(64)), {}},
        {"jpeg_compression", changed(true_colour(24), compression(4)), {}},
        {"png_compression", changed(true_colour(24), compression(5)), {}},
        {"compression_0xffffffff", changed(true_colour(24), compression(0xffffffff)), {}},
        {"rle8_at_24_bits", changed(rle(bi_rle8, {3, 1, 0, 1}), bits(24)), {}},
        {"rle8_at_4_bits", changed(rle(bi_rle8, {3, 1, 0, 1}), bits(4)), {}},
        {"rle4_at_8_bits", changed(rle(bi_rle4, {3, 0x01, 0, 1}), bits(8)), {}},
        {"bitfields_at_24_bits", make_bmp(bitfields(24, {0xff0000, 0x00ff00, 0x0000ff})), {}},
        {"bitfields_at_8_bits", changed(bitfields(16, {0xf800, 0x07e0, 0x001f}), bits(8)), {}},
        {"bitfields_444", make_bmp(bitfields(16, {0x0f00, 0x00f0, 0x000f})), {}},
        {"bitfields_odd_green", make_bmp(bitfields(16, {0xf800, 0x0123, 0x001f})), {}},
        {"bitfields_32_with_16_bit_masks", make_bmp(bitfields(32, {0xf800, 0x07e0, 0x001f})), {}},
        {"bitfields_masks_cut", changed(bitfields(16, {0xf800, 0x07e0, 0x001f}), cut_to(60)), {}},
        // The loader ignores the offset of a bitfields file and reads the gap
        // as pixels.
        {"bitfields_gap_before_pixels",
         changed(bitfields(16, {0xf800, 0x07e0, 0x001f}), [](bmp_recipe &s) { s.gap = 8; }),
         {}},
        // Pixel offsets outside the file, or inside the header.
        {"offset_0x7fffffff", changed(true_colour(24), offset(0x7fffffff)), {}},
        {"offset_past_end", changed(true_colour(24), offset(54 + 24 + 1)), {}},
        {"offset_inside_header", changed(true_colour(24), offset(10)), {}},
        {"offset_leaves_pixels_short", changed(true_colour(24), offset(58)), {}},
        // Indices past the colour table would show whatever the palette
        // held before.
        {"no_table", changed(palettised(8), [](bmp_recipe &s) { s.palette.clear(); }), {}},
        {"one_bit_no_table", changed(palettised(1), [](bmp_recipe &s) { s.palette.clear(); }), {}},
        {"rle8_no_table",
         changed(rle(bi_rle8, {0, 1}), [](bmp_recipe &s) { s.palette.clear(); }),
         {}},
        {"index_past_table",
         changed(palettised(8), [](bmp_recipe &s) { s.palette.resize(5); }),
         {}},
        {"four_bit_index_past_table",
         changed(palettised(4), [](bmp_recipe &s) { s.palette.resize(5); }),
         {}},
        // RLE8 runs that leave the image or the file.
        {"rle8_run_longer_than_row", rle8({4, 1, 0, 1}), {}},
        {"rle8_run_of_255", rle8({255, 1, 0, 1}), {}},
        {"rle8_absolute_longer_than_row", rle8({0, 4, 1, 2, 3, 4, 0, 1}), {}},
        {"rle8_second_run_overflows_row", rle8({2, 1, 2, 1, 0, 1}), {}},
        {"rle8_no_end_mark", rle8({1, 4, 1, 0, 1, 5, 0, 0, 1, 1, 1, 2, 1, 3}), {}},
        {"rle8_line_ends_but_no_end_mark", rle8({3, 1, 0, 0, 3, 2, 0, 0}), {}},
        {"rle8_half_a_pair", rle8({3, 1, 0}), {}},
        {"rle8_absolute_cut_by_end_of_file", rle8({0, 3, 1, 2}), {}},
        {"rle8_absolute_pad_missing", rle8({0, 3, 1, 2, 3}), {}},
        {"rle8_delta_cut_by_end_of_file", rle8({0, 2, 1}), {}},
        {"rle8_delta_past_right_edge", rle8({0, 2, 4, 0, 0, 1}), {}},
        {"rle8_delta_then_run_past_edge", rle8({0, 2, 3, 0, 1, 1, 0, 1}), {}},
        {"rle8_delta_past_top_row", rle8({0, 2, 0, 2, 1, 1, 0, 1}), {}},
        {"rle8_more_rows_than_height", rle8({3, 1, 0, 0, 3, 2, 0, 0, 3, 3, 0, 1}), {}},
        {"rle8_index_past_table", rle8({1, 6, 0, 1}), {}},
        {"rle8_absolute_index_past_table", rle8({0, 3, 1, 2, 6, 0, 0, 1}), {}},
        // RLE4 the same.
        {"rle4_run_longer_than_row", rle4({4, 0x12, 0, 1}), {}},
        {"rle4_absolute_longer_than_row", rle4({0, 4, 0x12, 0x34, 0, 1}), {}},
        {"rle4_no_end_mark", rle4({3, 0x12, 0, 0, 3, 0x34}), {}},
        // Five nibbles take four bytes: the end mark below is eaten as
        // padding and the loader runs on past the file.
        {"rle4_absolute_pad_missing",
         changed(rle(bi_rle4, {0, 5, 0x12, 0x34, 0x50, 0, 1}), [](bmp_recipe &s) { s.width = 5; }),
         {}},
        {"rle4_delta_past_top_row", rle4({0, 2, 0, 2, 1, 0x10, 0, 1}), {}},
        {"rle4_run_index_past_table", rle4({1, 0x70, 0, 1}), {}},
        {"rle4_second_nibble_past_table", rle4({2, 0x17, 0, 1}), {}},
        {"rle4_absolute_index_past_table", rle4({0, 3, 0x12, 0x70, 0, 1}), {}},
    };
}

using BmpBad = BmpFile;

TEST_P(BmpBad, FailsTheCheckAndNeverReachesTheLoader) {
    const bmp_case &c = GetParam();
    EXPECT_FALSE(check_exact(c.file));

    const std::string path = write_case();
    EXPECT_FALSE(bmp_file_is_loadable(path.c_str()));
    BITMAP *image = load_checked_bmp(path.c_str());
    EXPECT_EQ(image, nullptr);
    if (image)
        destroy_bitmap(image);
}

INSTANTIATE_TEST_SUITE_P(Malformed, BmpBad, testing::ValuesIn(bad_files()), name_of);

// ------------------------------------------------------------------- others

TEST(BmpCheck, SidesFromOneTo4096AreTaken) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{4096, 1}, std::pair{1, 4096}}) {
        bmp_recipe s;
        s.bit_count = 8;
        s.width = w;
        s.height = h;
        s.palette = {white};
        s.pixels.assign(static_cast<std::size_t>((w + 3) / 4 * 4) * h, 0);
        const bytes file = make_bmp(s);
        EXPECT_TRUE(check_exact(file)) << w << " x " << h;
    }
}

TEST(BmpCheck, RleMayStopAtAnyRowWithItsEndMark) {
    // The rows above the end mark stay at index 0.
    const bytes file = make_bmp(rle(bi_rle8, {3, 1, 0, 1}));
    EXPECT_TRUE(check_exact(file));
}

TEST(BmpCheck, MissingFileIsTurnedDown) {
    const std::string path = testing::TempDir() + "bmp_check_no_such_file.bmp";
    std::remove(path.c_str());
    EXPECT_FALSE(bmp_file_is_loadable(path.c_str()));
    EXPECT_EQ(load_checked_bmp(path.c_str()), nullptr);
}

} // namespace
