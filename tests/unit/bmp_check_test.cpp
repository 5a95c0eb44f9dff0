// The BMP check in front of the library's loader: malformed files are turned
// down, with a reason, before the loader can crash, stall or read past them,
// and good files of every depth the loader reads still load with their own
// colours. (Files in the newer forms: bmp_today_test.cpp.)
#include "bmp_cases.h"

namespace {

using namespace bmp_cases;

// ---------------------------------------------------------------- good files

std::vector<bmp_case> good_files() {
    // Rows here read from the top down, while the recipe's pixel rows are in file order, bottom
    // row first. The two lists are therefore mirrored: the first packed row below must match the
    // second row of this picture.
    const rows one_bit_picture = {{red, blue, red}, {blue, red, blue}};
    // Both start as copies of the shared table, so the indices the picture uses keep their colours
    // and only the unused tail differs. The lambdas below may capture them by reference because
    // the files are built before this function returns.
    std::vector<std::uint32_t> full_16 = table, full_256 = table;
    // Entries added by the resize are grey and no pixel points at them. With a six-colour table
    // that makes ten grey entries, so a loader that misplaces the table shows a wrong colour
    // instead of passing by luck.
    full_16.resize(16, 0x808080);
    // 256 entries fill the whole range of an 8-bit index, so here no pixel value could lie past
    // the table. The shorter table of the plain eight_bit case covers the other side: a table that
    // stops before the range does.
    full_256.resize(256, 0x808080);
    // Good cases give a name, the file's bytes and the picture expected from them, and leave out
    // the fourth field, the reason, which only refused files carry. Most encodings share one
    // picture, so a depth that decodes differently from the others stands out.
    return {
        {"one_bit",
         changed(palettised(1),
                 [](bmp_recipe &s) {
                     // A 1-bit index can only be 0 or 1, too few for the colours of the shared
                     // picture, so this case brings its own two-colour table and its own expected
                     // picture.
                     s.palette = {red, blue};
                     // Index 1 is blue and 0 is red, so the first row packed, {1, 0, 1}, is blue,
                     // red, blue: the bottom row of one_bit_picture. The palette and these indices
                     // have to change together.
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

// Runs once for each entry of good_files(). The verdict and the load are tested separately, so a
// failure tells whether the check refused a good file or the loaded picture came out wrong.
TEST_P(BmpGood, PassesTheCheckAndLoadsWithItsOwnColours) {
    const bmp_verdict verdict = check_exact(GetParam().file);
    // EXPECT, not ASSERT: after a wrong refusal the test goes on to the load, which shows whether
    // the file itself was readable. The streamed reason names the rule that turned it down.
    EXPECT_TRUE(verdict.loadable) << verdict.reason;
    // The library's loader reads these as they stand.
    EXPECT_FALSE(needs_classic_form(verdict.layout));
    // Takes nothing from the verdict above; the fixture works from the test parameter, so the load
    // is judged by the case's own picture.
    expect_loads_as_shown();
}

// GoogleTest evaluates good_files() inside InitGoogleTest, after static initialisation, so the
// namespace-scope tables and pictures it copies are ready by then. The alias BmpGood keeps this
// suite apart from BmpBad on the same fixture; under one suite name each test would also run on
// the other's files.
INSTANTIATE_TEST_SUITE_P(EveryDepth, BmpGood, testing::ValuesIn(good_files()), name_of);

// --------------------------------------------------------------- bad files

std::vector<bmp_case> bad_files() {
    // An intact 24-bit file, 3 x 2 pixels: 54 bytes of headers, then two rows of 9 bytes padded to
    // 12, 78 bytes in all. The cut and offset cases below are worked out from these numbers.
    const bytes good = make_bmp(true_colour(24));
    // Twenty bytes, longer than the 14-byte file header but shorter than the full 54. The expected
    // reason is "not a BMP file", so the signature must be judged before the missing header bytes
    // are.
    const std::string text = "8 8 8 8 8\n8 0 0 0 8\n";
    // Cuts the finished file to n bytes and leaves the header's claims as they were. For the
    // 24-bit file 14 keeps just the file header, 54 drops all the pixels, and 54 + 23 drops the
    // last byte of 24. The inner lambda holds n by copy because it outlives this call.
    const auto cut_to = [](std::int64_t n) { return [n](bmp_recipe &s) { s.truncate_to = n; }; };
    // Changes the sides the header claims but not the pixels, which stay those of a 3 x 2 image.
    // At 4097 x 1 and 24 bits a row needs 12291 bytes, padded to 12292, and only 24 are there, so
    // the file is refused as short and not as too large.
    const auto sides = [](std::int32_t w, std::int32_t h) {
        return [w, h](bmp_recipe &s) {
            // Two sides of 65536 multiply to 2 to the 32nd, which is 0 in 32 bits. The
            // eight_bit_65536_square case thus fails if the pixel count is ever taken in 32-bit
            // arithmetic, as it would look tiny.
            s.width = w;
            // A negative height means top-down rows, so the size has to be weighed by its absolute
            // value. -2147483647 still has a positive counterpart in 32 bits; the value one below
            // it does not.
            s.height = h;
        };
    };
    // Sets the size the info header states for itself. The case below uses 64, which lies between
    // the 40-byte and 108-byte headers the game takes, so accepted sizes must be matched one by
    // one and not as a range.
    const auto header_size = [](std::uint32_t n) {
        return [n](bmp_recipe &s) { s.header_size = n; };
    };
    // The pixels are not repacked for the new depth, and the compression stays too. That is how
    // the mismatched cases arise: an RLE8 recipe given 24 bits must be refused for the
    // contradiction, before any of its data is decoded.
    const auto bits = [](std::uint16_t n) { return [n](bmp_recipe &s) { s.bit_count = n; }; };
    // Unsigned, as the field is in the file: 0xffffffff must be reported as 4294967295, not as -1.
    const auto compression = [](std::uint32_t n) {
        return [n](bmp_recipe &s) { s.compression = n; };
    };
    // Overwrites only the stated pixel offset; the pixels stay where they were. In the 78-byte
    // file, 54 + 24 + 1 is one past the end, 10 falls within the headers, and 58 leaves 20 bytes
    // where 24 are needed.
    const auto offset = [](std::int64_t n) { return [n](bmp_recipe &s) { s.offset = n; }; };
    // The image is 3 x 2 with a six-colour table, indices 0 to 5. Bytes come in pairs of count and
    // index; after a 0 count, 0 ends the row, 1 ends the bitmap, 2 takes a delta of two more
    // bytes, and 3 or more copies that many indices, padded to an even length. In {2, 1, 2, 1, 0,
    // 1} each run fits alone, but the second reaches column 4 of a 3-wide row.
    const auto rle8 = [](bytes data) { return make_bmp(rle(bi_rle8, std::move(data))); };
    // Here an index byte holds two pixels, high nibble first, and a run alternates between them.
    // {2, 0x17} draws 1 and then 7, so a check of the high nibble alone would miss the bad index;
    // in {1, 0x70} only the 7 is drawn.
    const auto rle4 = [](bytes data) { return make_bmp(rle(bi_rle4, std::move(data))); };
    // A copy, so that everything but the signature stays valid and no other rule can be what
    // refuses it.
    bytes wrong_magic = good;
    // The first byte is still 'B', so a check that looks at one byte only would let this through.
    wrong_magic[1] = 'A';

    return {
        // Not a bitmap at all.
        {"empty", {}, {}, "the file is empty"},
        {"text", bytes(text.begin(), text.end()), {}, "not a BMP file"},
        {"wrong_magic", wrong_magic, {}, "not a BMP file"},
        // Cut short.
        {"file_header_only",
         changed(true_colour(24), cut_to(14)),
         {},
         "corrupt BMP: the file ends inside its header"},
        {"info_header_cut",
         changed(true_colour(24), cut_to(30)),
         {},
         "corrupt BMP: the file ends inside its header"},
        {"no_pixels",
         changed(true_colour(24), cut_to(54)),
         {},
         "corrupt BMP: its pixel data runs past the end of the file"},
        {"last_pixel_byte_missing",
         changed(true_colour(24), cut_to(54 + 23)),
         {},
         "corrupt BMP: its pixel data runs past the end of the file"},
        {"table_cut",
         changed(palettised(8), cut_to(60)),
         {},
         "corrupt BMP: its pixel data starts past the end of the file"},
        // A header the game does not read.
        {"odd_header_size",
         changed(true_colour(24), header_size(64)),
         {},
         "unsupported BMP: 64-byte info header"},
        // Absurd sides: allocated in full before one pixel is read, so they
        // are weighed before the pixels are; sides past 4096 are taken,
        // but not without the pixels they claim.
        {"zero_width",
         changed(true_colour(24), sides(0, 2)),
         {},
         "corrupt BMP: an image of 0 x 2 pixels"},
        {"zero_height",
         changed(true_colour(24), sides(3, 0)),
         {},
         "corrupt BMP: an image of 3 x 0 pixels"},
        {"width_4097",
         changed(true_colour(24), sides(4097, 1)),
         {},
         "corrupt BMP: its pixel data runs past the end of the file"},
        {"height_4097",
         changed(true_colour(24), sides(1, 4097)),
         {},
         "corrupt BMP: its pixel data runs past the end of the file"},
        {"negative_width",
         changed(true_colour(24), sides(-3, 2)),
         {},
         "corrupt BMP: an image of -3 x 2 pixels"},
        {"rle8_top_down",
         changed(rle(bi_rle8, {0, 1}), sides(3, -2)),
         {},
         "corrupt BMP: RLE8 compression with top-down rows"},
        {"height_minus_2147483647",
         changed(true_colour(24), sides(3, -2147483647)),
         {},
         "unsupported BMP: 3 x -2147483647 pixels is larger than the game takes"},
        {"header_only_20000_square",
         changed(true_colour(24),
                 [](bmp_recipe &s) {
                     // 400 million pixels, though each side is below the limit of 65536: the pixel
                     // count alone has to refuse it. At 24 bits the image would take about 1.2 GB.
                     s.width = s.height = 20000;
                     // With no pixels the file is both too large and cut short. The expected
                     // reason is the size, which fixes the order: the sides are judged before the
                     // pixel data is looked for.
                     s.pixels.clear();
                 }),
         {},
         "unsupported BMP: 20000 x 20000 pixels is larger than the game takes"},
        {"eight_bit_65536_square",
         changed(palettised(8), sides(65536, 65536)),
         {},
         "unsupported BMP: 65536 x 65536 pixels is larger than the game takes"},
        {"eight_bit_100000_square",
         changed(palettised(8), sides(100000, 100000)),
         {},
         "unsupported BMP: 100000 x 100000 pixels is larger than the game takes"},
        {"os2_height_65534",
         changed(true_colour(24),
                 [](bmp_recipe &s) {
                     // The 12-byte header stores its sides as unsigned 16-bit numbers, so it has
                     // no way to express a negative height.
                     s.header_size = 12;
                     // Written in 16 bits, -2 becomes 65534: a tall bottom-up image, not two
                     // top-down rows. That is within the limits on sides and pixels, but 65534
                     // rows of 12 bytes need 786408, so the file fails for its missing pixels.
                     s.height = -2;
                 }),
         {},
         "corrupt BMP: its pixel data runs past the end of the file"},
        // Bit counts and compressions the loader does not decode.
        {"zero_bits", changed(palettised(8), bits(0)), {}, "unsupported BMP: 0-bit pixels"},
        {"two_bits", changed(palettised(8), bits(2)), {}, "unsupported BMP: 2-bit pixels"},
        {"fifteen_bits", changed(true_colour(16), bits(15)), {}, "unsupported BMP: 15-bit pixels"},
        {"sixty_four_bits",
         changed(true_colour(32), bits(64)),
         {},
         "unsupported BMP: 64-bit pixels"},
        {"jpeg_compression",
         changed(true_colour(24), compression(4)),
         {},
         "unsupported BMP: JPEG compression"},
        {"png_compression",
         changed(true_colour(24), compression(5)),
         {},
         "unsupported BMP: PNG compression"},
        {"compression_0xffffffff",
         changed(true_colour(24), compression(0xffffffff)),
         {},
         "unsupported BMP: compression type 4294967295"},
        {"rle8_at_24_bits",
         changed(rle(bi_rle8, {3, 1, 0, 1}), bits(24)),
         {},
         "corrupt BMP: RLE8 compression with 24-bit pixels"},
        {"rle8_at_4_bits",
         changed(rle(bi_rle8, {3, 1, 0, 1}), bits(4)),
         {},
         "corrupt BMP: RLE8 compression with 4-bit pixels"},
        {"rle4_at_8_bits",
         changed(rle(bi_rle4, {3, 0x01, 0, 1}), bits(8)),
         {},
         "corrupt BMP: RLE4 compression with 8-bit pixels"},
        {"bitfields_at_24_bits",
         make_bmp(bitfields(24, {0xff0000, 0x00ff00, 0x0000ff})),
         {},
         "corrupt BMP: colour masks with 24-bit pixels"},
        {"bitfields_at_8_bits",
         changed(bitfields(16, {0xf800, 0x07e0, 0x001f}), bits(8)),
         {},
         "corrupt BMP: colour masks with 8-bit pixels"},
        {"bitfields_444",
         make_bmp(bitfields(16, {0x0f00, 0x00f0, 0x000f})),
         {},
         "unsupported BMP: colour masks red 0xf00, green 0xf0, blue 0xf at 16 bits"},
        {"bitfields_odd_green",
         make_bmp(bitfields(16, {0xf800, 0x0123, 0x001f})),
         {},
         "unsupported BMP: colour masks red 0xf800, green 0x123, blue 0x1f at 16 bits"},
        {"bitfields_32_with_16_bit_masks",
         make_bmp(bitfields(32, {0xf800, 0x07e0, 0x001f})),
         {},
         "unsupported BMP: colour masks red 0xf800, green 0x7e0, blue 0x1f at 32 bits"},
        {"bitfields_masks_cut",
         changed(bitfields(16, {0xf800, 0x07e0, 0x001f}), cut_to(60)),
         {},
         "corrupt BMP: the file ends inside its colour masks"},
        // The loader ignores the offset of a bitfields file and reads the gap
        // as pixels.
        {"bitfields_gap_before_pixels",
         changed(bitfields(16, {0xf800, 0x07e0, 0x001f}), [](bmp_recipe &s) { s.gap = 8; }),
         {},
         "unsupported BMP: a gap between the colour masks and the pixel data"},
        // Pixel offsets outside the file, or inside the header.
        {"offset_0x7fffffff",
         changed(true_colour(24), offset(0x7fffffff)),
         {},
         "corrupt BMP: its pixel data starts past the end of the file"},
        {"offset_past_end",
         changed(true_colour(24), offset(54 + 24 + 1)),
         {},
         "corrupt BMP: its pixel data starts past the end of the file"},
        {"offset_inside_header",
         changed(true_colour(24), offset(10)),
         {},
         "corrupt BMP: its pixel data starts inside its header"},
        {"offset_leaves_pixels_short",
         changed(true_colour(24), offset(58)),
         {},
         "corrupt BMP: its pixel data runs past the end of the file"},
        // Indices past the colour table would show whatever the palette
        // held before.
        {"no_table",
         changed(palettised(8), [](bmp_recipe &s) { s.palette.clear(); }),
         {},
         "corrupt BMP: 8-bit pixels with no colour table"},
        {"one_bit_no_table",
         changed(palettised(1), [](bmp_recipe &s) { s.palette.clear(); }),
         {},
         "corrupt BMP: 1-bit pixels with no colour table"},
        {"rle8_no_table",
         changed(rle(bi_rle8, {0, 1}), [](bmp_recipe &s) { s.palette.clear(); }),
         {},
         "corrupt BMP: 8-bit pixels with no colour table"},
        {"index_past_table",
         changed(palettised(8), [](bmp_recipe &s) { s.palette.resize(5); }),
         {},
         "corrupt BMP: colour index 5 past the end of its 5-colour table"},
        {"four_bit_index_past_table",
         changed(palettised(4), [](bmp_recipe &s) { s.palette.resize(5); }),
         {},
         "corrupt BMP: colour index 5 past the end of its 5-colour table"},
        // RLE8 runs that leave the image or the file.
        {"rle8_run_longer_than_row",
         rle8({4, 1, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle8_run_of_255",
         rle8({255, 1, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle8_absolute_longer_than_row",
         rle8({0, 4, 1, 2, 3, 4, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle8_second_run_overflows_row",
         rle8({2, 1, 2, 1, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle8_no_end_mark",
         rle8({1, 4, 1, 0, 1, 5, 0, 0, 1, 1, 1, 2, 1, 3}),
         {},
         "corrupt BMP: its RLE data ends before its end-of-bitmap mark"},
        {"rle8_half_a_pair",
         rle8({3, 1, 0}),
         {},
         "corrupt BMP: its RLE data runs past the end of the file"},
        {"rle8_absolute_cut_by_end_of_file",
         rle8({0, 3, 1, 2}),
         {},
         "corrupt BMP: its RLE data runs past the end of the file"},
        {"rle8_absolute_pad_missing",
         rle8({0, 3, 1, 2, 3}),
         {},
         "corrupt BMP: its RLE data runs past the end of the file"},
        {"rle8_delta_cut_by_end_of_file",
         rle8({0, 2, 1}),
         {},
         "corrupt BMP: its RLE data runs past the end of the file"},
        {"rle8_delta_past_right_edge",
         rle8({0, 2, 4, 0, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle8_delta_then_run_past_edge",
         rle8({0, 2, 3, 0, 1, 1, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle8_delta_past_top_row",
         rle8({0, 2, 0, 2, 1, 1, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle8_more_rows_than_height",
         rle8({3, 1, 0, 0, 3, 2, 0, 0, 3, 3, 0, 1}),
         {},
         "corrupt BMP: its RLE data goes on past the top row"},
        {"rle8_index_past_table",
         rle8({1, 6, 0, 1}),
         {},
         "corrupt BMP: colour index 6 past the end of its 6-colour table"},
        {"rle8_absolute_index_past_table",
         rle8({0, 3, 1, 2, 6, 0, 0, 1}),
         {},
         "corrupt BMP: colour index 6 past the end of its 6-colour table"},
        // RLE4 the same.
        {"rle4_run_longer_than_row",
         rle4({4, 0x12, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle4_absolute_longer_than_row",
         rle4({0, 4, 0x12, 0x34, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle4_no_end_mark",
         rle4({3, 0x12, 0, 0, 3, 0x34}),
         {},
         "corrupt BMP: its RLE data ends before its end-of-bitmap mark"},
        // Five nibbles take four bytes: the end mark below is eaten as
        // padding and the loader runs on past the file.
        {"rle4_absolute_pad_missing",
         changed(rle(bi_rle4, {0, 5, 0x12, 0x34, 0x50, 0, 1}), [](bmp_recipe &s) { s.width = 5; }),
         {},
         "corrupt BMP: its RLE data runs past the end of the file"},
        {"rle4_delta_past_top_row",
         rle4({0, 2, 0, 2, 1, 0x10, 0, 1}),
         {},
         "corrupt BMP: its RLE data writes outside the image"},
        {"rle4_run_index_past_table",
         rle4({1, 0x70, 0, 1}),
         {},
         "corrupt BMP: colour index 7 past the end of its 6-colour table"},
        {"rle4_second_nibble_past_table",
         rle4({2, 0x17, 0, 1}),
         {},
         "corrupt BMP: colour index 7 past the end of its 6-colour table"},
        {"rle4_absolute_index_past_table",
         rle4({0, 3, 0x12, 0x70, 0, 1}),
         {},
         "corrupt BMP: colour index 7 past the end of its 6-colour table"},
    };
}

using BmpBad = BmpFile;

// Runs once for each entry of bad_files(). The wording of the reason is part of the test: most of
// these files are one change away from a good one, and a refusal for some other cause would mean
// the intended rule was not the one that acted.
TEST_P(BmpBad, FailsTheCheckWithItsReasonAndNeverReachesTheLoader) {
    expect_refused_with_its_reason();
}

// The reasons are compared as text, so rewording a message in the check means changing it in the
// table above as well.
INSTANTIATE_TEST_SUITE_P(Malformed, BmpBad, testing::ValuesIn(bad_files()), name_of);

// ------------------------------------------------------------------- others

TEST(BmpCheck, RleMayStopAtAnyRowWithItsEndMark) {
    // The rows above the end mark stay at index 0.
    const bytes file = make_bmp(rle(bi_rle8, {3, 1, 0, 1}));
    // {3, 1} fills the bottom row with index 1 and {0, 1} ends the bitmap, so the top row has no
    // data at all. The mark is what makes this acceptable: rle8_no_end_mark is refused even though
    // its data covers both rows. Only the verdict is tested here, not the colours.
    EXPECT_TRUE(check_exact(file).loadable);
}

} // namespace
