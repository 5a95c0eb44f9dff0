// BMP files as today's image tools write them: V4 and V5 headers, top-down
// rows, no pixel offset, RLE without an end mark, sides past 4096. The
// library's loader reads none of the first three as they stand; the game
// hands it the classic form, and each must show its own picture.
#include "bmp_cases.h"
#include "image/bmp_classic.h"

namespace {

using namespace bmp_cases;

constexpr std::uint32_t v4 = 108, v5 = 124;
constexpr std::uint32_t opaque = 0xff000000;

// The recipe with a V4 or V5 header: the colour masks move into it, with an
// alpha mask; other files carry the usual masks there too, unused, as
// ImageMagick writes them.
bmp_recipe modern(bmp_recipe s, std::uint32_t header_size) {
    s.header_size = header_size;
    s.header_masks = {0xff0000, 0x00ff00, 0x0000ff, opaque};
    if (s.compression == bi_bitfields) {
        s.header_masks = s.masks;
        s.header_masks.push_back(s.masks[0] == 0x7c00 ? 0x8000 : s.bit_count == 32 ? opaque : 0);
        s.masks.clear();
    }
    return s;
}

// The same picture with its rows stored top-down.
bmp_recipe top_down(bmp_recipe s) {
    const std::size_t rows = static_cast<std::size_t>(s.height);
    const std::size_t stride = s.pixels.size() / rows;
    std::vector<unsigned char> flipped_pixels;
    for (std::size_t row = rows; row-- > 0;)
        flipped_pixels.insert(flipped_pixels.end(), s.pixels.begin() + row * stride,
                              s.pixels.begin() + (row + 1) * stride);
    s.pixels = flipped_pixels;
    s.height = -s.height;
    return s;
}

// The same file with bfOffBits 0: the pixels follow the header, the masks
// and the colour table.
bmp_recipe no_offset(bmp_recipe s) {
    s.offset = 0;
    return s;
}

// 32-bit pixels whose fourth byte is an alpha value: opaque, see-through and
// half, none of which may change a colour.
bmp_recipe with_alpha(bmp_recipe s) {
    s.pixels = pack_rows(32, {{0x00ffffff, 0x80000000, 0xffffff00},
                              {opaque | red, 0x00000000 | green, 0x7f000000 | blue}});
    return s;
}

// A strip of `length` pixels, red at both ends and black between.
std::vector<std::uint32_t> strip(std::size_t length) {
    std::vector<std::uint32_t> line(length, black);
    line.front() = line.back() = red;
    return line;
}

bmp_recipe long_strip(std::int32_t width, std::int32_t height) {
    bmp_recipe s;
    s.bit_count = 8;
    s.width = width;
    s.height = height;
    s.palette = {black, red};
    std::vector<std::uint32_t> indices = strip(static_cast<std::size_t>(width) * height);
    for (std::uint32_t &i : indices)
        i = i == red ? 1 : 0;
    rows file_rows;
    for (std::int32_t y = 0; y < height; ++y)
        file_rows.emplace_back(indices.begin() + y * width, indices.begin() + (y + 1) * width);
    s.pixels = pack_rows(8, file_rows);
    return s;
}

// RLE data of `picture`: the bottom row as a run, a delta over the black
// pixel and a run; the top row in absolute mode; then the given ending.
bytes rle8_picture(bytes ending) {
    bytes data = {1, 4, 0, 2, 1, 0, 1, 5, 0, 0, 0, 3, 1, 2, 3, 0};
    data.insert(data.end(), ending.begin(), ending.end());
    return data;
}

bytes rle4_picture(bytes ending) {
    bytes data = {0, 3, 0x40, 0x50, 0, 0, 2, 0x12, 1, 0x30};
    data.insert(data.end(), ending.begin(), ending.end());
    return data;
}

const bytes end_of_line = {0, 0}, end_of_bitmap = {0, 1};

// ---------------------------------------------------------------- good files

std::vector<bmp_case> todays_files() {
    const rows one_bit_picture = {{red, blue, red}, {blue, red, blue}};
    const auto one_bit = [] {
        bmp_recipe s = palettised(1);
        s.palette = {red, blue};
        s.pixels = pack_rows(1, {{1, 0, 1}, {0, 1, 0}});
        return s;
    };
    const auto clr_used = [](std::uint32_t n) { return [n](bmp_recipe &s) { s.clr_used = n; }; };
    std::vector<std::uint32_t> full_16 = table, full_256 = table;
    full_16.resize(16, 0x808080);
    full_256.resize(256, 0x808080);
    const auto with_table = [](std::vector<std::uint32_t> t) {
        return [t](bmp_recipe &s) { s.palette = t; };
    };
    const auto bf555 = bitfields(16, {0x7c00, 0x03e0, 0x001f});
    const auto bf565 = bitfields(16, {0xf800, 0x07e0, 0x001f});
    const auto bf888 = bitfields(32, {0xff0000, 0x00ff00, 0x0000ff});
    const auto rle8 = [](bytes ending) { return rle(bi_rle8, rle8_picture(ending)); };
    const auto rle4 = [](bytes ending) { return rle(bi_rle4, rle4_picture(ending)); };

    return {
        // V4 and V5 headers.
        {"v4_24_bit", make_bmp(modern(true_colour(24), v4)), picture},
        {"v5_24_bit", make_bmp(modern(true_colour(24), v5)), picture},
        {"v4_1_bit", make_bmp(modern(one_bit(), v4)), one_bit_picture},
        {"v5_4_bit_full_table", changed(modern(palettised(4), v5), with_table(full_16)), picture},
        {"v5_8_bit_colours_used", changed(modern(palettised(8), v5), clr_used(6)), picture},
        // No biClrUsed: the table runs up to the pixels.
        {"v4_8_bit_table_to_pixels", make_bmp(modern(palettised(8), v4)), picture},
        {"v5_8_bit_gap_before_pixels",
         changed(modern(palettised(8), v5),
                 [](bmp_recipe &s) {
                     s.clr_used = 6;
                     s.gap = 20;
                 }),
         picture},
        {"v5_16_bit_rgb", make_bmp(modern(true_colour(16), v5)), picture},
        {"v4_16_bit_masks_555", make_bmp(modern(bf555, v4)), picture},
        {"v5_16_bit_masks_565", make_bmp(modern(bf565, v5)), picture},
        {"v5_16_bit_masks_555_alpha_bit_set",
         changed(modern(bf555, v5),
                 [](bmp_recipe &s) {
                     s.pixels = pack_rows(
                         16, colour_rows([](std::uint32_t c) { return 0x8000 | as_555(c); }));
                 }),
         picture},
        {"v5_32_bit_masks_with_alpha", make_bmp(with_alpha(modern(bf888, v5))), picture},
        {"v4_32_bit_masks_no_alpha",
         changed(modern(bf888, v4), [](bmp_recipe &s) { s.header_masks[3] = 0; }), picture},
        {"v5_32_bit_rgb_alpha_bytes", make_bmp(with_alpha(modern(true_colour(32), v5))), picture},
        {"v5_rle8", make_bmp(modern(rle8(end_of_bitmap), v5)), picture},
        {"v4_rle4", make_bmp(modern(rle4(end_of_bitmap), v4)), picture},
        // An embedded profile after the pixels, and a calibrated colour space.
        {"v5_with_profile",
         changed(modern(true_colour(24), v5),
                 [](bmp_recipe &s) {
                     s.colour_space = 0x4d424544; // 'MBED'
                     s.profile.assign(200, 0xab);
                 }),
         picture},
        {"v4_calibrated_colour_space",
         changed(modern(true_colour(24), v4), [](bmp_recipe &s) { s.colour_space = 0; }), picture},
        // Top-down rows.
        {"top_down_24_bit", make_bmp(top_down(true_colour(24))), picture},
        {"top_down_8_bit", make_bmp(top_down(palettised(8))), picture},
        {"top_down_4_bit", make_bmp(top_down(palettised(4))), picture},
        {"top_down_1_bit", make_bmp(top_down(one_bit())), one_bit_picture},
        {"top_down_16_bit_masks_565", make_bmp(top_down(bf565)), picture},
        {"v5_top_down_32_bit_alpha", make_bmp(top_down(with_alpha(modern(bf888, v5)))), picture},
        // No pixel offset.
        {"no_offset_24_bit", make_bmp(no_offset(true_colour(24))), picture},
        {"no_offset_8_bit_colours_used", changed(no_offset(palettised(8)), clr_used(6)), picture},
        {"no_offset_8_bit_full_table", changed(no_offset(palettised(8)), with_table(full_256)),
         picture},
        {"no_offset_os2_8_bit",
         changed(no_offset(palettised(8)),
                 [&](bmp_recipe &s) {
                     s.header_size = 12;
                     s.palette = full_256;
                 }),
         picture},
        {"no_offset_16_bit_masks", make_bmp(no_offset(bf565)), picture},
        {"no_offset_top_down_24_bit", make_bmp(no_offset(top_down(true_colour(24)))), picture},
        {"v5_no_offset_8_bit", changed(no_offset(modern(palettised(8), v5)), clr_used(6)), picture},
        // RLE whose top row ends with an end-of-line and nothing after.
        {"rle8_no_end_mark", make_bmp(rle8(end_of_line)), picture},
        {"rle4_no_end_mark", make_bmp(rle4(end_of_line)), picture},
        // Sides past 4096.
        {"width_5000", make_bmp(long_strip(5000, 1)), {strip(5000)}},
        {"height_5000", make_bmp(long_strip(1, 5000)),
         [] {
             rows column;
             for (std::uint32_t c : strip(5000))
                 column.push_back({c});
             return column;
         }()},
    };
}

using BmpToday = BmpFile;

TEST_P(BmpToday, PassesTheCheckAndLoadsWithItsOwnColours) {
    const bmp_verdict verdict = check_exact(GetParam().file);
    ASSERT_TRUE(verdict.loadable) << verdict.reason;
    expect_loads_as_shown();
}

// The form handed to the library is one it reads as it stands, and one the
// check takes too.
TEST_P(BmpToday, ClassicFormPassesTheCheckAsItStands) {
    const bytes &file = GetParam().file;
    const bmp_verdict verdict = check_exact(file);
    ASSERT_TRUE(verdict.loadable) << verdict.reason;
    if (!needs_classic_form(verdict.layout))
        return; // RLE without the mark and long sides: the loader reads these
    const bytes classic = classic_bmp(file.data(), verdict.layout);
    const bmp_verdict again = check_exact(classic);
    EXPECT_TRUE(again.loadable) << again.reason;
    EXPECT_FALSE(needs_classic_form(again.layout));
    EXPECT_EQ(again.layout.header_size, 40u);
}

INSTANTIATE_TEST_SUITE_P(NewerForms, BmpToday, testing::ValuesIn(todays_files()), name_of);

// --------------------------------------------------------------- bad files

std::vector<bmp_case> todays_bad_files() {
    const auto cut_to = [](std::int64_t n) { return [n](bmp_recipe &s) { s.truncate_to = n; }; };
    const auto v5_masks = [](std::vector<std::uint32_t> masks) {
        return [masks](bmp_recipe &s) { s.header_masks = masks; };
    };
    const auto header_only = [](std::int32_t w, std::int32_t h) {
        return [w, h](bmp_recipe &s) {
            s.width = w;
            s.height = h;
            s.pixels.clear();
        };
    };
    const auto bf888 = bitfields(32, {0xff0000, 0x00ff00, 0x0000ff});
    const std::string too_large = "unsupported BMP: ";
    return {
        {"v5_header_cut",
         changed(modern(true_colour(24), v5), cut_to(14 + 100)),
         {},
         "corrupt BMP: the file ends inside its header"},
        {"v5_rle8_top_down",
         changed(modern(rle(bi_rle8, {0, 0, 0, 1}), v5), [](bmp_recipe &s) { s.height = -2; }),
         {},
         "corrupt BMP: RLE8 compression with top-down rows"},
        {"v4_32_bit_masks_in_rgba_order",
         changed(modern(bf888, v4), v5_masks({0x0000ff, 0x00ff00, 0xff0000, opaque})),
         {},
         "unsupported BMP: colour masks red 0xff, green 0xff00, blue 0xff0000 at 32 bits"},
        {"v5_16_bit_masks_4444",
         changed(modern(bitfields(16, {0x0f00, 0x00f0, 0x000f}), v5),
                 v5_masks({0x0f00, 0x00f0, 0x000f, 0xf000})),
         {},
         "unsupported BMP: colour masks red 0xf00, green 0xf0, blue 0xf at 16 bits"},
        {"v5_no_table",
         changed(modern(palettised(8), v5), [](bmp_recipe &s) { s.palette.clear(); }),
         {},
         "corrupt BMP: 8-bit pixels with no colour table"},
        // biClrUsed, not the room before the pixels, bounds the table.
        {"v5_index_past_colours_used",
         changed(modern(palettised(8), v5), [](bmp_recipe &s) { s.clr_used = 5; }),
         {},
         "corrupt BMP: colour index 5 past the end of its 5-colour table"},
        {"no_offset_table_past_end",
         make_bmp(no_offset(palettised(8))),
         {},
         "corrupt BMP: the file ends inside its colour table"},
        {"v5_no_offset_table_past_end",
         make_bmp(no_offset(modern(palettised(4), v5))),
         {},
         "corrupt BMP: the file ends inside its colour table"},
        {"top_down_pixels_cut",
         changed(top_down(true_colour(24)), cut_to(54 + 20)),
         {},
         "corrupt BMP: its pixel data runs past the end of the file"},
        {"v5_height_minus_2147483648",
         changed(modern(true_colour(24), v5), header_only(3, -2147483647 - 1)),
         {},
         too_large + "3 x -2147483648 pixels is larger than the game takes"},
        {"pixels_4097_by_4096",
         changed(true_colour(24), header_only(4097, 4096)),
         {},
         too_large + "4097 x 4096 pixels is larger than the game takes"},
        {"width_65537",
         changed(true_colour(24), header_only(65537, 1)),
         {},
         too_large + "65537 x 1 pixels is larger than the game takes"},
        {"height_65537",
         changed(true_colour(24), header_only(1, 65537)),
         {},
         too_large + "1 x 65537 pixels is larger than the game takes"},
        // The loader stops after the top row; rows past it mean the header
        // and the pixels disagree.
        {"rle8_no_end_mark_then_more_rows",
         make_bmp(rle(bi_rle8, rle8_picture({0, 0, 3, 1, 0, 0}))),
         {},
         "corrupt BMP: its RLE data goes on past the top row"},
        {"rle8_top_row_unended",
         make_bmp(rle(bi_rle8, rle8_picture({}))),
         {},
         "corrupt BMP: its RLE data ends before its end-of-bitmap mark"},
    };
}

using BmpTodayBad = BmpFile;

TEST_P(BmpTodayBad, FailsTheCheckWithItsReason) {
    expect_refused_with_its_reason();
}

INSTANTIATE_TEST_SUITE_P(NewerForms, BmpTodayBad, testing::ValuesIn(todays_bad_files()), name_of);

// ------------------------------------------------------------------- sides

// The bound weighs the pixels (the loader's time and memory) and the sides
// (its row table); 1-bit files keep the large ones small.
TEST(BmpSides, AreTakenUpTo16MebipixelsAnd65536ASide) {
    struct sides {
        std::int32_t width, height;
        bool taken;
    };
    for (const sides &c : std::vector<sides>{{4096, 4096, true},
                                             {65536, 256, true},
                                             {256, 65536, true},
                                             {65536, 1, true},
                                             {1, 65536, true},
                                             {4096, 4097, false},
                                             {65537, 1, false},
                                             {1, 65537, false}}) {
        bmp_recipe s;
        s.bit_count = 1;
        s.width = c.width;
        s.height = c.height;
        s.palette = {white};
        s.pixels.assign((static_cast<std::size_t>(c.width) + 31) / 32 * 4 * c.height, 0);
        EXPECT_EQ(check_exact(make_bmp(s)).loadable, c.taken) << c.width << " x " << c.height;
    }
}

} // namespace
