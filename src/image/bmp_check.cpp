// The library's BMP loader trusts every header field: it allocates whatever
// size is claimed, reads the colour table byte by byte up to the pixel
// offset, and decodes RLE runs without bounds, so a bad file can crash it,
// corrupt the heap or stall it. A file passes here only when the loader,
// handed the file or its classic form (bmp_classic.h), reads it whole and
// within bounds, and shows the file's own colours.
#include "image/bmp_check.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::uint32_t os2_header_size = 12;
constexpr std::uint32_t win_header_size = 40;
constexpr std::uint32_t v4_header_size = 108;
constexpr std::uint32_t v5_header_size = 124;
constexpr std::size_t masks_size = 12;   // red, green and blue after a 40-byte header
constexpr std::size_t v4_masks_at = 40;  // the same inside a V4 or V5 header
constexpr std::size_t max_colours = 256; // the loader's palette holds no more

std::uint32_t le16(const unsigned char *p) {
    return p[0] | (p[1] << 8);
}

std::uint32_t le32(const unsigned char *p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Records why the file is turned down; false, so that a step can end with
// `return refuse(v, ...)`.
__attribute__((format(printf, 2, 3))) bool refuse(bmp_verdict &v, const char *format, ...) {
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    v.reason = text;
    return false;
}

bool is_palettised(const bmp_layout &l) {
    return l.bit_count <= 8;
}

bool is_classic(const bmp_layout &l) {
    return l.header_size == os2_header_size || l.header_size == win_header_size;
}

// The file header and the info header; an OS/2 one carries unsigned 16-bit
// sides and no compression field, a V4 or V5 one its colour masks.
bool read_headers(const unsigned char *bytes, std::size_t size, bmp_verdict &v,
                  std::uint32_t &clr_used) {
    bmp_layout &l = v.layout;
    if (size == 0)
        return refuse(v, "the file is empty");
    if (size < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return refuse(v, "not a BMP file");
    if (size < file_header_size + 4)
        return refuse(v, "corrupt BMP: the file ends inside its header");
    l.pixel_offset = le32(bytes + 10);
    l.header_size = le32(bytes + file_header_size);
    if (l.header_size != os2_header_size && l.header_size != win_header_size &&
        l.header_size != v4_header_size && l.header_size != v5_header_size)
        return refuse(v,
                      "unsupported BMP: %u-byte info header (the game reads 12, 40, 108 and 124)",
                      static_cast<unsigned>(l.header_size));
    l.header_end = file_header_size + l.header_size;
    if (size < l.header_end)
        return refuse(v, "corrupt BMP: the file ends inside its header");
    const unsigned char *h = bytes + file_header_size;
    std::int64_t height;
    clr_used = 0;
    if (l.header_size == os2_header_size) {
        l.width = le16(h + 4);
        height = le16(h + 6);
        l.bit_count = static_cast<int>(le16(h + 10));
        l.compression = bmp_rgb;
        l.entry_size = 3;
    } else {
        l.width = static_cast<std::int32_t>(le32(h + 4));
        height = static_cast<std::int32_t>(le32(h + 8));
        l.bit_count = static_cast<int>(le16(h + 14));
        l.compression = le32(h + 16);
        clr_used = le32(h + 32);
        l.entry_size = 4;
    }
    if (l.header_size >= v4_header_size) {
        // The alpha mask, the colour space and a V5 profile change nothing
        // the game shows: they are left unread.
        l.red_mask = le32(h + v4_masks_at);
        l.green_mask = le32(h + v4_masks_at + 4);
        l.blue_mask = le32(h + v4_masks_at + 8);
    }
    l.top_down = height < 0;
    l.height = l.top_down ? -height : height;
    return true;
}

// Claimed sides are allocated before a single pixel is read.
bool geometry_is_sane(bmp_verdict &v) {
    const bmp_layout &l = v.layout;
    const long long stored_height = l.top_down ? -l.height : l.height;
    if (l.width < 1 || l.height < 1)
        return refuse(v, "corrupt BMP: an image of %lld x %lld pixels",
                      static_cast<long long>(l.width), stored_height);
    if (l.width > bmp_max_side || l.height > bmp_max_side || l.width * l.height > bmp_max_pixels)
        return refuse(v,
                      "unsupported BMP: %lld x %lld pixels is larger than the game takes "
                      "(at most %lld pixels, and %lld on a side)",
                      static_cast<long long>(l.width), stored_height,
                      static_cast<long long>(bmp_max_pixels), static_cast<long long>(bmp_max_side));
    return true;
}

// The loader knows three mask sets and decodes them its own way, whatever the
// file's bit count says; only files whose masks and bit count agree with that
// decoding show their own colours.
bool masks_are_known(const unsigned char *bytes, std::size_t size, bmp_verdict &v) {
    bmp_layout &l = v.layout;
    if (l.header_size == win_header_size) {
        if (size < l.header_end + masks_size)
            return refuse(v, "corrupt BMP: the file ends inside its colour masks");
        const unsigned char *m = bytes + l.header_end;
        l.red_mask = le32(m);
        l.green_mask = le32(m + 4);
        l.blue_mask = le32(m + 8);
    }
    if (l.bit_count != 16 && l.bit_count != 32)
        return refuse(v, "corrupt BMP: colour masks with %d-bit pixels", l.bit_count);
    const std::uint32_t r = l.red_mask, g = l.green_mask, b = l.blue_mask;
    const bool known = l.bit_count == 16 ? (r == 0x7c00 && g == 0x03e0 && b == 0x001f) ||
                                               (r == 0xf800 && g == 0x07e0 && b == 0x001f)
                                         : r == 0xff0000 && g == 0x00ff00 && b == 0x0000ff;
    if (!known)
        return refuse(v,
                      "unsupported BMP: colour masks red %#x, green %#x, blue %#x at %d bits "
                      "(the game reads 5-5-5 and 5-6-5 at 16 bits, 8-8-8 at 32)",
                      static_cast<unsigned>(r), static_cast<unsigned>(g), static_cast<unsigned>(b),
                      l.bit_count);
    return true;
}

bool format_is_supported(const unsigned char *bytes, std::size_t size, bmp_verdict &v) {
    const bmp_layout &l = v.layout;
    switch (l.bit_count) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return refuse(v, "unsupported BMP: %d-bit pixels", l.bit_count);
    }
    switch (l.compression) {
    case bmp_rgb:
        break;
    case bmp_rle8:
    case bmp_rle4: {
        const int bits = l.compression == bmp_rle8 ? 8 : 4;
        if (l.bit_count != bits)
            return refuse(v, "corrupt BMP: RLE%d compression with %d-bit pixels", bits,
                          l.bit_count);
        // The format has no top-down RLE.
        if (l.top_down)
            return refuse(v, "corrupt BMP: RLE%d compression with top-down rows", bits);
        break;
    }
    case bmp_bitfields:
        return masks_are_known(bytes, size, v);
    case 4:
        return refuse(v, "unsupported BMP: JPEG compression");
    case 5:
        return refuse(v, "unsupported BMP: PNG compression");
    default:
        return refuse(v, "unsupported BMP: compression type %u",
                      static_cast<unsigned>(l.compression));
    }
    return true;
}

// Entries in the colour table that the header announces: the biClrUsed
// field, or one for every index the pixels can hold.
std::uint64_t announced_colours(const bmp_layout &l, std::uint32_t clr_used) {
    if (!is_palettised(l))
        return clr_used; // a table to help 256-colour displays, unused here
    const std::uint64_t all = std::uint64_t{1} << l.bit_count;
    return clr_used != 0 && clr_used < all ? clr_used : all;
}

bool offset_is_inside(std::size_t size, bmp_verdict &v) {
    const bmp_layout &l = v.layout;
    if (l.pixel_offset > size)
        return refuse(v, "corrupt BMP: its pixel data starts past the end of the file");
    if (l.pixel_offset < l.header_end)
        return refuse(v, "corrupt BMP: its pixel data starts inside its header");
    return true;
}

// Where the colour table and the pixels lie. A classic file is read as the
// loader reads it: everything between the info header and bfOffBits as the
// colour table (what does not fit is skipped), then the pixels; with masks
// it ignores bfOffBits and reads the pixels right after them. A V4 or V5
// file, or one with no offset, is handed over in the classic form, built
// from the table the header announces and the pixels at bfOffBits (or right
// after the table).
bool place_parts(std::size_t size, std::uint32_t clr_used, bmp_verdict &v) {
    bmp_layout &l = v.layout;
    l.table_at = l.header_end;
    if (l.compression == bmp_bitfields && is_classic(l)) {
        l.pixels_at = l.header_end + masks_size;
        if (l.pixel_offset == 0 || l.pixel_offset == l.pixels_at)
            return true;
        if (!offset_is_inside(size, v))
            return false;
        if (l.pixel_offset < l.pixels_at)
            return refuse(v, "corrupt BMP: its pixel data starts inside its colour masks");
        return refuse(v, "unsupported BMP: a gap between the colour masks and the pixel data");
    }
    std::uint64_t entries;
    if (l.pixel_offset == 0) {
        entries = announced_colours(l, clr_used);
        if (entries * l.entry_size > size - l.table_at)
            return refuse(v, "corrupt BMP: the file ends inside its colour table");
        l.pixels_at = l.table_at + static_cast<std::size_t>(entries * l.entry_size);
    } else {
        if (!offset_is_inside(size, v))
            return false;
        l.pixels_at = static_cast<std::size_t>(l.pixel_offset);
        entries = (l.pixels_at - l.table_at) / l.entry_size;
        if (!is_classic(l) && entries > announced_colours(l, clr_used))
            entries = announced_colours(l, clr_used);
    }
    if (!is_palettised(l))
        return true;
    l.colours = entries < max_colours ? static_cast<std::size_t>(entries) : max_colours;
    // An index past the table would show whatever the palette held before.
    if (l.colours == 0)
        return refuse(v, "corrupt BMP: %d-bit pixels with no colour table", l.bit_count);
    return true;
}

std::uint64_t row_stride(const bmp_layout &l) {
    return (static_cast<std::uint64_t>(l.width) * l.bit_count + 31) / 32 * 4;
}

unsigned pixel_index(const unsigned char *row, std::int64_t x, int bit_count) {
    const std::uint64_t bit = static_cast<std::uint64_t>(x) * bit_count;
    const unsigned shift = 8 - bit_count - static_cast<unsigned>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bit_count) - 1);
}

bool refuse_index(bmp_verdict &v, unsigned index) {
    return refuse(v, "corrupt BMP: colour index %u past the end of its %zu-colour table", index,
                  v.layout.colours);
}

// Uncompressed rows: all of them in the file, and every index in the table.
bool raw_pixels_fit(const unsigned char *bytes, std::size_t size, bmp_verdict &v) {
    bmp_layout &l = v.layout;
    const std::uint64_t stride = row_stride(l);
    if (size - l.pixels_at < stride * static_cast<std::uint64_t>(l.height))
        return refuse(v, "corrupt BMP: its pixel data runs past the end of the file");
    l.pixels_end = l.pixels_at + static_cast<std::size_t>(stride * l.height);
    if (!is_palettised(l) || l.colours >= (1u << l.bit_count))
        return true;
    for (std::int64_t y = 0; y < l.height; ++y) {
        const unsigned char *row = bytes + l.pixels_at + y * stride;
        for (std::int64_t x = 0; x < l.width; ++x) {
            const unsigned index = pixel_index(row, x, l.bit_count);
            if (index >= l.colours)
                return refuse_index(v, index);
        }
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

// The index past the table in a run, or -1 when there is none. RLE4 runs
// alternate the high and the low nibble.
int run_index_past_table(unsigned count, unsigned value, const bmp_layout &l) {
    if (l.bit_count == 8)
        return value < l.colours ? -1 : static_cast<int>(value);
    if ((value >> 4) >= l.colours)
        return static_cast<int>(value >> 4);
    return count < 2 || (value & 15) < l.colours ? -1 : static_cast<int>(value & 15);
}

// The loader stops once an end-of-line takes it above the top row. Only an
// end-of-bitmap mark or the end of the file may follow: more rows would be a
// picture taller than its header says.
bool rle_ends_after_top_row(const unsigned char *bytes, std::size_t size, std::size_t i,
                            bmp_verdict &v) {
    if (i == size || (size - i >= 2 && bytes[i] == 0 && bytes[i + 1] == 1)) {
        v.layout.pixels_end = i;
        return true;
    }
    return refuse(v, "corrupt BMP: its RLE data goes on past the top row");
}

// Walks RLE8 or RLE4 data as the loader decodes it. Every write must land
// inside the image and every byte read must lie in the file; past its end the
// loader reads 0xff pairs, runs of 255 pixels. The walk ends at the
// end-of-bitmap mark or at the end-of-line of the top row.
bool rle_walk_fits(const unsigned char *bytes, std::size_t size, bmp_verdict &v) {
    const bmp_layout &l = v.layout;
    const char *const outside = "corrupt BMP: its RLE data writes outside the image";
    const char *const cut = "corrupt BMP: its RLE data runs past the end of the file";
    rle_cursor at;
    at.line = l.height - 1;
    std::size_t i = l.pixels_at;
    while (size - i >= 2) {
        const unsigned count = bytes[i];
        const unsigned value = bytes[i + 1];
        i += 2;
        if (count > 0) {
            if (!rle_write(at, count, l))
                return refuse(v, "%s", outside);
            const int index = run_index_past_table(count, value, l);
            if (index >= 0)
                return refuse_index(v, static_cast<unsigned>(index));
            continue;
        }
        if (value == 0) {
            at.x = 0;
            if (--at.line < 0)
                return rle_ends_after_top_row(bytes, size, i, v);
        } else if (value == 1) {
            v.layout.pixels_end = i;
            return true;
        } else if (value == 2) {
            if (size - i < 2)
                return refuse(v, "%s", cut);
            if (!rle_delta(at, bytes[i], bytes[i + 1], l))
                return refuse(v, "%s", outside);
            i += 2;
        } else {
            const std::size_t n = absolute_bytes(value, l.bit_count);
            if (size - i < n)
                return refuse(v, "%s", cut);
            if (!rle_write(at, value, l))
                return refuse(v, "%s", outside);
            for (unsigned j = 0; j < value; ++j) {
                const unsigned index = absolute_index(bytes + i, j, l.bit_count);
                if (index >= l.colours)
                    return refuse_index(v, index);
            }
            i += n;
        }
    }
    if (size - i == 1)
        return refuse(v, "%s", cut);
    return refuse(v, "corrupt BMP: its RLE data ends before its end-of-bitmap mark");
}

} // namespace

bmp_verdict check_bmp(const unsigned char *bytes, std::size_t size) {
    bmp_verdict v;
    std::uint32_t clr_used = 0;
    if (bytes == nullptr)
        size = 0;
    if (const char *too_large = bmp_size_refusal(size)) {
        v.reason = too_large;
        return v;
    }
    if (!read_headers(bytes, size, v, clr_used) || !geometry_is_sane(v) ||
        !format_is_supported(bytes, size, v) || !place_parts(size, clr_used, v))
        return v;
    const bool compressed = v.layout.compression == bmp_rle8 || v.layout.compression == bmp_rle4;
    v.loadable = compressed ? rle_walk_fits(bytes, size, v) : raw_pixels_fit(bytes, size, v);
    return v;
}

const char *bmp_size_refusal(std::uint64_t size) {
    static_assert(bmp_max_file_size == std::size_t{128} << 20, "the text below names the limit");
    if (size <= bmp_max_file_size)
        return nullptr;
    return "unsupported BMP: the file is larger than the game takes (128 MiB)";
}

bool needs_classic_form(const bmp_layout &l) {
    return !is_classic(l) || l.top_down || l.pixel_offset == 0;
}
