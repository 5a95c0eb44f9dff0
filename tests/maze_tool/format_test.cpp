// `labirynt-maze format [--check] [--fix] FILE`: the maze laid out as 15
// lines of 20 numbers in columns. The game's own reader gives the very same
// grid before and after; what follows the 300th number stays; formatting its
// own output changes nothing; a file with an error is left byte for byte as
// it was; the rewrite keeps the file's permissions, and a link stays a link;
// a rewrite that would surprise the file's owner is refused.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "maze_fixtures.h"
#include "run_tool.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using maze_test::with_cell;
using maze_tool_test::expect_refusal;
using maze_tool_test::refusal;

struct outcome {
    int status;
    std::string errors; // what it printed on standard error
};

// Runs `labirynt-maze format ARGS...`, which prints nothing on standard
// output.
outcome format(std::vector<std::string> args) {
    args.insert(args.begin(), "format");
    const maze_tool_test::run_result r = maze_tool_test::run_tool(args);
    EXPECT_EQ(r.out, "");
    return {r.status, r.err};
}

// The grid the game reads from the text, over a maze of 99s.
struct grid_read {
    maze_grid cells;
    bool operator==(const grid_read &o) const {
        return std::memcmp(cells, o.cells, sizeof cells) == 0;
    }
};
grid_read game_reads(const std::string &text) {
    grid_read g;
    for (auto &row : g.cells)
        for (auto &cell : row)
            cell = 99;
    read_maze_text(text.data(), text.size(), g.cells);
    return g;
}

// 15 lines of 20 numbers, each right-aligned to the widest, one space apart.
bool laid_out(const std::string &text) {
    std::size_t width = 0, lines = 0, at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false;
        const std::string line = text.substr(at, end - at);
        if (width == 0)
            width = (line.size() + 1) / MAP_COLUMNS - 1;
        if (line.size() != MAP_COLUMNS * (width + 1) - 1)
            return false;
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const std::string field = line.substr(column * (width + 1), width);
            if (field.back() == ' ' || (column > 0 && line[column * (width + 1) - 1] != ' '))
                return false;
        }
        lines++;
        at = end + 1;
    }
    return lines == MAP_ROWS;
}

// The clean room's maze file, laid out.
std::string room_file() {
    return maze_test::file_of(maze_test::clean_room);
}

// The numbers of a maze file written some other way: `separator(k)` before
// number k.
std::string respaced(const std::string &text, std::string (*separator)(int)) {
    const grid_read g = game_reads(text);
    std::string out;
    for (int k = 0; k < MAZE_CELLS; k++)
        out += separator(k) + std::to_string(g.cells[k / MAP_COLUMNS][k % MAP_COLUMNS]);
    return out;
}

struct round_trip_case {
    const char *name;
    std::string text;
    std::string says; // on standard error; empty: nothing
};

void PrintTo(const round_trip_case &c, std::ostream *out) {
    *out << c.name;
}

std::vector<round_trip_case> round_trip_cases() {
    const std::string room = room_file();
    const std::string crlf = [&] {
        std::string t;
        for (char c : room)
            t += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return t;
    }();
    return {
        {"one_line", respaced(room, [](int k) { return std::string(k == 0 ? "" : " "); }), ""},
        {"every_white_space",
         respaced(room,
                  [](int k) {
                      static const char *const spaces[] = {"\t", "\r\n",    "\v",
                                                           "\f", "  \n\n ", " "};
                      return std::string(spaces[k % 6]);
                  }),
         ""},
        {"crlf_line_ends", crlf, ""},
        {"no_line_end_at_the_end", room.substr(0, room.size() - 1), ""},
        {"signs_and_leading_zeros",
         with_cell(with_cell(with_cell(room, 1, 1, "+15"), 1, 2, "0015"), 4, 4, "-0008"), ""},
        {"negative_codes", with_cell(with_cell(room, 2, 2, "-1"), 2, 3, "-32768"), ""},
        // Wrapped numbers come out as the code the game reads.
        {"numbers_that_wrap", with_cell(with_cell(room, 0, 0, "65544"), 2, 5, "70000"), ""},
    };
}

class FormatRoundTrip : public ::testing::TestWithParam<round_trip_case> {};

TEST_P(FormatRoundTrip, SameGridLaidOutAndStable) {
    const round_trip_case &c = GetParam();
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", c.text);

    const outcome checked = format({"--check", path});
    EXPECT_EQ(checked.status, 1) << checked.errors;
    EXPECT_NE(checked.errors.find("is not laid out as 15 lines of 20 numbers"), std::string::npos)
        << checked.errors;
    EXPECT_EQ(dir.read("liczby.txt"), c.text) << "--check changed the file";

    const outcome formatted = format({path});
    EXPECT_EQ(formatted.status, 0) << formatted.errors;
    if (c.says.empty())
        EXPECT_EQ(formatted.errors, "");
    else
        EXPECT_NE(formatted.errors.find(c.says), std::string::npos) << formatted.errors;
    const std::string after = dir.read("liczby.txt");
    EXPECT_TRUE(game_reads(after) == game_reads(c.text)) << after;
    EXPECT_TRUE(laid_out(after)) << after;

    // Its own output is left alone, and passes --check.
    const outcome again = format({path});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.errors, "");
    EXPECT_EQ(dir.read("liczby.txt"), after);
    const outcome checked_after = format({"--check", path});
    EXPECT_EQ(checked_after.status, 0) << checked_after.errors;
    EXPECT_EQ(checked_after.errors, "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, FormatRoundTrip, ::testing::ValuesIn(round_trip_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// What follows the 300th number is the maker's: it stays, byte for byte,
// below the laid-out grid.
struct tail_case {
    const char *name;
    std::string after; // the file's bytes after its 300th number
    std::string kept;  // what follows the laid-out grid
};

void PrintTo(const tail_case &c, std::ostream *out) {
    *out << c.name;
}

std::vector<tail_case> tail_cases() {
    const std::string room = room_file();
    return {
        {"nothing", "", ""},
        {"a_line_break", "\n", ""},
        {"a_second_maze", "\n\n" + room, "\n" + room},
        {"notes", "\n# first level, by Ola\n", "# first level, by Ola\n"},
        {"a_301st_number_on_the_same_line", " 8 8 8\n", " 8 8 8\n"},
        {"crlf_notes", "\r\n# notes\r\n\r\n", "# notes\r\n\r\n"},
        {"cr_only_notes", "\r# notes\r", "# notes\r"},
        {"blanks_ending_the_last_row", " \t \nend", "end"},
        {"blank_lines", "\n\n\n", "\n\n"},
        {"any_bytes", std::string("\n\xFF\xFE\0zz\n", 7), std::string("\xFF\xFE\0zz\n", 6)},
    };
}

class FormatKeepsTheTail : public ::testing::TestWithParam<tail_case> {};

TEST_P(FormatKeepsTheTail, BelowTheGridAndStable) {
    const tail_case &c = GetParam();
    test_files::scratch_dir dir;
    const std::string one_line =
        respaced(room_file(), [](int k) { return std::string(k ? " " : ""); });
    const std::string path = dir.write("liczby.txt", one_line + c.after);

    EXPECT_EQ(format({"--check", path}).status, 1);
    const outcome formatted = format({path});
    EXPECT_EQ(formatted.status, 0) << formatted.errors;
    EXPECT_EQ(formatted.errors, "");
    const std::string after = dir.read("liczby.txt");
    EXPECT_EQ(after, room_file() + c.kept);
    EXPECT_TRUE(game_reads(after) == game_reads(one_line));

    const outcome again = format({path});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(dir.read("liczby.txt"), after) << "formatting twice changed the file";
    EXPECT_EQ(format({"--check", path}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Tails, FormatKeepsTheTail, ::testing::ValuesIn(tail_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Format, LaysOutInColumnsOfTheWidestCode) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", with_cell(room_file(), 14, 19, "-100"));
    ASSERT_EQ(format({path}).status, 0);
    const std::string text = dir.read("liczby.txt");
    EXPECT_EQ(text.substr(0, 20), "   8    8    8    8 ");
    EXPECT_EQ(text.substr(95, 10), "   8\n   8 ");
    EXPECT_EQ(text.substr(text.size() - 10), "   8 -100\n"); // the last cell
}

TEST(Format, WrappedNumbersBecomeTheCodesTheGameReads) {
    test_files::scratch_dir dir;
    const std::string path =
        dir.write("liczby.txt", with_cell(with_cell(room_file(), 0, 0, "65544"), 2, 5, "-70000"));
    ASSERT_EQ(format({path}).status, 0);
    const std::string text = dir.read("liczby.txt");
    EXPECT_EQ(text.substr(0, 10), "    8     ") << text;
    EXPECT_EQ(text.substr(2 * 120, 36), "    8    15    15    15    15 -4464 ") << text;
}

// A file the game does not read as it stands is refused, and not touched.
struct faulty_maze {
    const char *name;
    std::string text;
    const char *says;
};

void PrintTo(const faulty_maze &c, std::ostream *out) {
    *out << c.name;
}

std::vector<faulty_maze> faulty_mazes() {
    const std::string room = room_file();
    return {
        {"byte_order_mark", "\xEF\xBB\xBF" + room, "byte-order mark"},
        {"decimal_point", with_cell(room, 5, 3, "8.0"), "a decimal point"},
        {"comment", "# my maze\n" + room, "a comment"},
        {"lone_sign", with_cell(room, 4, 0, "-"), "a sign with no digits after it"},
        {"too_few_numbers", room.substr(0, room.size() - 60), "the file ends after 280 numbers"},
        {"empty", "", "the file holds no numbers"},
        {"too_large", room + std::string(MAZE_FILE_LIMIT, '\n'), "over 1048576 bytes"},
    };
}

class FormatRefuses : public ::testing::TestWithParam<faulty_maze> {};

TEST_P(FormatRefuses, AFileWithAnErrorAndLeavesItAsItWas) {
    const faulty_maze &c = GetParam();
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", c.text);
    for (const char *check : {"--check", ""}) {
        const outcome o =
            format(*check ? std::vector<std::string>{check, path} : std::vector<std::string>{path});
        EXPECT_EQ(o.status, 1) << check;
        EXPECT_NE(o.errors.find(c.says), std::string::npos) << o.errors;
        EXPECT_NE(o.errors.find("has errors; it is left as it is"), std::string::npos) << o.errors;
        EXPECT_TRUE(dir.read("liczby.txt") == c.text) << "the file was changed";
        EXPECT_EQ(dir.names(), std::vector<std::string>{"liczby.txt"})
            << "a file was left beside it";
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, FormatRefuses, ::testing::ValuesIn(faulty_mazes()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Format, KeepsThePermissions) {
    test_files::scratch_dir dir;
    const std::string path =
        dir.write("liczby.txt", respaced(room_file(), [](int) { return std::string(" "); }));
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ASSERT_EQ(format({path}).status, 0);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(dir.read("liczby.txt"), room_file());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"liczby.txt"})
        << "a temporary file was left beside it";
}

// A rewrite that would surprise the file's owner is refused with the cause,
// and the file stays as it was, byte for byte, its mode and owner too. Some
// cases run the tool as the user nobody, which a test run as root can do.
struct rewrite_refusal {
    const char *name;
    bool as_nobody;
    // Makes the case in the scratch directory around `file`; nobody's ids.
    void (*arrange)(const test_files::scratch_dir &dir, const std::string &file, uid_t nobody,
                    gid_t nogroup);
    std::string says; // a regular expression; {file} and {dir} as they are
};

void PrintTo(const rewrite_refusal &c, std::ostream *out) {
    *out << c.name;
}

void expect_ok(int result) {
    ASSERT_EQ(result, 0) << std::strerror(errno);
}

std::vector<rewrite_refusal> rewrite_refusals() {
    using dir_t = const test_files::scratch_dir &;
    using file_t = const std::string &;
    return {
        {"read_only", false,
         [](dir_t, file_t file, uid_t, gid_t) { expect_ok(::chmod(file.c_str(), 0444)); },
         R"(it is read-only \(mode 0444\): chmod u\+w allows the rewrite)"},
        {"read_only_by_its_owner_alone", false,
         [](dir_t, file_t file, uid_t, gid_t) { expect_ok(::chmod(file.c_str(), 0466)); },
         R"(it is read-only \(mode 0466\))"},
        {"hard_link", false,
         [](dir_t dir, file_t file, uid_t, gid_t) {
             expect_ok(::link(file.c_str(), (dir / "second-name.txt").c_str()));
         },
         R"(it has 2 names \(hard links\), and a rewrite would part them: this name would lead to the new content, and the other name to the old)"},
        {"three_hard_links", false,
         [](dir_t dir, file_t file, uid_t, gid_t) {
             expect_ok(::link(file.c_str(), (dir / "second.txt").c_str()));
             expect_ok(::link(file.c_str(), (dir / "third.txt").c_str()));
         },
         R"(it has 3 names \(hard links\).* and 2 other names to the old)"},
        // A shared, group-writable file in a shared directory: the new file
        // would be nobody's.
        {"another_users_file", true,
         [](dir_t dir, file_t file, uid_t, gid_t) {
             expect_ok(::chmod(dir.path.c_str(), 0777));
             expect_ok(::chmod(file.c_str(), 0666));
         },
         R"(it belongs to root, and a rewrite by you would make the new file yours: ask root to rewrite it)"},
        {"another_group", true,
         [](dir_t dir, file_t file, uid_t nobody, gid_t) {
             expect_ok(::chmod(dir.path.c_str(), 0777));
             expect_ok(::chown(file.c_str(), nobody, 0));
             expect_ok(::chmod(file.c_str(), 0664));
         },
         R"(its group is root, which is not one of yours)"},
        {"read_only_directory", true,
         [](dir_t dir, file_t file, uid_t nobody, gid_t nogroup) {
             expect_ok(::chown(file.c_str(), nobody, nogroup));
             expect_ok(::chown(dir.path.c_str(), nobody, nogroup));
             expect_ok(::chmod(dir.path.c_str(), 0555));
         },
         R"(its directory '\{dir\}' is read-only to you, and a rewrite writes a new file there and renames it over this one: allow writing to the directory)"},
    };
}

class FormatRefusesToRewrite : public ::testing::TestWithParam<rewrite_refusal> {};

TEST_P(FormatRefusesToRewrite, SaysWhyAndLeavesTheFileAsItWas) {
    const rewrite_refusal &c = GetParam();
    if (c.as_nobody && ::geteuid() != 0)
        GTEST_SKIP() << "runs the tool as the user nobody, which only a test run as root can";
    const passwd *nobody = ::getpwnam("nobody");
    if (c.as_nobody && nobody == nullptr)
        GTEST_SKIP() << "this system has no user nobody";
    test_files::scratch_dir dir;
    // Where nobody can reach it: the scratch directory's parent is the test's.
    expect_ok(::chmod(dir.path.c_str(), 0755));
    const std::string text = respaced(room_file(), [](int) { return std::string(" "); });
    const std::string file = dir.write("liczby.txt", text);
    c.arrange(dir, file, nobody ? nobody->pw_uid : 0, nobody ? nobody->pw_gid : 0);
    struct stat before;
    expect_ok(::stat(file.c_str(), &before));
    const std::vector<std::string> names = dir.names();

    maze_tool_test::run_options as;
    // A copy of the tool that nobody can reach: the build tree may lie
    // where others cannot go (a clone under mktemp -d).
    test_files::scratch_dir tool_dir;
    if (c.as_nobody) {
        expect_ok(::chmod(tool_dir.path.c_str(), 0755));
        as.program = tool_dir / "labirynt-maze";
        std::error_code failed;
        ASSERT_TRUE(std::filesystem::copy_file(LABIRYNT_MAZE_TOOL, as.program, failed))
            << failed.message();
        expect_ok(::chmod(as.program.c_str(), 0755));
        as.user = nobody->pw_uid;
        as.group = nobody->pw_gid;
    }
    const maze_tool_test::run_result r = maze_tool_test::run_tool({"format", file}, as);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string says =
        "^labirynt-maze: cannot rewrite '\\{file\\}': " + c.says + ".*; it is left as it is\n$";
    const auto literal = [](const std::string &text) {
        return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    };
    std::string pattern = std::regex_replace(says, std::regex(R"(\\\{file\\\})"), literal(file));
    pattern = std::regex_replace(pattern, std::regex(R"(\\\{dir\\\})"), literal(dir.path.string()));
    EXPECT_TRUE(std::regex_search(r.err, std::regex(pattern)))
        << r.err << "\nexpected: " << pattern;

    expect_ok(::chmod(dir.path.c_str(), 0755)); // to read it back as anyone
    EXPECT_EQ(dir.read("liczby.txt"), text) << "the file was changed";
    EXPECT_EQ(dir.names(), names) << "a file was left beside it";
    struct stat after;
    expect_ok(::stat(file.c_str(), &after));
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

INSTANTIATE_TEST_SUITE_P(Surprises, FormatRefusesToRewrite, ::testing::ValuesIn(rewrite_refusals()),
                         [](const auto &info) { return std::string(info.param.name); });

// A file already laid out needs no rewrite, and none is refused.
TEST(Format, ALaidOutReadOnlyFileIsNoError) {
    test_files::scratch_dir dir;
    const std::string file = dir.write("liczby.txt", room_file());
    expect_ok(::chmod(file.c_str(), 0444));
    EXPECT_EQ(format({file}).status, 0);
    EXPECT_EQ(format({"--check", file}).status, 0);
}

TEST(Format, ThroughALinkRewritesWhatItLeadsTo) {
    test_files::scratch_dir dir;
    fs::create_directory(dir.path / "levels");
    const std::string target = dir.write("levels/first.txt", respaced(room_file(), [](int k) {
                                             return std::string(k % 7 == 0 ? "\n" : "  ");
                                         }));
    const fs::path link = dir.path / "liczby.txt";
    fs::create_symlink("levels/first.txt", link);

    ASSERT_EQ(format({link.string()}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "levels/first.txt");
    EXPECT_EQ(dir.read("levels/first.txt"), room_file());
}

TEST(Format, WhatCannotBeReadOrUsage) {
    test_files::scratch_dir dir;
    dir.write("liczby.txt", room_file());
    const refusal cases[] = {
        {"missing", {"{dir}/missing.txt"}, 2, "No such file or directory"},
        {"directory", {"{dir}"}, 2, "it is a directory; the game reads only a regular file"},
        {"device", {"/dev/null"}, 2, "it is a device"},
        {"no_file", {}, 2, "missing FILE"},
        {"two_files", {"{dir}/liczby.txt", "{dir}/liczby.txt"}, 2, "one FILE at a time"},
        {"unknown_option", {"--bogus", "{dir}/liczby.txt"}, 2, "unrecognized option '--bogus'"},
    };
    for (const refusal &c : cases) {
        SCOPED_TRACE(c.name);
        expect_refusal(c, dir, {"format"});
    }
    EXPECT_EQ(dir.read("liczby.txt"), room_file());
}

} // namespace
