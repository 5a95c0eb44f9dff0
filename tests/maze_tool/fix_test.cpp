// `labirynt-maze fix [--name NAME]... [--dry-run] FILE`: the first fix of
// each finding applied, each change printed where it is made; afterwards
// check shows none of those findings. The rewrite changes only the numbers
// it fixes, keeps CRLF line ends and what follows the 300th number, and is
// refused as format's is: a read-only file, a file with two names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "leak_fixtures.h"
#include "maze_fixtures.h"
#include "run_tool.h"
#include "scratch_dir.h"

namespace {

using maze_tool_test::run_tool;

std::string crlf(const std::string &text) {
    return std::regex_replace(text, std::regex("\n"), "\r\n");
}

// The closed room, mended by opening tile 5 x 4 (line 5, columns 16-17).
struct text_case {
    const char *name;
    std::string before, after;
};

std::vector<text_case> text_cases() {
    const std::string room = maze_test::file_of(maze_test::closed_room);
    std::string opened = room;
    const std::size_t line5 = [&] {
        std::size_t at = 0;
        for (int i = 0; i < 4; i++)
            at = opened.find('\n', at) + 1;
        return at;
    }();
    opened.replace(line5 + 15, 2, "15");
    const std::string tail = "notes: the closed room, kept\n\tas it is\n";
    return {
        {"plain", room, opened},
        {"crlf", crlf(room), crlf(opened)},
        {"tail", room + tail, opened + tail},
    };
}

class Fix : public ::testing::TestWithParam<text_case> {};

TEST_P(Fix, ChangesOnlyTheFixedNumbersAndCheckFindsNoneOfItsFindings) {
    const text_case &c = GetParam();
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", c.before);
    const std::string said = path + ":5:17: tile 5 x 4: 8 -> 15 [reachable-after-walking]\n";
    const auto dry = run_tool({"fix", "--dry-run", path});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, said);
    EXPECT_EQ(dir.read("liczby.txt"), c.before) << "--dry-run changed the file";

    const auto fixed = run_tool({"fix", path});
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(fixed.out, said);
    EXPECT_EQ(dir.read("liczby.txt"), c.after);
    const auto checked = run_tool({"check", "--strict", path});
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"liczby.txt"});
}

INSTANTIATE_TEST_SUITE_P(Texts, Fix, ::testing::ValuesIn(text_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// --name picks the kinds fixed; the others stay, and so exit status 0 says
// only the named are mended.
TEST(FixNamed, OnlyTheNamedKinds) {
    test_files::scratch_dir dir;
    const std::string room = maze_test::file_of(maze_test::closed_room);
    const std::string text = maze_test::with_cell(room, 0, 2, "15"); // an open border too
    const std::string path = dir.write("liczby.txt", text);
    const auto r = run_tool({"fix", "--name", "open-border", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, path + ":1:8: tile 2 x 0: 15 -> 8 [open-border]\n");
    std::string mended = text;
    mended.replace(text.find("15"), 2, " 8"); // in line with the numbers after it
    EXPECT_EQ(dir.read("liczby.txt"), mended);
}

// A wall the hero steps into that leads somewhere: check shows its fix
// after the caret line, or says that none within the bound holds; fix
// applies the one it has, after which check warns of no such wall.
TEST(FixLeaks, MendedOrSaidToNeedMore) {
    test_files::scratch_dir dir;
    const std::string corner =
        dir.write("corner.txt", maze_test::file_of(leak_test::room_behind_a_corner));
    const auto shown = run_tool({"check", corner});
    EXPECT_TRUE(std::regex_search(shown.out,
                                  std::regex("warning: [^\n]*\\[wall-entered\\]\n[^\n]*\n *\\^~*\n"
                                             "fix: set tile 11 x 2 to 15\n")))
        << shown.out;
    const auto fixed = run_tool({"fix", corner});
    EXPECT_EQ(fixed.status, 0) << fixed.out << fixed.err;
    EXPECT_EQ(fixed.out, corner + ":3:35: tile 11 x 2: 8 -> 15 [wall-entered]\n");
    const auto after = run_tool({"check", "--strict", corner});
    EXPECT_EQ(after.status, 0) << after.out;

    const std::string text = maze_test::file_of(leak_test::room_beyond_the_bound);
    const std::string far = dir.write("far.txt", text);
    const auto none = run_tool({"check", far});
    EXPECT_TRUE(
        std::regex_search(none.out, std::regex("warning: [^\n]*\\[first-walk\\]\n[^\n]*\n *\\^~*\n"
                                               "fix: none found that changes at most 3 tiles\n")))
        << none.out;
    const auto json = run_tool({"check", "--json", far});
    EXPECT_TRUE(std::regex_search(json.out, std::regex("\"first-walk\".*\"fixes\": \\[\\]")))
        << json.out;
    const auto refused = run_tool({"fix", far});
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(dir.read("far.txt"), text);
}

// Refused as format refuses, the file left byte for byte as it was.
TEST(FixRefuses, ReadOnlyAndHardLinkedFiles) {
    const std::string room = maze_test::file_of(maze_test::closed_room);
    for (const bool linked : {false, true}) {
        test_files::scratch_dir dir;
        const std::string path = dir.write("liczby.txt", room);
        if (linked)
            ASSERT_EQ(::link(path.c_str(), (dir / "second.txt").c_str()), 0);
        else
            ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        const auto r = run_tool({"fix", path});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(std::regex_search(
            r.err, std::regex(linked ? "it has 2 names \\(hard links\\)" : "it is read-only")))
            << r.err;
        EXPECT_EQ(dir.read("liczby.txt"), room);
    }
}

// A reading error no change of tiles mends: refused, pointing to format.
TEST(FixRefuses, ReadingErrors) {
    test_files::scratch_dir dir;
    const std::string text =
        maze_test::with_cell(maze_test::file_of(maze_test::clean_room), 2, 3, "x");
    const std::string path = dir.write("liczby.txt", text);
    const auto r = run_tool({"fix", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(std::regex_search(r.err, std::regex("format --fix"))) << r.err;
    EXPECT_EQ(dir.read("liczby.txt"), text);
}

} // namespace
