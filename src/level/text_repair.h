// What text editors put in a maze file that the game cannot read as
// numbers, named, and repaired: UTF-16 with a byte-order mark (Windows
// editors' "Unicode"), a UTF-8 byte-order mark, no-break spaces, full-width
// digits, signs and spaces (an input method's full-width mode), and line
// ends of other systems (CRLF, a lone CR).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What an editor put at `offset`, where the game's reading stops: what it is,
// what the game does with it and how to fix it, in the level maker's words;
// `name` names the finding. Empty words when it is none of these.
struct editor_character {
    const char *name = "";
    std::string words;
};
editor_character editor_character_at(const std::string &text, std::size_t offset);

// The text with those repaired: UTF-16 decoded (to UTF-8, which is plain
// ASCII for a maze), a UTF-8 byte-order mark removed, no-break spaces and
// full-width spaces to spaces, full-width digits and signs to ASCII, CRLF and
// lone CR line ends to LF. `changes` says what was done, one line each;
// `refused` why nothing can be done (a UTF-16 file that is not whole).
struct text_repair {
    std::string text;
    std::vector<std::string> changes;
    std::string refused; // empty: repaired (or nothing to repair)
};
text_repair repaired_text(const std::string &bytes);
