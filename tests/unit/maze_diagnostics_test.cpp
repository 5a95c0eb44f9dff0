// Findings printed the way compilers print them, for editors and CI problem
// matchers: "FILE:LINE:COLUMN: severity: message", the source line, and a
// caret (with tildes under the rest of the number) under the spot, whatever
// the line holds: tabs, a CRLF line end, a byte-order mark, characters of
// more than one byte, control bytes, or thousands of bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/level.h"
#include "maze_fixtures.h"
#include "maze_tool/print_finding.h"
#include "scratch_dir.h"

namespace {

struct print_case {
    const char *name;
    std::string text;
    finding f;
    std::string printed; // "F" stands for the file's path
};

std::string one_long_line() {
    std::string line;
    for (int i = 0; i < 300; i++)
        line += (i == 0 ? "" : " ") + std::to_string(i % 2 == 0 ? 8 : 15);
    return line + "\n";
}

std::vector<print_case> print_cases() {
    const std::string wide = one_long_line();
    // The 201st number, "8", at byte 500; the window shows 80 bytes before it.
    const std::string window = wide.substr(420, 160);
    return {
        {"number_underlined",
         " 8 15\n 8 70000\n",
         {severity::warning, 9, 5, "70000 wraps", "wraps", {}},
         "F:2:4: warning: 70000 wraps [wraps]\n 8 70000\n   ^~~~~\n"},
        {"one_character",
         "8 8 8\n",
         {severity::error, 2, 1, "here", "", {}},
         "F:1:3: error: here\n8 8 8\n  ^\n"},
        {"note",
         "8\n15\n",
         {severity::note, 2, 2, "a note", "", {}},
         "F:2:1: note: a note\n15\n^~\n"},
        // Tabs stay tabs under the line, so the caret lines up in any
        // terminal; the column counts bytes.
        {"tabs",
         "8\t15\t70000\n",
         {severity::warning, 5, 5, "70000 wraps", "", {}},
         "F:1:6: warning: 70000 wraps\n8\t15\t70000\n \t  \t^~~~~\n"},
        // The carriage return is not shown, nor counted before the spot.
        {"crlf_line_ends",
         "8 15\r\n8 70000\r\n",
         {severity::warning, 8, 5, "70000 wraps", "", {}},
         "F:2:3: warning: 70000 wraps\n8 70000\n  ^~~~~\n"},
        {"crlf_at_the_end",
         "8 15\r\n8 8\r\n",
         {severity::error, 11, 0, "ends", "", {}},
         "F:3:1: error: ends\n\n^\n"},
        {"byte_order_mark",
         "\xEF\xBB\xBF 8 8\n",
         {severity::error, 0, 0, "a mark", "", {}},
         "F:1:1: error: a mark\n<BOM> 8 8\n^\n"},
        // A character of two bytes takes one place on the screen.
        {"two_byte_character",
         "8 \xC5\xBC 15\n",
         {severity::error, 5, 2, "after it", "", {}},
         "F:1:6: error: after it\n8 \xC5\xBC 15\n    ^~\n"},
        {"control_byte",
         "8 \x01 8\n",
         {severity::error, 2, 1, "a control byte", "", {}},
         "F:1:3: error: a control byte\n8 ? 8\n  ^\n"},
        // A long line shows 160 bytes around the spot, "..." where it is cut.
        {"long_line",
         wide,
         {severity::warning, 500, 1, "far along", "", {}},
         "F:1:501: warning: far along\n..." + window + "...\n" + std::string(3 + 80, ' ') + "^\n"},
        {"long_line_near_its_start",
         wide,
         {severity::warning, 7, 2, "early", "", {}},
         "F:1:8: warning: early\n" + wide.substr(0, 160) + "...\n       ^~\n"},
        {"whole_file",
         "8\n",
         {severity::error, whole_file, 0, "too large", "", {}},
         "F: error: too large\n"},
    };
}

void PrintTo(const print_case &c, std::ostream *out) {
    *out << c.name;
}

class PrintFinding : public ::testing::TestWithParam<print_case> {};

std::string printed(const maze_text &maze, const finding &f) {
    char *buffer = nullptr;
    std::size_t size = 0;
    std::FILE *out = open_memstream(&buffer, &size);
    print_finding(out, maze, f);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

TEST_P(PrintFinding, LikeACompiler) {
    const print_case &c = GetParam();
    test_files::scratch_dir dir;
    const std::string path = dir.write("maze.txt", c.text);
    maze_text maze;
    ASSERT_TRUE(load_maze_text(path.c_str(), initial_map, maze));
    std::string expected = c.printed;
    expected.replace(0, 1, path);
    EXPECT_EQ(printed(maze, c.f), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, PrintFinding, ::testing::ValuesIn(print_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The findings of the game's reading, printed: the caret is under the very
// character the game stops at.
TEST(PrintFinding, CaretUnderWhereTheReadingStops) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("maze.txt", "8\t8 8\r\n 15 8.0 8\r\n");
    maze_text maze;
    ASSERT_TRUE(load_maze_text(path.c_str(), initial_map, maze));
    const std::vector<finding> found = reading_findings(maze);
    ASSERT_EQ(found.size(), 1u);
    const std::string text = printed(maze, found[0]);
    EXPECT_EQ(text.substr(0, path.size() + 13), path + ":2:6: error: ");
    EXPECT_EQ(text.substr(text.find('\n')), "\n 15 8.0 8\n     ^\n");
}

std::string printed_json(const maze_text &maze, const finding &f) {
    char *buffer = nullptr;
    std::size_t size = 0;
    std::FILE *out = open_memstream(&buffer, &size);
    print_finding_json(out, maze, f);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// One JSON object a line, for editors and CI: the place as the compiler
// style gives it (null for the whole file), the name, the message with
// quotes, backslashes and control bytes escaped, and the cells.
TEST(PrintFinding, AsOneLineOfJson) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("maze \"1\".txt", " 8 15\n 8 70000\n");
    maze_text maze;
    ASSERT_TRUE(load_maze_text(path.c_str(), initial_map, maze));
    std::string escaped_path = path;
    escaped_path.replace(escaped_path.find('"'), 1, "\\\"");
    escaped_path.replace(escaped_path.rfind('"'), 1, "\\\"");
    const struct {
        finding f;
        std::string json;
    } cases[] = {
        {{severity::warning,
          9,
          5,
          "no play reaches \"this\"\\\t",
          "unreachable-floor",
          {{1, 2}, {19, 14}}},
         "{\"file\": \"" + escaped_path +
             "\", \"line\": 2, \"column\": 4, \"severity\": \"warning\", \"name\": "
             "\"unreachable-floor\", \"message\": \"no play reaches \\\"this\\\"\\\\\\u0009\", "
             "\"cells\": [[1, 2], [19, 14]], \"leads_to\": [], \"fixes\": []}\n"},
        {{severity::note, whole_file, 0, "once", "loaded-after-walking", {}},
         "{\"file\": \"" + escaped_path +
             "\", \"line\": null, \"column\": null, \"severity\": \"note\", \"name\": "
             "\"loaded-after-walking\", \"message\": \"once\", \"cells\": [], \"leads_to\": [], "
             "\"fixes\": []}\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printed_json(maze, c.f), c.json);
}

TEST(Tally, ClosingLineCountsErrorsAndWarningsNotNotes) {
    const struct {
        std::vector<severity> printed;
        const char *summary;
    } cases[] = {
        {{}, "0 errors, 0 warnings"},
        {{severity::error}, "1 error, 0 warnings"},
        {{severity::warning, severity::note, severity::warning}, "0 errors, 2 warnings"},
        {{severity::error, severity::warning, severity::error}, "2 errors, 1 warning"},
    };
    for (const auto &c : cases) {
        tally t;
        for (severity level : c.printed)
            t.count({level, whole_file, 0, "", "", {}});
        EXPECT_EQ(t.summary(), c.summary);
    }
}

} // namespace
