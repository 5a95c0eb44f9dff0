// A check of a BMP file before the library's loader sees it: the loader
// crashes, corrupts memory or stalls on some malformed files, and reads only
// the classic form of the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The compression field's values the game reads.
enum : std::uint32_t { bmp_rgb = 0, bmp_rle8 = 1, bmp_rle4 = 2, bmp_bitfields = 3 };

// Where a file keeps its parts and how its pixels are stored, as the check
// found them.
struct bmp_layout {
    std::uint32_t header_size = 0; // info header: 12 (OS/2), 40, 108 (V4) or 124 (V5)
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive; see top_down
    bool top_down = false;   // rows stored from the top row down
    int bit_count = 0;
    std::uint32_t compression = bmp_rgb;
    std::uint32_t red_mask = 0, green_mask = 0, blue_mask = 0; // bmp_bitfields only
    std::uint64_t pixel_offset = 0;                            // bfOffBits as written
    std::size_t header_end = 0;                                // first byte after the info header
    std::size_t table_at = 0;                                  // first colour table entry
    std::size_t entry_size = 4;                                // bytes per colour table entry
    std::size_t colours = 0;    // colour table entries that the pixels may index
    std::size_t pixels_at = 0;  // first byte of the pixel data
    std::size_t pixels_end = 0; // one past the last byte of it the loader reads
};

// The check's answer: a layout when the file is fit to load, or why not.
struct bmp_verdict {
    bool loadable = false;
    // In words a level maker can act on, e.g. "unsupported BMP: 2-bit pixels"
    // or "corrupt BMP: pixel data runs past the end of the file".
    std::string reason;
    bmp_layout layout;
};

// Largest image taken, in pixels, and largest side: the loader's time and
// memory grow with the pixels (about 40 ns and 5 bytes each) and with the
// rows (16 bytes each).
constexpr std::int64_t bmp_max_pixels = 4096 * 4096;
constexpr std::int64_t bmp_max_side = 65536;
// Far above any image taken (4096 x 4096 at 32 bits is 64 MiB); keeps a huge
// file from being read into memory just to be turned down.
constexpr std::size_t bmp_max_file_size = std::size_t{128} << 20;

// Takes a file when every pixel it claims lies within it, every colour index
// within its table, every RLE run within the image, and its format is one the
// game reads: an OS/2 (12-byte), Windows (40-byte), V4 (108-byte) or V5
// (124-byte) header, rows bottom-up or top-down, 1, 4, 8, 16, 24 or 32 bits,
// uncompressed, RLE8, RLE4, or the colour masks 5-5-5 or 5-6-5 at 16 bits
// and 8-8-8 at 32.
bmp_verdict check_bmp(const unsigned char *bytes, std::size_t size);

// Why a file of this many bytes is turned down unread, or nullptr when its
// size is no reason to.
const char *bmp_size_refusal(std::uint64_t size);

// True when the library's loader cannot be handed the file as it stands:
// a V4 or V5 header, top-down rows, or no pixel offset.
bool needs_classic_form(const bmp_layout &l);
