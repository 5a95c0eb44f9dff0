// Builds BMP files byte by byte for tests, good ones and broken ones alike:
// every header field can be set to any value, whether it makes sense or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace bmp_fixture {

enum : std::uint32_t { bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3 };

struct bmp_recipe {
    // 12 = OS/2 core header, 40 = Windows info header, 108 = V4, 124 = V5
    std::uint32_t header_size = 40;
    std::uint16_t bit_count = 24;
    std::uint32_t compression = bi_rgb;
    std::int32_t width = 1;
    std::int32_t height = 1; // negative: rows stored top-down
    std::uint16_t planes = 1;
    std::uint32_t clr_used = 0;
    // Colour table entries as 0xRRGGBB, written right after the header
    // (and after the masks).
    std::vector<std::uint32_t> palette;
    // BI_BITFIELDS red, green and blue masks, written right after the header.
    std::vector<std::uint32_t> masks;
    // V4 and V5 headers: the red, green, blue and alpha masks inside the
    // header (missing ones are 0) and the colour space ('sRGB' by default).
    std::vector<std::uint32_t> header_masks;
    std::uint32_t colour_space = 0x73524742;
    // V5 headers: a colour profile, written after the pixels and pointed to
    // from the header.
    std::vector<unsigned char> profile;
    // Zero bytes between the colour table and the pixels.
    std::size_t gap = 0;
    // bfOffBits as written; below zero means "where the pixels really start".
    std::int64_t offset = -1;
    std::vector<unsigned char> pixels;
    // Keep only this many bytes of the finished file; below zero keeps all.
    std::int64_t truncate_to = -1;
};

inline void put_le(std::vector<unsigned char> &out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Offset of the first pixel byte when the header, masks, colour table and
// pixels are laid out back to back.
inline std::size_t natural_offset(const bmp_recipe &s) {
    const std::size_t entry = s.header_size == 12 ? 3 : 4;
    return 14 + s.header_size + 4 * s.masks.size() + entry * s.palette.size();
}

inline std::vector<unsigned char> make_bmp(const bmp_recipe &s) {
    const std::size_t pixels_at = natural_offset(s) + s.gap;
    const std::uint64_t off = s.offset < 0 ? pixels_at : static_cast<std::uint64_t>(s.offset);

    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put_le(out, pixels_at + s.pixels.size() + s.profile.size(), 4); // bfSize
    put_le(out, 0, 4);                                              // reserved
    put_le(out, off, 4);                                            // bfOffBits
    put_le(out, s.header_size, 4);
    if (s.header_size == 12) {
        put_le(out, static_cast<std::uint16_t>(s.width), 2);
        put_le(out, static_cast<std::uint16_t>(s.height), 2);
        put_le(out, s.planes, 2);
        put_le(out, s.bit_count, 2);
    } else {
        put_le(out, static_cast<std::uint32_t>(s.width), 4);
        put_le(out, static_cast<std::uint32_t>(s.height), 4);
        put_le(out, s.planes, 2);
        put_le(out, s.bit_count, 2);
        put_le(out, s.compression, 4);
        put_le(out, s.pixels.size(), 4); // biSizeImage
        put_le(out, 2835, 4);            // 72 dpi, both ways
        put_le(out, 2835, 4);
        put_le(out, s.clr_used, 4);
        put_le(out, 0, 4); // biClrImportant
        if (s.header_size >= 108) {
            for (std::size_t i = 0; i < 4; ++i)
                put_le(out, i < s.header_masks.size() ? s.header_masks[i] : 0, 4);
            put_le(out, s.colour_space, 4);
            out.resize(out.size() + 36 + 12, 0); // end points and gamma, unused for sRGB
        }
        if (s.header_size >= 124) {
            put_le(out, 4, 4); // rendering intent: LCS_GM_IMAGES
            // The profile's place counts from the start of the info header.
            put_le(out, s.profile.empty() ? 0 : pixels_at + s.pixels.size() - 14, 4);
            put_le(out, s.profile.size(), 4);
            put_le(out, 0, 4); // reserved
        }
        // Any other header size is zero-filled past the common part.
        while (out.size() < 14 + static_cast<std::size_t>(s.header_size))
            out.push_back(0);
    }
    for (std::uint32_t m : s.masks)
        put_le(out, m, 4);
    for (std::uint32_t c : s.palette) {
        put_le(out, c, 3); // stored blue, green, red
        if (s.header_size != 12)
            out.push_back(0);
    }
    out.resize(pixels_at, 0);
    out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    out.insert(out.end(), s.profile.begin(), s.profile.end());
    if (s.truncate_to >= 0 && static_cast<std::size_t>(s.truncate_to) < out.size())
        out.resize(static_cast<std::size_t>(s.truncate_to));
    return out;
}

// Uncompressed pixel rows as the file stores them: `rows` in file order (the
// bottom row first unless the height is negative), each value a palette
// index at 1, 4 and 8 bits, a raw 16-bit word at 16, 0xRRGGBB at 24 and
// 0xAARRGGBB at 32; every row padded to a multiple of 4 bytes.
inline std::vector<unsigned char> pack_rows(int bit_count,
                                            const std::vector<std::vector<std::uint32_t>> &rows) {
    std::vector<unsigned char> out;
    for (const auto &row : rows) {
        const std::size_t start = out.size();
        if (bit_count < 8) {
            const int per_byte = 8 / bit_count;
            for (std::size_t i = 0; i < row.size(); i += per_byte) {
                unsigned byte = 0;
                for (int k = 0; k < per_byte; ++k) {
                    const std::uint32_t v = i + k < row.size() ? row[i + k] : 0;
                    byte |= (v & ((1u << bit_count) - 1)) << (8 - bit_count * (k + 1));
                }
                out.push_back(static_cast<unsigned char>(byte));
            }
        } else {
            for (std::uint32_t v : row)
                put_le(out, v, bit_count / 8);
        }
        while ((out.size() - start) % 4 != 0)
            out.push_back(0);
    }
    return out;
}

// A 16-bit 5-5-5 word of the colour; the low 3 bits of each channel are lost.
inline std::uint32_t rgb555(int r, int g, int b) {
    return static_cast<std::uint32_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// A 16-bit 5-6-5 word of the colour, for BI_BITFIELDS files.
inline std::uint32_t rgb565(int r, int g, int b) {
    return static_cast<std::uint32_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Writes the bytes to a file; false when it cannot be written whole.
inline bool write_file(const char *path, const std::vector<unsigned char> &bytes) {
    std::FILE *f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool whole =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && whole;
}

} // namespace bmp_fixture
