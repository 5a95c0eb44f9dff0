// The library's BMP loader trusts every header field: it allocates whatever
// size is claimed, reads the colour table byte by byte up to the pixel
// offset, and decodes RLE runs without bounds, so a bad file can crash it,
// corrupt the heap or stall it. A file passes here only when the loader will
// read it whole and within bounds, and will show the file's own colours.
#include "shell/bmp_check.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

enum : std::uint32_t { bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3 };

constexpr std::size_t file_header_size = 14;
constexpr std::uint32_t os2_header_size = 12; // the loader reads only these two
constexpr std::uint32_t win_header_size = 40;
constexpr std::int64_t max_side = 4096;
constexpr std::size_t masks_size = 12;
constexpr std::size_t max_colours = 256; // the loader's palette holds no more
// Far above any image the game takes (4096 x 4096 at 32 bits is 64 MiB);
// keeps a huge file from being read into memory just to be turned down.
constexpr std::size_t max_file_size = 128u << 20;

std::uint32_t le16(const unsigned char *p) {
    return p[0] | (p[1] << 8);
}

std::uint32_t le32(const unsigned char *p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// What the loader takes from the headers, and where it reads the pixels.
struct bmp_layout {
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: the rows are stored top-down
    int bit_count = 0;
    std::uint32_t compression = bi_rgb;
    std::uint64_t pixel_offset = 0; // bfOffBits
    std::size_t header_end = 0;     // first byte after the info header
    std::size_t entry_size = 4;     // bytes per colour table entry
    std::size_t pixels_at = 0;      // where the loader starts on the pixels
    std::size_t colours = 0;        // colour table entries the loader takes in
};

bool is_palettised(const bmp_layout &l) {
    return l.bit_count <= 8;
}

// The file header and the OS/2 or Windows info header; the OS/2 one carries
// unsigned 16-bit sides and no compression field.
bool read_headers(const unsigned char *bytes, std::size_t size, bmp_layout &l) {
    if (size < file_header_size + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    l.pixel_offset = le32(bytes + 10);
    const std::uint32_t header_size = le32(bytes + file_header_size);
    if (header_size != os2_header_size && header_size != win_header_size)
        return false;
    l.header_end = file_header_size + header_size;
    if (size < l.header_end)
        return false;
    const unsigned char *h = bytes + file_header_size;
    if (header_size == os2_header_size) {
        l.width = le16(h + 4);
        l.height = le16(h + 6);
        l.bit_count = static_cast<int>(le16(h + 10));
        l.compression = bi_rgb;
        l.entry_size = 3;
    } else {
        l.width = static_cast<std::int32_t>(le32(h + 4));
        l.height = static_cast<std::int32_t>(le32(h + 8));
        l.bit_count = static_cast<int>(le16(h + 14));
        l.compression = le32(h + 16);
        l.entry_size = 4;
    }
    return true;
}

// The loader turns top-down files down, and claimed sides are allocated
// before a single pixel is read.
bool geometry_is_sane(const bmp_layout &l) {
    return l.width >= 1 && l.width <= max_side && l.height >= 1 && l.height <= max_side;
}

// BI_BITFIELDS: the loader knows three mask sets and decodes them its own way,
// whatever the file's bit count says; only files whose masks and bit count
// agree with that decoding show their own colours.
bool bitfield_masks_match(const unsigned char *bytes, std::size_t size, const bmp_layout &l) {
    if (size < l.header_end + masks_size)
        return false;
    const unsigned char *m = bytes + l.header_end;
    const std::uint32_t red = le32(m), green = le32(m + 4), blue = le32(m + 8);
    if (l.bit_count == 16)
        return (red == 0x7c00 && green == 0x03e0 && blue == 0x001f) ||
               (red == 0xf800 && green == 0x07e0 && blue == 0x001f);
    if (l.bit_count == 32)
        return red == 0xff0000 && green == 0x00ff00 && blue == 0x0000ff;
    return false;
}

bool format_is_supported(const unsigned char *bytes, std::size_t size, const bmp_layout &l) {
    switch (l.bit_count) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    switch (l.compression) {
    case bi_rgb:
        return true;
    case bi_rle8:
        return l.bit_count == 8;
    case bi_rle4:
        return l.bit_count == 4;
    case bi_bitfields:
        return bitfield_masks_match(bytes, size, l);
    default:
        return false;
    }
}

// The loader reads everything between the info header and bfOffBits as the
// colour table (skipping what does not fit) and then the pixels; with masks
// it ignores bfOffBits and reads the pixels right after them. The offset
// must name the byte where the loader really starts on the pixels.
bool place_pixels(std::size_t size, bmp_layout &l) {
    if (l.compression == bi_bitfields) {
        l.pixels_at = l.header_end + masks_size;
        return l.pixel_offset == l.pixels_at;
    }
    if (l.pixel_offset < l.header_end || l.pixel_offset > size)
        return false;
    l.pixels_at = static_cast<std::size_t>(l.pixel_offset);
    const std::size_t table_entries = (l.pixels_at - l.header_end) / l.entry_size;
    l.colours = table_entries < max_colours ? table_entries : max_colours;
    // An index past the table would show whatever the palette held before.
    return !is_palettised(l) || l.colours >= 1;
}

std::uint64_t row_stride(const bmp_layout &l) {
    return (static_cast<std::uint64_t>(l.width) * l.bit_count + 31) / 32 * 4;
}

unsigned pixel_index(const unsigned char *row, std::int64_t x, int bit_count) {
    const std::uint64_t bit = static_cast<std::uint64_t>(x) * bit_count;
    const unsigned shift = 8 - bit_count - static_cast<unsigned>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bit_count) - 1);
}

// Uncompressed rows: all of them in the file, and every index in the table.
bool raw_pixels_fit(const unsigned char *bytes, std::size_t size, const bmp_layout &l) {
    const std::uint64_t stride = row_stride(l);
    if (size - l.pixels_at < stride * static_cast<std::uint64_t>(l.height))
        return false;
    if (!is_palettised(l) || l.colours >= (1u << l.bit_count))
        return true;
    for (std::int64_t y = 0; y < l.height; ++y) {
        const unsigned char *row = bytes + l.pixels_at + y * stride;
        for (std::int64_t x = 0; x < l.width; ++x)
            if (pixel_index(row, x, l.bit_count) >= l.colours)
                return false;
    }
    return true;
}

// Where the RLE decoder writes next, as the loader counts it: the bitmap
// line starts at the bottom (height - 1) and only ever goes up.
struct rle_cursor {
    std::int64_t x = 0;
    std::int64_t line = 0;
};

// Claims `count` pixels at the cursor; the loader writes them with no check.
bool rle_write(rle_cursor &at, std::int64_t count, const bmp_layout &l) {
    if (at.line < 0 || at.x + count > l.width)
        return false;
    at.x += count;
    return true;
}

void rle_end_of_line(rle_cursor &at) {
    at.x = 0;
    --at.line;
}

// A delta past the right edge makes the loader start a new line on its own,
// out of step with this walk; one above the top row fails at the next write.
bool rle_delta(rle_cursor &at, unsigned dx, unsigned dy, const bmp_layout &l) {
    at.x += dx;
    at.line -= dy;
    return at.x <= l.width;
}

// Absolute mode: n indices, padded to a 16-bit boundary.
std::size_t absolute_bytes(unsigned n, int bit_count) {
    return bit_count == 8 ? n + (n & 1) : (n + 3) / 4 * 2;
}

unsigned absolute_index(const unsigned char *data, unsigned j, int bit_count) {
    if (bit_count == 8)
        return data[j];
    return j % 2 == 0 ? data[j / 2] >> 4 : data[j / 2] & 15;
}

bool run_indices_fit(unsigned count, unsigned value, const bmp_layout &l) {
    if (l.bit_count == 8)
        return value < l.colours;
    // RLE4 runs alternate the high and the low nibble.
    return (value >> 4) < l.colours && (count < 2 || (value & 15) < l.colours);
}

// Walks RLE8 or RLE4 data as the loader decodes it. Every write must land
// inside the image and every byte read must lie in the file; past its end the
// loader reads 0xff pairs, runs of 255 pixels. Only the end-of-bitmap mark
// ends the walk.
bool rle_walk_fits(const unsigned char *bytes, std::size_t size, const bmp_layout &l) {
    rle_cursor at;
    at.line = l.height - 1;
    std::size_t i = l.pixels_at;
    while (size - i >= 2) {
        const unsigned count = bytes[i];
        const unsigned value = bytes[i + 1];
        i += 2;
        if (count > 0) {
            if (!rle_write(at, count, l) || !run_indices_fit(count, value, l))
                return false;
            continue;
        }
        if (value == 0) {
            rle_end_of_line(at);
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (size - i < 2 || !rle_delta(at, bytes[i], bytes[i + 1], l))
                return false;
            i += 2;
        } else {
            const std::size_t n = absolute_bytes(value, l.bit_count);
            if (size - i < n || !rle_write(at, value, l))
                return false;
            for (unsigned j = 0; j < value; ++j)
                if (absolute_index(bytes + i, j, l.bit_count) >= l.colours)
                    return false;
            i += n;
        }
    }
    return false;
}

} // namespace

bool bmp_bytes_are_loadable(const unsigned char *bytes, std::size_t size) {
    bmp_layout l;
    if (bytes == nullptr || size > max_file_size || !read_headers(bytes, size, l) ||
        !geometry_is_sane(l) || !format_is_supported(bytes, size, l) || !place_pixels(size, l))
        return false;
    if (l.compression == bi_rle8 || l.compression == bi_rle4)
        return rle_walk_fits(bytes, size, l);
    return raw_pixels_fit(bytes, size, l);
}

bool bmp_file_is_loadable(const char *path) {
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char chunk[64 * 1024];
    std::size_t got;
    while (bytes.size() <= max_file_size && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool read_whole = !std::ferror(f);
    std::fclose(f);
    return read_whole && bmp_bytes_are_loadable(bytes.data(), bytes.size());
}
