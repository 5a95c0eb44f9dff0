// How the game reads the file: where reading stops or skips a cell, too few
// or too many numbers, numbers that wrap past 16 bits, a file too large to
// be read at all.
#include "level/check_reading.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "level/cells.h"
#include "level/text_repair.h"

namespace {

// A finding about the text from `offset`, `length` bytes long.
void add(std::vector<finding> &findings, severity level, std::size_t offset, std::size_t length,
         const char *name, std::string message) {
    findings.push_back({level, offset, length, std::move(message), name, {}});
}

// The consequence of reading stopping before a cell: said once, the same way.
std::string keeps_from(int first_unread) {
    return "from " + cell_name(first_unread) +
           " on, the cells keep the codes of the maze loaded before (after a start, the "
           "built-in walled room)";
}

// Why a read cannot begin a number at `offset`, in the level maker's words.
std::string cause_at(const std::string &text, std::size_t offset) {
    const unsigned char c = static_cast<unsigned char>(text[offset]);
    const editor_character from_an_editor = editor_character_at(text, offset);
    if (!from_an_editor.words.empty())
        return from_an_editor.words;
    if ((c == '.' || c == ',') && offset > 0 &&
        std::isdigit(static_cast<unsigned char>(text[offset - 1])))
        return std::string("a decimal ") + (c == '.' ? "point" : "comma") +
               ": tile codes are whole numbers (write 8, not 8.0)";
    if (c == '#' || c == ';' || (c == '/' && offset + 1 < text.size() && text[offset + 1] == '/'))
        return "a comment: the file holds numbers only; keep notes in another file";
    if (std::isalpha(c))
        return std::string("a letter ('") + static_cast<char>(c) +
               "'): the file holds whole numbers only";
    if (c >= 0x20 && c < 0x7F)
        return std::string("'") + static_cast<char>(c) + "', which cannot begin a number";
    char byte[48];
    std::snprintf(byte, sizeof byte, "the byte 0x%02X, which cannot begin a number", c);
    return byte;
}

// The finding's name: what an editor put there, when it is that, so that a
// reader of --json can offer `format --fix`; else that reading stops.
const char *stop_name(const std::string &text, std::size_t offset) {
    const editor_character from_an_editor = editor_character_at(text, offset);
    return from_an_editor.words.empty() ? "reading-stops" : from_an_editor.name;
}

// A number's text lies outside the 16 bits a cell holds.
bool wraps(const std::string &number) {
    std::size_t i = 0;
    const bool negative = number[0] == '-';
    if (number[0] == '+' || number[0] == '-')
        i = 1;
    while (i + 1 < number.size() && number[i] == '0')
        i++;
    const std::string digits = number.substr(i);
    if (digits.size() != 5)
        return digits.size() > 5;
    return digits > (negative ? "32768" : "32767");
}

// A number as a finding quotes it: a long one (a hostile file's million
// digits) by its first and last digits and its length, so that a message
// stays a line or two wherever it is shown.
std::string quoted_number(const std::string &text) {
    constexpr std::size_t ends = 10;
    if (text.size() <= 2 * ends + 3)
        return text;
    const std::size_t digits = text.size() - (text[0] == '+' || text[0] == '-');
    return text.substr(0, ends) + "..." + text.substr(text.size() - ends) + " (" +
           std::to_string(digits) + " digits)";
}

void check_wrapping(std::vector<finding> &findings, const maze_text &maze, const number_read &r) {
    const std::string text = maze.bytes.substr(r.start, r.end - r.start);
    if (wraps(text))
        add(findings, severity::warning, r.start, r.end - r.start, "wraps",
            quoted_number(text) +
                " lies outside -32768 to 32767: the game keeps its low 16 bits and reads it as " +
                std::to_string(r.code) + " (" + what_code_is(r.code) + ")");
}

void check_reading(std::vector<finding> &findings, const maze_text &maze) {
    for (int i = 0; i < MAZE_CELLS; i++) {
        const number_read &r = maze.reads[i];
        if (r.what == number_read::number) {
            check_wrapping(findings, maze, r);
            continue;
        }
        if (r.what == number_read::end_of_text) {
            const int count = maze.numbers_read();
            add(findings, severity::error, r.start, 0, "too-few-numbers",
                count == 0 ? "the file holds no numbers: the game reads nothing from it, and the "
                             "maze stays as it was"
                           : "the file ends after " + std::to_string(count) +
                                 (count == 1 ? " number" : " numbers") +
                                 "; the game reads 300 (15 rows of 20): " + keeps_from(i));
            return;
        }
        if (r.end > r.start) { // a sign was taken: this read fails, the next goes on
            add(findings, severity::error, r.start, 1, "lone-sign",
                "a sign with no digits after it: the game skips " + cell_name(i) +
                    ", which keeps the code of the maze loaded before");
            continue;
        }
        add(findings, severity::error, r.start, 1, stop_name(maze.bytes, r.start),
            "the game cannot read a number here: " + cause_at(maze.bytes, r.start) + ". It reads " +
                std::to_string(maze.numbers_read()) + " of the 300 numbers, and " + keeps_from(i));
        return; // every later read fails at the same place
    }
    const number_read &extra = maze.after_last;
    if (extra.what == number_read::number)
        add(findings, severity::warning, extra.start, extra.end - extra.start, "extra-numbers",
            "a 301st number: the game reads the first 300 only and ignores this one and "
            "everything after it");
}

} // namespace

std::vector<finding> reading_findings(const maze_text &maze) {
    std::vector<finding> findings;
    if (maze.status == maze_file_status::too_large)
        add(findings, severity::error, whole_file, 0, "too-large",
            "the game does not read a maze file over " + std::to_string(MAZE_FILE_LIMIT) +
                " bytes (this one has " + std::to_string(maze.size) +
                "): holding L leaves the maze as it was");
    else
        check_reading(findings, maze);
    return findings;
}
