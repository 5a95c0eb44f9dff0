// Maze files as editors and systems write them (editor_files/, made by
// make-files.sh there): what `check` says of the game's reading, what
// `format` does with each, and what `format --fix` repairs and writes. Every
// file holds the bundled maze, so a repair must give back exactly the
// bundled maze's file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "level/level.h"
#include "maze_tool/print_finding.h"
#include "run_tool.h"
#include "scratch_dir.h"

namespace {

const std::string editor_files = LABIRYNT_EDITOR_FILES;
const std::string bundled = test_files::read_file(LABIRYNT_BUNDLED_MAZE);

// What a command makes of the file.
enum class result { unchanged, bundled, bundled_and_99 };

struct editor_file {
    const char *name; // in editor_files/, without ".txt"
    // check: its first finding about the reading, "LINE:COLUMN: severity:
    // message" as a regular expression; empty: none.
    const char *check;
    int format_status;
    result format_writes;
    const char *format_says; // on standard error, a regular expression
    int fix_status;
    result fix_writes;
    const char *fix_says; // on standard output, a regular expression; {file}: the path
};

void PrintTo(const editor_file &c, std::ostream *out) {
    *out << c.name;
}

const char refused[] = "has errors; it is left as it is; 'labirynt-maze format --fix' repairs them";

const editor_file editor_file_cases[] = {
    {"utf16le-bom-crlf",
     "^1:1: error: the game cannot read a number here: the file is UTF-16 \\(little-endian, with a "
     "byte-order mark\\), as Windows editors save \"Unicode\" text; the game reads no number from "
     "this file\\. Save it as plain text \\(ANSI or UTF-8\\), or run 'labirynt-maze format --fix' "
     "on it\\. It reads 0 of the 300 numbers",
     1, result::unchanged, refused, 0, result::bundled,
     "^{file}: repaired: converted from UTF-16 \\(little-endian, with a byte-order mark\\) to "
     "plain "
     "text\n{file}: repaired: CRLF line ends to LF: 15, the first on line 1\n$"},
    {"utf16be-bom-crlf",
     "^1:1: error: .*the file is UTF-16 \\(big-endian, with a byte-order mark\\)", 1,
     result::unchanged, refused, 0, result::bundled,
     "^{file}: repaired: converted from UTF-16 \\(big-endian, with a byte-order mark\\) to plain "
     "text\n{file}: repaired: CRLF line ends to LF: 15, the first on line 1\n$"},
    {"utf8-bom-crlf",
     "^1:1: error: .*a UTF-8 byte-order mark: the game reads nothing at all, no number from this "
     "file\\. Save "
     "it as UTF-8 without the mark",
     1, result::unchanged, refused, 0, result::bundled,
     "^{file}: repaired: removed the UTF-8 byte-order mark\n{file}: repaired: CRLF line ends to "
     "LF: 15, the "
     "first on line 1\n$"},
    {"no-break-spaces",
     "^3:1: error: .*a no-break space \\(U\\+00A0\\), which the game does not take for a space: it "
     "reads no number from here on\\. Type an ordinary space instead, or run 'labirynt-maze "
     "format --fix' on it\\. It reads 40 of the 300 numbers",
     1, result::unchanged, refused, 0, result::bundled,
     "^{file}: repaired: no-break spaces to spaces: 35, the first on line 3\n$"},
    {"no-break-spaces-windows-1252",
     "^3:1: error: .*a no-break space \\(the byte 0xA0 of Windows-1252 and Latin-1\\)", 1,
     result::unchanged, refused, 0, result::bundled,
     "^{file}: repaired: no-break spaces to spaces: 35, the first on line 3\n$"},
    {"full-width-row",
     "^5:1: error: .*a full-width space \\(U\\+3000\\) \\('\xE3\x80\x80'\\), which the game does "
     "not read as a number: it reads no number from here on\\. Type it with the input method's "
     "full-width mode off",
     1, result::unchanged, refused, 0, result::bundled,
     "^{file}: repaired: full-width digits, signs and spaces to ASCII: 59, the first on line 5\n$"},
    // Line ends of other systems: the game reads them; check counts lines
    // by them; format lays the grid out with LF; --fix says so.
    {"crlf", "", 0, result::bundled, "^$", 0, result::bundled,
     "^{file}: repaired: CRLF line ends to LF: 15, the first on line 1\n$"},
    {"cr-only", "", 0, result::bundled, "^$", 0, result::bundled,
     "^{file}: repaired: CR line ends \\(classic Mac\\) to LF: 15, the first on line 1\n$"},
    // --fix repairs the line ends, not the number: refused all the same.
    {"cr-only-decimal-point", "^7:6: error: .*a decimal point", 1, result::unchanged,
     "has errors; it is left as it is\n$", 1, result::unchanged, "^$"},
    // What follows the 300th number stays.
    {"second-maze", "^17:2: warning: a 301st number", 0, result::unchanged, "^$", 0,
     result::unchanged, "^$"},
    {"number-301", "^15:61: warning: a 301st number", 0, result::bundled_and_99, "^$", 0,
     result::bundled_and_99, "^$"},
};

// The findings about the game's reading that `check` prints first, with the
// path left out.
std::string reading_said(const std::string &path) {
    maze_text maze;
    EXPECT_TRUE(load_maze_text(path.c_str(), initial_map, maze));
    std::string said;
    for (const finding &f : reading_findings(maze)) {
        char *buffer = nullptr;
        std::size_t size = 0;
        std::FILE *out = open_memstream(&buffer, &size);
        print_finding(out, maze, f);
        std::fclose(out);
        said += std::string(buffer, size).substr(path.size() + 1);
        std::free(buffer);
    }
    return said;
}

class EditorFile : public ::testing::TestWithParam<editor_file> {};

TEST_P(EditorFile, CheckFormatAndFix) {
    const editor_file &c = GetParam();
    const std::string original = test_files::read_file(editor_files + "/" + c.name + ".txt");
    ASSERT_FALSE(original.empty());
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", original);
    const auto written = [&](result r) {
        return r == result::unchanged ? original
               : r == result::bundled ? bundled
                                      : bundled + " 99\n";
    };
    const auto with_path = [&](std::string pattern) {
        const std::string literal =
            std::regex_replace(path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
        for (std::size_t at = 0; (at = pattern.find("{file}", at)) != std::string::npos;
             at += literal.size())
            pattern.replace(at, 6, literal);
        return std::regex(pattern);
    };

    const std::string said = reading_said(path);
    if (*c.check == '\0')
        EXPECT_EQ(said, "");
    else
        EXPECT_TRUE(std::regex_search(said, std::regex(c.check))) << said;

    const maze_tool_test::run_result format = maze_tool_test::run_tool({"format", path});
    EXPECT_EQ(format.status, c.format_status) << format.err;
    EXPECT_TRUE(std::regex_search(format.err, std::regex(c.format_says))) << format.err;
    EXPECT_TRUE(dir.read("liczby.txt") == written(c.format_writes)) << dir.read("liczby.txt");

    dir.write("liczby.txt", original);
    const maze_tool_test::run_result shown =
        maze_tool_test::run_tool({"format", "--check", "--fix", path});
    EXPECT_EQ(dir.read("liczby.txt"), original) << "--check --fix changed the file";

    const maze_tool_test::run_result fixed = maze_tool_test::run_tool({"format", "--fix", path});
    EXPECT_EQ(fixed.status, c.fix_status) << fixed.err;
    EXPECT_TRUE(std::regex_search(fixed.out, with_path(c.fix_says))) << fixed.out;
    EXPECT_TRUE(dir.read("liczby.txt") == written(c.fix_writes)) << dir.read("liczby.txt");
    // --check --fix said the same, as what it would do.
    EXPECT_EQ(std::regex_replace(shown.out, std::regex("--fix would repair:"), "repaired:"),
              fixed.out);
    EXPECT_EQ(shown.status, c.fix_writes == result::unchanged ? c.fix_status : 1);

    // What --fix wrote is left alone by another --fix.
    const maze_tool_test::run_result again = maze_tool_test::run_tool({"format", "--fix", path});
    EXPECT_EQ(again.out, "");
    EXPECT_TRUE(dir.read("liczby.txt") == written(c.fix_writes));
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorFile, ::testing::ValuesIn(editor_file_cases),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// The whole `check` of a file a Windows editor saved as "Unicode": the one
// error, where the reading stops, and its status.
TEST(EditorFileCheck, NamesUtf16) {
    const std::string path = editor_files + "/utf16le-bom-crlf.txt";
    const maze_tool_test::run_result r = maze_tool_test::run_tool({"check", path}, 120);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out.compare(0, path.size() + 70,
                            path + ":1:1: error: the game cannot read a number here: the file is "
                                   "UTF-16 (l"),
              0)
        << r.out;
}

// A file that begins as UTF-16 but is cut short is not guessed at.
TEST(EditorFileFix, RefusesUtf16CutShort) {
    test_files::scratch_dir dir;
    const std::string text = std::string("\xFF\xFE"
                                         "8\0 \0"
                                         "1",
                                         7);
    const std::string path = dir.write("liczby.txt", text);
    const maze_tool_test::run_result r = maze_tool_test::run_tool({"format", "--fix", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "labirynt-maze: cannot fix '" + path +
                  "': it begins as UTF-16 but is not whole UTF-16 text; it is left as it is\n");
    EXPECT_EQ(dir.read("liczby.txt"), text);
}

} // namespace
