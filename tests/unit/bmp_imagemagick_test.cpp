// BMP files written by ImageMagick's convert, as a level maker makes them
// from a PNG or any other picture: V5 headers (V4 for black and white),
// with and without alpha, palettised, RLE8, 16-bit. Each loads as the game
// loads it and shows the picture it was made from; one kind of RLE8 file
// is turned down, with its reason.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "bmp_cases.h"

namespace {

using namespace bmp_cases;

constexpr std::uint32_t magenta = 0xff00ff, cyan = 0x00ffff;

// Pure colours only: every depth, 5-5-5 included, stores them exactly.
const rows colours = {{red, green, blue, white, magenta}, {black, yellow, cyan, red, black}};
const rows four_wide = {{red, green, blue, white}, {magenta, yellow, cyan, black}};
const rows black_and_white = {{black, white, black, white}, {white, white, black, black}};

struct conversion {
    std::string name;
    std::string options; // given to convert between the input and the output
    rows shows;
    unsigned header_size; // of the file convert writes
    // Empty when the file must load; else the reason it is turned down.
    std::string reason = "";
};

void PrintTo(const conversion &c, std::ostream *out) {
    *out << c.name;
}

class ImageMagickBmp : public testing::TestWithParam<conversion> {
  protected:
    static void SetUpTestSuite() { ensure_allegro_headless(); }

    void SetUp() override {
        if (std::system("convert -version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ImageMagick's convert is not installed";
        input_ = testing::TempDir() + "imagemagick_" + GetParam().name + ".ppm";
        output_ = testing::TempDir() + "imagemagick_" + GetParam().name + ".bmp";
    }

    void TearDown() override {
        std::remove(input_.c_str());
        std::remove(output_.c_str());
    }

    // The picture as a binary PPM, then converted with the case's options.
    void convert(const rows &picture) {
        std::ofstream ppm(input_, std::ios::binary);
        ppm << "P6\n" << picture[0].size() << " " << picture.size() << "\n255\n";
        for (const auto &row : picture)
            for (std::uint32_t c : row)
                ppm << static_cast<char>(c >> 16) << static_cast<char>(c >> 8)
                    << static_cast<char>(c);
        ppm.close();
        const std::string command =
            "convert '" + input_ + "' " + GetParam().options + " 'bmp:" + output_ + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    unsigned header_size() const {
        std::ifstream bmp(output_, std::ios::binary);
        const std::string head((std::istreambuf_iterator<char>(bmp)), {});
        return head.size() < 18 ? 0 : static_cast<unsigned char>(head[14]);
    }

    std::string input_, output_;
};

TEST_P(ImageMagickBmp, LoadsAndShowsThePictureItWasMadeFrom) {
    const conversion &c = GetParam();
    convert(c.shows);
    EXPECT_EQ(header_size(), c.header_size);
    std::string why;
    BITMAP *image = load_checked_bmp(output_.c_str(), why);
    EXPECT_EQ(why, c.reason);
    if (c.reason.empty())
        expect_shows(image, c.shows);
    if (image)
        destroy_bitmap(image);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, ImageMagickBmp,
    testing::Values(conversion{"plain", "", colours, 124},
                    conversion{"half_transparent",
                               "-alpha set -channel A -evaluate set 50% +channel", colours, 124},
                    conversion{"palette", "-type Palette", colours, 124},
                    conversion{"palette_rle", "-type Palette -compress RLE", four_wide, 124},
                    // Its RLE8 runs cover each row's padding too, past the
                    // right edge, where the loader would write them.
                    conversion{"palette_rle_padded_rows", "-type Palette -compress RLE", colours,
                               124, "corrupt BMP: its RLE data writes outside the image"},
                    conversion{"rgb565", "-define bmp:subtype=RGB565", colours, 124},
                    conversion{"rgb555", "-define bmp:subtype=RGB555", colours, 124},
                    conversion{"black_and_white", "-type Bilevel", black_and_white, 108},
                    conversion{"bmp3", "-define bmp:format=bmp3", colours, 40}),
    [](const testing::TestParamInfo<conversion> &info) { return info.param.name; });

} // namespace
