// Naming and repairing what editors write that the game's "%d" reads cannot
// take: the game itself reads bytes, and takes only ASCII white space, signs
// and digits.
#include "level/text_repair.h"

#include <cstdint>
#include <utility>

namespace {

const char fix_hint[] = "or run 'labirynt-maze format --fix' on it";

bool starts_with(const std::string &text, std::size_t offset, const char *prefix) {
    return text.compare(offset, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The byte order of a UTF-16 file with a byte-order mark: 'L', 'B', or 0.
// FF FE 00 00 is UTF-32's mark, not taken for UTF-16's.
char utf16_order(const std::string &text) {
    if (starts_with(text, 0, "\xFE\xFF"))
        return 'B';
    if (starts_with(text, 0, "\xFF\xFE"))
        return text.size() >= 4 && text[2] == '\0' && text[3] == '\0' ? 0 : 'L';
    return 0;
}

// A character an input method's full-width mode writes for an ASCII one:
// U+FF10 to U+FF19 (digits), U+FF0B and U+FF0D (signs), U+3000 (a space).
// Its ASCII twin, or 0.
char full_width_twin(std::uint32_t c) {
    if (c >= 0xFF10 && c <= 0xFF19)
        return static_cast<char>('0' + (c - 0xFF10));
    if (c == 0xFF0B)
        return '+';
    if (c == 0xFF0D)
        return '-';
    if (c == 0x3000)
        return ' ';
    return 0;
}

// The three-byte UTF-8 character at `offset`, or 0.
std::uint32_t utf8_three_bytes(const std::string &text, std::size_t offset) {
    if (offset + 3 > text.size())
        return 0;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    if ((b(0) & 0xF0) != 0xE0 || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80)
        return 0;
    return (static_cast<std::uint32_t>(b(0) & 0x0F) << 12) |
           (static_cast<std::uint32_t>(b(1) & 0x3F) << 6) | (b(2) & 0x3Fu);
}

// Whether the text is whole UTF-8 (ASCII is).
bool is_utf8(const std::string &text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const std::size_t length = b < 0x80             ? 1
                                   : (b & 0xE0) == 0xC0 ? 2
                                   : (b & 0xF0) == 0xE0 ? 3
                                   : (b & 0xF8) == 0xF0 ? 4
                                                        : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; k++)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A no-break space at `offset`: U+00A0 in UTF-8, or in a file that is not
// UTF-8, the byte 0xA0 of Latin-1 and Windows-1252.
std::size_t no_break_space_length(const std::string &text, std::size_t offset, bool utf8) {
    if (utf8)
        return starts_with(text, offset, "\xC2\xA0") ? 2 : 0;
    return static_cast<unsigned char>(text[offset]) == 0xA0 ? 1 : 0;
}

void append_utf8(std::string &out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark, as UTF-8; false when it is not whole (an
// odd byte at the end, a surrogate without its pair).
bool utf16_to_utf8(const std::string &bytes, bool big_endian, std::string &out) {
    if (bytes.size() % 2 != 0)
        return false;
    const auto unit = [&](std::size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        std::uint32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 4 > bytes.size())
                return false;
            const std::uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        append_utf8(out, c);
    }
    return true;
}

// The line (from 1) of an offset, lines ending at LF, CRLF or a lone CR.
int line_of(const std::string &text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); i++)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            line++;
    return line;
}

// One kind of change, counted, with the line of its first.
struct counted {
    int count = 0;
    int first_line = 0;
    void add(const std::string &text, std::size_t offset) {
        if (count++ == 0)
            first_line = line_of(text, offset);
    }
    // "no-break spaces to spaces: 3, the first on line 2"
    std::string said(const char *what) const {
        return std::string(what) + ": " + std::to_string(count) +
               (count == 1 ? ", on line " : ", the first on line ") + std::to_string(first_line);
    }
};

} // namespace

editor_character editor_character_at(const std::string &text, std::size_t offset) {
    if (offset == 0 && utf16_order(text) != 0)
        return {"utf16-file",
                std::string("the file is UTF-16 (") +
                    (utf16_order(text) == 'L' ? "little-endian" : "big-endian") +
                    ", with a byte-order mark), as Windows editors save \"Unicode\" text; the game "
                    "reads no number from this file. Save it as plain text (ANSI or UTF-8), " +
                    fix_hint};
    if (offset == 0 && starts_with(text, 0, "\xEF\xBB\xBF"))
        return {
            "byte-order-mark",
            std::string(
                "a UTF-8 byte-order mark: the game reads nothing at all, no number from this file. "
                "Save it as UTF-8 without the mark (\"UTF-8\", not \"UTF-8 with "
                "BOM\"), ") +
                fix_hint};
    const bool utf8 = is_utf8(text);
    if (no_break_space_length(text, offset, utf8) > 0)
        return {"no-break-space",
                std::string(utf8 ? "a no-break space (U+00A0)"
                                 : "a no-break space (the byte 0xA0 of Windows-1252 and Latin-1)") +
                    ", which the game does not take for a space: it reads no number from here "
                    "on. Type an ordinary space instead, " +
                    fix_hint};
    const std::uint32_t c = utf8_three_bytes(text, offset);
    if (full_width_twin(c) != 0) {
        const std::string what = c == 0x3000                  ? "a full-width space (U+3000)"
                                 : c == 0xFF0B || c == 0xFF0D ? "a full-width sign"
                                                              : "a full-width digit";
        return {"full-width-character",
                what + " ('" + text.substr(offset, 3) +
                    "'), which the game does not read as a number: it reads no number from here "
                    "on. Type it with the input method's full-width mode off, " +
                    fix_hint};
    }
    return {};
}

text_repair repaired_text(const std::string &bytes) {
    text_repair r;
    std::string text;
    if (const char order = utf16_order(bytes)) {
        if (!utf16_to_utf8(bytes, order == 'B', text)) {
            r.refused = "it begins as UTF-16 but is not whole UTF-16 text";
            return r;
        }
        r.changes.push_back(std::string("converted from UTF-16 (") +
                            (order == 'L' ? "little-endian" : "big-endian") +
                            ", with a byte-order mark) to plain text");
    } else if (starts_with(bytes, 0, "\xEF\xBB\xBF")) {
        text = bytes.substr(3);
        r.changes.push_back("removed the UTF-8 byte-order mark");
    } else {
        text = bytes;
    }

    const bool utf8 = is_utf8(text);
    counted no_break, full_width, crlf, cr;
    std::string &out = r.text;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i++) {
        const std::uint32_t wide = utf8_three_bytes(text, i);
        if (const std::size_t length = no_break_space_length(text, i, utf8)) {
            no_break.add(text, i);
            out += ' ';
            i += length - 1;
        } else if (full_width_twin(wide) != 0) {
            full_width.add(text, i);
            out += full_width_twin(wide);
            i += 2;
        } else if (text[i] == '\r') {
            (i + 1 < text.size() && text[i + 1] == '\n' ? crlf : cr).add(text, i);
            out += '\n';
            i += i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        } else {
            out += text[i];
        }
    }
    const std::pair<const counted &, const char *> kinds[] = {
        {no_break, "no-break spaces to spaces"},
        {full_width, "full-width digits, signs and spaces to ASCII"},
        {crlf, "CRLF line ends to LF"},
        {cr, "CR line ends (classic Mac) to LF"},
    };
    for (const auto &kind : kinds)
        if (kind.first.count > 0)
            r.changes.push_back(kind.first.said(kind.second));
    return r;
}
