// Writes one broken BMP file for the end-to-end tests of the image check:
//   write_bad_bmp <kind> <path>
// Each kind is a file that the library's loader would crash on, stall on or
// read as garbage; the game must turn every one of them down.
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "bmp_fixtures.h"

namespace {

using namespace bmp_fixture;

// A small, valid 24-bit picture that the broken kinds start from.
bmp_recipe good_24bit() {
    bmp_recipe s;
    s.width = 8;
    s.height = 8;
    s.pixels = pack_rows(
        24, std::vector<std::vector<std::uint32_t>>(8, std::vector<std::uint32_t>(8, 0x336699)));
    return s;
}

// An 8-bit RLE picture, 8 x 2, with a four-colour table and the given runs.
bmp_recipe rle8(std::vector<unsigned char> runs) {
    bmp_recipe s;
    s.bit_count = 8;
    s.compression = bi_rle8;
    s.width = 8;
    s.height = 2;
    s.palette = {0x000000, 0xff0000, 0x00ff00, 0x0000ff};
    s.pixels = std::move(runs);
    return s;
}

bool make(const char *kind, std::vector<unsigned char> &bytes) {
    bmp_recipe s;
    if (std::strcmp(kind, "truncated-header") == 0) {
        s = good_24bit();
        s.truncate_to = 30; // stops inside the info header
    } else if (std::strcmp(kind, "truncated-pixels") == 0) {
        s = good_24bit();
        s.truncate_to = static_cast<std::int64_t>(natural_offset(s) + s.pixels.size() / 2);
    } else if (std::strcmp(kind, "absurd-size") == 0) {
        s.bit_count = 8;
        s.width = 65536;
        s.height = 65536;
        s.palette = {0x000000, 0xffffff};
        s.pixels = std::vector<unsigned char>(64, 1);
    } else if (std::strcmp(kind, "bad-bit-count") == 0) {
        s = good_24bit();
        s.bit_count = 7;
    } else if (std::strcmp(kind, "overlong-rle-run") == 0) {
        s = rle8({200, 1, 0, 0, 8, 2, 0, 1}); // a run of 200 in a row of 8
    } else if (std::strcmp(kind, "unterminated-rle") == 0) {
        // Both rows, the top one never ended, and no end-of-picture mark:
        // the loader would read on past the file.
        s = rle8({8, 1, 0, 0, 8, 2});
    } else if (std::strcmp(kind, "huge-pixel-offset") == 0) {
        // Patched in afterwards: the builder would pad the file out to it.
        bytes = make_bmp(good_24bit());
        const unsigned char far_away[4] = {0xff, 0xff, 0xff, 0x7f}; // bfOffBits 0x7fffffff
        std::memcpy(bytes.data() + 10, far_away, sizeof far_away);
        return true;
    } else {
        return false;
    }
    bytes = make_bmp(s);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<unsigned char> bytes;
    if (argc != 3 || !make(argv[1], bytes)) {
        std::fprintf(stderr,
                     "usage: %s <kind> <path>\nkinds: truncated-header truncated-pixels "
                     "absurd-size bad-bit-count overlong-rle-run unterminated-rle "
                     "huge-pixel-offset\n",
                     argv[0]);
        return 2;
    }
    if (!write_file(argv[2], bytes)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
