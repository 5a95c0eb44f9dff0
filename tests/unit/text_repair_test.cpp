// What `format --fix` repairs, byte for byte: the text it gives and the
// changes it reports, for the cases a whole file hides (surrogate pairs,
// UTF-8 that only looks like a no-break space, mixed line ends), and what it
// refuses to guess at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/text_repair.h"

namespace {

struct repair_case {
    const char *name;
    std::string bytes;
    std::string text;                 // what it becomes
    std::vector<std::string> changes; // what it says
    std::string refused;              // or why it is not repaired
};

void PrintTo(const repair_case &c, std::ostream *out) {
    *out << c.name;
}

std::string utf16le(const std::u16string &text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::vector<repair_case> repair_cases() {
    return {
        {"nothing_to_repair", "8 15\n-3 +4\n", "8 15\n-3 +4\n", {}, ""},
        // Notes in any script survive: UTF-16 becomes UTF-8, a character
        // beyond U+FFFF (a surrogate pair) included.
        {"utf16_notes_beyond_the_basic_plane",
         utf16le(u"8 15\n# \u0161ciana \U0001F600\n"),
         "8 15\n# \xC5\xA1"
         "ciana \xF0\x9F\x98\x80\n",
         {"converted from UTF-16 (little-endian, with a byte-order mark) to plain text"},
         ""},
        {"utf16_big_endian",
         std::string("\xFE\xFF\0"
                     "8\0 \0"
                     "1\0"
                     "5",
                     10),
         "8 15",
         {"converted from UTF-16 (big-endian, with a byte-order mark) to plain text"},
         ""},
        {"utf16_cut_in_half",
         std::string("\xFF\xFE"
                     "8\0 ",
                     5),
         "",
         {},
         "it begins as UTF-16 but is not whole UTF-16 text"},
        {"utf16_lone_surrogate",
         utf16le(u"8 ") + std::string("\x00\xDC", 2),
         "",
         {},
         "it begins as UTF-16 but is not whole UTF-16 text"},
        // FF FE 00 00 begins UTF-32: not taken for UTF-16.
        {"utf32_left_alone",
         std::string("\xFF\xFE\0\0", 4),
         std::string("\xFF\xFE\0\0", 4),
         {},
         ""},
        {"utf8_byte_order_mark",
         "\xEF\xBB\xBF"
         "8 15\n",
         "8 15\n",
         {"removed the UTF-8 byte-order mark"},
         ""},
        // "a" with a grave accent is C3 A0 in UTF-8: its A0 is no space.
        {"utf8_a_grave_is_no_space",
         "8\xC2\xA0"
         "15 # \xC3\xA0 la carte\n",
         "8 15 # \xC3\xA0 la carte\n",
         {"no-break spaces to spaces: 1, on line 1"},
         ""},
        // In a file that is not UTF-8, every byte A0 is Windows-1252's.
        {"windows_1252_no_break_spaces",
         "8\xA0\xA0"
         "15\n\xA0"
         "3 # caf\xE9\n",
         "8  15\n 3 # caf\xE9\n",
         {"no-break spaces to spaces: 3, the first on line 1"},
         ""},
        {"full_width_signs_digits_and_spaces",
         "8\n\xEF\xBC\x8D\xEF\xBC\x98\xE3\x80\x80\xEF\xBC\x8B\xEF\xBC\x91\xEF\xBC\x95\n",
         "8\n-8 +15\n",
         {"full-width digits, signs and spaces to ASCII: 6, the first on line 2"},
         ""},
        {"mixed_line_ends",
         "1\r\n2\r3\n4\r\r\n5\r",
         "1\n2\n3\n4\n\n5\n",
         {"CRLF line ends to LF: 2, the first on line 1",
          "CR line ends (classic Mac) to LF: 3, the first on line 2"},
         ""},
    };
}

class TextRepair : public ::testing::TestWithParam<repair_case> {};

TEST_P(TextRepair, GivesTheTextAndSaysWhatItDid) {
    const repair_case &c = GetParam();
    const text_repair r = repaired_text(c.bytes);
    EXPECT_EQ(r.refused, c.refused);
    EXPECT_EQ(r.changes, c.changes);
    if (!c.refused.empty())
        return;
    EXPECT_EQ(r.text, c.text);
    // A repaired text needs no more repairs.
    EXPECT_EQ(repaired_text(r.text).changes, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Editors, TextRepair, ::testing::ValuesIn(repair_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// Where the game's reading stops, what an editor put there is named; what
// no editor puts there is left to the other causes.
TEST(EditorCharacter, NamedWhereTheReadingStops) {
    const struct {
        std::string text;
        std::size_t offset;
        const char *name;
    } cases[] = {
        {utf16le(u"8"), 0, "utf16-file"},
        {"\xFE\xFF", 0, "utf16-file"},
        {"\xEF\xBB\xBF"
         "8",
         0, "byte-order-mark"},
        {"8\xC2\xA0"
         "8",
         1, "no-break-space"},
        {"8\xA0"
         "8",
         1, "no-break-space"},
        {"8 \xEF\xBC\x98", 2, "full-width-character"},
        {"8 \xE3\x80\x80", 2, "full-width-character"},
        {"8 x", 2, ""},
        {"8 \xC3\xA0", 2, ""}, // a letter, not a space
        {"8\xFF\xFE", 1, ""},  // a mark only counts at the start
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const editor_character e = editor_character_at(c.text, c.offset);
        EXPECT_STREQ(e.name, c.name);
        EXPECT_EQ(e.words.empty(), *c.name == '\0');
    }
}

} // namespace
