// Shared by the BMP tests: a small test picture, recipes that store it at
// each depth, and a fixture that writes a case to a file and loads it as the
// game does.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../bmp_fixtures.h"
#include "allegro_headless.h"
#include "image/bmp_check.h"
#include "image/load_image.h"

namespace bmp_cases {

using namespace bmp_fixture;
using bytes = std::vector<unsigned char>;
using rows = std::vector<std::vector<std::uint32_t>>;

constexpr std::uint32_t black = 0x000000, red = 0xff0000, green = 0x00ff00, blue = 0x0000ff,
                        white = 0xffffff, yellow = 0xffff00;

// What the good files show, top row first.
inline const rows picture = {{red, green, blue}, {white, black, yellow}};
// Colour table of the palettised files; index 0 is black, so the pixels an
// RLE file skips come out black.
inline const std::vector<std::uint32_t> table = {black, red, green, blue, white, yellow};
// `picture` as indices into `table`, bottom row first.
inline const rows index_rows = {{4, 0, 5}, {1, 2, 3}};

inline rows flipped(rows r) {
    std::reverse(r.begin(), r.end());
    return r;
}

// `picture` bottom row first, each colour written as the given depth stores it.
template <class Encode> rows colour_rows(Encode encode) {
    rows out;
    for (auto row = picture.rbegin(); row != picture.rend(); ++row) {
        out.emplace_back();
        for (std::uint32_t c : *row)
            out.back().push_back(encode(c));
    }
    return out;
}

inline std::uint32_t as_888(std::uint32_t c) {
    return c;
}
inline std::uint32_t as_555(std::uint32_t c) {
    return rgb555(c >> 16, (c >> 8) & 255, c & 255);
}
inline std::uint32_t as_565(std::uint32_t c) {
    return rgb565(c >> 16, (c >> 8) & 255, c & 255);
}

inline bmp_recipe palettised(int bits) {
    bmp_recipe s;
    s.bit_count = static_cast<std::uint16_t>(bits);
    s.width = 3;
    s.height = 2;
    s.palette = table;
    s.pixels = pack_rows(bits, index_rows);
    return s;
}

inline bmp_recipe true_colour(int bits) {
    bmp_recipe s;
    s.bit_count = static_cast<std::uint16_t>(bits);
    s.width = 3;
    s.height = 2;
    s.pixels =
        bits == 16 ? pack_rows(16, colour_rows(as_555)) : pack_rows(bits, colour_rows(as_888));
    return s;
}

inline bmp_recipe bitfields(int bits, std::vector<std::uint32_t> masks) {
    bmp_recipe s = true_colour(bits);
    s.compression = bi_bitfields;
    s.masks = masks;
    if (masks[0] == 0xf800)
        s.pixels = pack_rows(16, colour_rows(as_565));
    return s;
}

inline bmp_recipe rle(std::uint32_t compression, bytes data) {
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
    rows shows;              // top row first; empty for files that must be turned down
    std::string reason = ""; // for those: the start of the reason given
};

// gtest would otherwise dump the case's raw bytes.
inline void PrintTo(const bmp_case &c, std::ostream *out) {
    *out << c.name;
}

inline std::string name_of(const testing::TestParamInfo<bmp_case> &info) {
    return info.param.name;
}

// Checks an exact-size copy, so that a read one byte past the end is a heap
// overflow for the address sanitizer (a vector may hold spare capacity).
inline bmp_verdict check_exact(const bytes &file) {
    std::unique_ptr<unsigned char[]> copy(new unsigned char[file.size()]);
    std::copy(file.begin(), file.end(), copy.get());
    return check_bmp(file.empty() ? nullptr : copy.get(), file.size());
}

// Every pixel of the image against the colours, top row first.
inline void expect_shows(BITMAP *image, const rows &shows) {
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->w, static_cast<int>(shows[0].size()));
    ASSERT_EQ(image->h, static_cast<int>(shows.size()));
    ASSERT_EQ(bitmap_color_depth(image), 16);
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const std::uint32_t want = shows[y][x];
            EXPECT_EQ(getpixel(image, x, y), makecol(want >> 16, (want >> 8) & 255, want & 255))
                << "pixel (" << x << ", " << y << ")";
        }
}

class BmpFile : public testing::TestWithParam<bmp_case> {
  protected:
    static void SetUpTestSuite() { ensure_allegro_headless(); }

    // The case written to a file of its own, removed again after the test.
    std::string write_case() {
        path_ = testing::TempDir() + "bmp_check_" + GetParam().name + ".bmp";
        EXPECT_TRUE(write_file(path_.c_str(), GetParam().file));
        return path_;
    }

    // The file loaded as the game loads it; passes when it shows the case's
    // picture, pixel for pixel.
    void expect_loads_as_shown() {
        std::string why;
        BITMAP *image = load_checked_bmp(write_case().c_str(), why);
        EXPECT_EQ(why, "");
        expect_shows(image, GetParam().shows);
        if (image)
            destroy_bitmap(image);
    }

    // The check turns the file down with the case's reason, and the game's
    // loading gives that reason without reaching the loader.
    void expect_refused_with_its_reason() {
        const bmp_case &c = GetParam();
        const bmp_verdict verdict = check_exact(c.file);
        EXPECT_FALSE(verdict.loadable);
        EXPECT_EQ(verdict.reason.rfind(c.reason, 0), 0u) << "the reason given: " << verdict.reason;
        std::string why;
        BITMAP *image = load_checked_bmp(write_case().c_str(), why);
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(why, verdict.reason);
        if (image)
            destroy_bitmap(image);
    }

    void TearDown() override {
        if (!path_.empty())
            std::remove(path_.c_str());
    }

  private:
    std::string path_;
};

} // namespace bmp_cases
