/*
 * Builds a fresh byte buffer holding a checked BMP in classic form: file header, info header,
 * masks or colour table, then the pixel rows bottom-up. Positions and sizes come straight from the
 * layout and are not tested again here, so the layout must be the one check_bmp found for these
 * same bytes.
 */
#include "image/bmp_classic.h"

#include <cstdint>

namespace {

constexpr std::uint32_t file_header_size = 14;
constexpr std::uint32_t info_header_size = 40;

// Writes the low byte first whatever the host's byte order, and drops what lies above the given
// width: 1078 in 4 bytes becomes 0x36 0x04 0x00 0x00.
void put_le(std::vector<unsigned char> &out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

std::vector<unsigned char> classic_bmp(const unsigned char *bytes, const bmp_layout &l) {
    const bool masks = l.compression == bmp_bitfields;
    // Three 4-byte masks, or 4 bytes per colour: 256 colours put the pixels at 14 + 40 + 1024 =
    // 1078, masks at 66. The colour loop below runs in either case, so the offset is right with
    // masks only while the layout has no colours.
    const std::size_t table_size = masks ? 12 : 4 * l.colours;
    const std::size_t offset = file_header_size + info_header_size + table_size;
    const std::size_t pixel_size = l.pixels_end - l.pixels_at;

    std::vector<unsigned char> out;
    out.reserve(offset + pixel_size);
    out.push_back('B');
    out.push_back('M');
    put_le(out, offset + pixel_size, 4); // bfSize
    put_le(out, 0, 4);                   // reserved
    put_le(out, offset, 4);              // bfOffBits
    put_le(out, info_header_size, 4);
    put_le(out, static_cast<std::uint64_t>(l.width), 4);
    put_le(out, static_cast<std::uint64_t>(l.height), 4);
    put_le(out, 1, 2); // planes
    put_le(out, static_cast<std::uint64_t>(l.bit_count), 2);
    put_le(out, l.compression, 4);
    put_le(out, pixel_size, 4); // biSizeImage
    put_le(out, 0, 4);          // no resolution
    put_le(out, 0, 4);
    put_le(out, l.colours, 4); // biClrUsed
    put_le(out, 0, 4);         // biClrImportant
    if (masks) {
        put_le(out, l.red_mask, 4);
        put_le(out, l.green_mask, 4);
        put_le(out, l.blue_mask, 4);
    }
    // The source steps by its own entry size, but each entry written is 4 bytes, as the offset
    // assumes.
    for (std::size_t i = 0; i < l.colours; ++i) {
        const unsigned char *entry = bytes + l.table_at + i * l.entry_size;
        out.insert(out.end(), entry, entry + 3); // blue, green, red
        out.push_back(0);
    }
    if (!l.top_down) {
        out.insert(out.end(), bytes + l.pixels_at, bytes + l.pixels_end);
        return out;
    }
    // The check took only uncompressed rows stored top-down.
    const std::size_t stride = pixel_size / static_cast<std::size_t>(l.height);
    // The test comes before the decrement, so a height of 3 copies rows 2, 1, 0 and the unsigned
    // counter never goes below zero inside the loop.
    for (std::size_t row = static_cast<std::size_t>(l.height); row-- > 0;) {
        const unsigned char *from = bytes + l.pixels_at + row * stride;
        out.insert(out.end(), from, from + stride);
    }
    return out;
}
