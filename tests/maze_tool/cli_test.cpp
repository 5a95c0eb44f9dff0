// `labirynt-maze check` and the tool's command line, run as a level maker
// runs them: what it prints where, its exit status (0 no errors, 1 errors or
// with --strict warnings, 2 a usage error or a file it cannot read), files it
// refuses at once (never waiting on a named pipe or a device), GNU-style usage
// errors, --help and --version.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "leak_fixtures.h"
#include "maze_fixtures.h"
#include "run_tool.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using maze_test::clean_room;
using maze_test::file_of;
using maze_test::with_cell;
using maze_tool_test::expect_refusal;
using maze_tool_test::refusal;
using maze_tool_test::run_result;
using maze_tool_test::run_tool;
using maze_tool_test::usage;

// The clean room with one number past 16 bits on its border, read as a wall:
// one warning.
std::string one_warning() {
    return with_cell(file_of(clean_room), 0, 3, "65544");
}

TEST(Check, PrintsFindingsLikeACompilerThenTheCount) {
    test_files::scratch_dir dir;
    const std::string text = one_warning();
    const std::string path = dir.write("liczby.txt", text);
    const run_result r = run_tool({"check", path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, path +
                         ":1:11: warning: 65544 lies outside -32768 to 32767: the game keeps its "
                         "low 16 bits and reads it as 8 (a wall) [wraps]\n" +
                         text.substr(0, text.find('\n') + 1) + std::string(10, ' ') +
                         "^~~~~\n"
                         "fix: set tile 3 x 0 to 8\n"
                         "0 errors, 1 warning\n");
}

// --json: one object a line for each finding, the name, the cells and the
// fixes among them, and no count; the exit status as without it.
TEST(Check, JsonOneFindingALine) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", one_warning());
    const run_result r = run_tool({"check", "--json", "--strict", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "{\"file\": \"" + path +
                         "\", \"line\": 1, \"column\": 11, \"severity\": \"warning\", \"name\": "
                         "\"wraps\", \"message\": \"65544 lies outside -32768 to 32767: the game "
                         "keeps its low 16 bits and reads it as 8 (a wall)\", \"cells\": [], "
                         "\"leads_to\": [], \"fixes\": [[[3, 0, 8]]]}\n");
}

// Walls the hero steps into: what each leads to, in JSON; the one that
// leads somewhere a warning, the rest one note, both after other findings.
TEST(Check, JsonSaysWhereEachLeakLeads) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", file_of(leak_test::room_behind_a_corner));
    const run_result r = run_tool({"check", "--json", path});
    EXPECT_EQ(r.status, 0);
    const std::regex leading("\"severity\": \"warning\", \"name\": \"wall-entered\".*"
                             "\"leads_to\": \\[\\[12, 2\\]\\], \"fixes\"");
    const std::regex quiet("\"severity\": \"note\", \"name\": \"wall-entered\".*"
                           "\"cells\": \\[\\[12, 3\\]\\], \"leads_to\": \\[\\], \"fixes\"");
    EXPECT_TRUE(std::regex_search(r.out, leading)) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, quiet)) << r.out;
}

// The plain two-room maze: nothing leads anywhere new, so check says two
// notes and no warning, the first walk's finding naming where it begins
// and what to open.
TEST(Check, TwoRoomsHaveNoLeakThatMatters) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", file_of(leak_test::two_rooms));
    const run_result r = run_tool({"check", "--strict", path});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(":2:17: note: the hero's first walk from the start crosses these walls "
                         "(20 cells from tile 5 x 1)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("open tile 9 x 1, tile 9 x 2, tile 9 x 3 and 1 more"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("reaches nothing through it that it does not reach another way; "
                         "labirynt-maze way shows a way in [wall-entered]"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("0 errors, 0 warnings"), std::string::npos);
}

// A room no way from the start leads to: both premises tell it apart from
// floor no play reaches; --premise start alone calls it unreachable.
TEST(Check, PremisesTellARoomReachedOnlyAfterWalking) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", file_of(maze_test::closed_room));
    const struct {
        std::vector<std::string> options;
        const char *name;
    } cases[] = {{{}, "[reachable-after-walking]"},
                 {{"--premise", "start"}, "[unreachable-floor]"},
                 {{"--premise=anywhere"}, nullptr}};
    for (const auto &c : cases) {
        std::vector<std::string> args{"check", "--strict"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(path);
        const run_result r = run_tool(args);
        SCOPED_TRACE(r.out);
        EXPECT_EQ(r.status, c.name != nullptr ? 1 : 0);
        if (c.name != nullptr) {
            EXPECT_NE(r.out.find(":6:16: warning: "), std::string::npos);
        }
        EXPECT_EQ(r.out.find("[reachable-after-walking]") != std::string::npos,
                  c.name != nullptr && std::string(c.name) == "[reachable-after-walking]");
        EXPECT_EQ(r.out.find("[unreachable-floor]") != std::string::npos,
                  c.name != nullptr && std::string(c.name) == "[unreachable-floor]");
    }
}

// `way` answers for both premises, or says there is none: exit status 0
// when some way exists, 1 when none does.
TEST(Way, ShortestWayOrNone) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", file_of(maze_test::closed_room));
    const run_result up = run_tool({"way", path, "10", "2"});
    EXPECT_EQ(up.status, 0) << up.err;
    EXPECT_EQ(up.out.find("from the start: hold L before any other key: the maze loads with the "
                          "hero in tile 10 x 3, hold W for 1 tile; the hero is then in tile 10 x "
                          "2 ("),
              0u)
        << up.out;
    const run_result room = run_tool({"way", path, "5", "5"});
    EXPECT_EQ(room.status, 0) << room.err;
    EXPECT_EQ(room.out.find("from the start: no way into tile 5 x 5\nafter a walk before the load: "
                            "in the built-in room, "),
              0u)
        << room.out;
    const run_result none = run_tool({"way", "--premise", "start", path, "5", "5"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "from the start: no way into tile 5 x 5\n");
}

struct status_case {
    const char *name;
    std::vector<std::string> files; // maze texts, written as maze1.txt, maze2.txt, ...
    std::vector<std::string> options;
    int status;
    const char *summary; // the last line on standard output
};

void PrintTo(const status_case &c, std::ostream *out) {
    *out << c.name;
}

std::vector<status_case> status_cases() {
    const std::string room = file_of(clean_room);
    // 299 numbers: the game reads the last cell from the maze before.
    const std::string short_one = room.substr(0, room.size() - 3) + "\n";
    const std::string too_large = room + std::string(MAZE_FILE_LIMIT, ' ');
    return {
        {"clean", {room}, {}, 0, "0 errors, 0 warnings"},
        {"warning", {one_warning()}, {}, 0, "0 errors, 1 warning"},
        {"warning_strict", {one_warning()}, {"--strict"}, 1, "0 errors, 1 warning"},
        {"error", {short_one}, {}, 1, "1 error, 0 warnings"},
        // A note is neither: it fails nothing, not even with --strict.
        {"note_strict", {file_of(maze_test::corner_cut)}, {"--strict"}, 0, "0 errors, 0 warnings"},
        // Over 1 MiB the game does not read the file: an error, not a
        // file that cannot be read.
        {"too_large", {too_large}, {}, 1, "1 error, 0 warnings"},
        // One count for all the files.
        {"two_files", {room, one_warning()}, {}, 0, "0 errors, 1 warning"},
        {"two_files_strict", {one_warning(), room}, {"--strict"}, 1, "0 errors, 1 warning"},
    };
}

class CheckStatus : public ::testing::TestWithParam<status_case> {};

TEST_P(CheckStatus, ZeroOneOrTwo) {
    const status_case &c = GetParam();
    test_files::scratch_dir dir;
    std::vector<std::string> args{"check"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    for (std::size_t i = 0; i < c.files.size(); i++)
        args.push_back(dir.write("maze" + std::to_string(i + 1) + ".txt", c.files[i]));
    const run_result r = run_tool(args);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_GE(r.out.size(), 1u);
    const std::size_t last = r.out.rfind('\n', r.out.size() - 2);
    EXPECT_EQ(r.out.substr(last == std::string::npos ? 0 : last + 1),
              c.summary + std::string("\n"));
}

INSTANTIATE_TEST_SUITE_P(Mazes, CheckStatus, ::testing::ValuesIn(status_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// What is not a regular file is refused at once, named with the reason, by
// every command that reads a maze: exit status 2. In the scratch directory,
// "folder" is a directory, "pipe" a named pipe that nobody writes to (opening
// it to read would wait forever), "zero" a link to an endless device.
std::string cannot_read(const std::string &path, const std::string &reason) {
    return "^labirynt-maze: cannot read '" + path + "': " + reason + "\n$";
}

const std::string not_regular = "; the game reads only a regular file";

const refusal refused_files[] = {
    {"missing",
     {"{dir}/nothing.txt"},
     2,
     cannot_read("{dir}/nothing\\.txt", "No such file or directory")},
    {"in_a_missing_directory",
     {"{dir}/nowhere/liczby.txt"},
     2,
     cannot_read("{dir}/nowhere/liczby\\.txt", "No such file or directory")},
    {"directory",
     {"{dir}/folder"},
     2,
     cannot_read("{dir}/folder", "it is a directory" + not_regular)},
    {"named_pipe",
     {"{dir}/pipe"},
     2,
     cannot_read("{dir}/pipe", "it is a named pipe" + not_regular)},
    {"device", {"/dev/null"}, 2, cannot_read("/dev/null", "it is a device" + not_regular)},
    {"link_to_an_endless_device",
     {"{dir}/zero"},
     2,
     cannot_read("{dir}/zero", "it is a device" + not_regular)},
};

class Refuses : public ::testing::TestWithParam<refusal> {};

TEST_P(Refuses, AtOnceWithTheReason) {
    for (const std::vector<std::string> &command : {std::vector<std::string>{"check"},
                                                    {"check", "--strict"},
                                                    {"format"},
                                                    {"format", "--check"}}) {
        test_files::scratch_dir dir;
        fs::create_directory(dir.path / "folder");
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", dir.path / "zero");
        SCOPED_TRACE(command[0] + (command.size() > 1 ? " " + command[1] : ""));
        expect_refusal(GetParam(), dir, command, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Refuses, ::testing::ValuesIn(refused_files),
                         [](const auto &info) { return std::string(info.param.name); });

// The other files are still checked, and counted; the status is 2.
TEST(Check, FileThatCannotBeReadAmongOthers) {
    test_files::scratch_dir dir;
    const std::string good = dir.write("good.txt", one_warning());
    const std::string missing = dir / "missing.txt";
    const run_result r = run_tool({"check", missing, good});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "labirynt-maze: cannot read '" + missing + "': No such file or directory\n");
    EXPECT_EQ(r.out.find(good + ":1:11: warning: 65544"), 0u) << r.out;
    EXPECT_NE(r.out.find("\n0 errors, 1 warning\n"), std::string::npos) << r.out;
}

// A tile set that will not load: named with --tiles, the tool cannot judge
// the codes (status 2); beside the maze, the game will not start there, which
// is an error in the maze's directory (status 1).
TEST(Check, TileSetThatWillNotLoad) {
    test_files::scratch_dir dir;
    const std::string maze = dir.write("liczby.txt", file_of(clean_room));
    const std::string broken = dir.write("broken.bmp", "BM and nothing else");
    const std::string pipe = dir / "pipe.bmp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string missing = dir / "missing.bmp";
    for (const std::string &tiles : {missing, broken, pipe}) {
        const run_result r = run_tool({"check", "--tiles", tiles, maze}, 20);
        EXPECT_EQ(r.status, 2) << tiles;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.find("labirynt-maze: cannot load the tile set '" + tiles + "': "), 0u)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }

    fs::copy_file(broken, dir.path / "mapa.bmp");
    const run_result beside = run_tool({"check", maze});
    EXPECT_EQ(beside.status, 1);
    EXPECT_EQ(beside.err, "");
    EXPECT_EQ(beside.out.find(maze + ": error: " + dir.path.string() + "/mapa.bmp will not load ("),
              0u)
        << beside.out;
    EXPECT_NE(beside.out.find("\n1 error, 0 warnings\n"), std::string::npos) << beside.out;
}

// Usage errors, the GNU way: the command and what is wrong on one line, the
// pointer to --help on the next, nothing on standard output, status 2.
TEST(Usage, ErrorsPointAtHelp) {
    test_files::scratch_dir dir;
    dir.write("liczby.txt", file_of(clean_room));
    const std::string maze = "{dir}/liczby.txt";
    const refusal cases[] = {
        {"no_command",
         {},
         2,
         "^labirynt-maze: missing command \\(check, way, render, palette, format or fix\\)" +
             usage},
        {"unknown_command", {"frob"}, 2, "^labirynt-maze: unknown command 'frob'" + usage},
        {"unknown_option", {"--frob"}, 2, "^labirynt-maze: unrecognized option '--frob'" + usage},
        {"check_no_file", {"check"}, 2, "^labirynt-maze check: missing FILE" + usage},
        {"check_strict_no_file",
         {"check", "--strict"},
         2,
         "^labirynt-maze check: missing FILE" + usage},
        {"check_unknown_option",
         {"check", "--bogus", maze},
         2,
         "^labirynt-maze check: unrecognized option '--bogus'" + usage},
        {"check_unknown_short_option",
         {"check", maze, "-x"},
         2,
         "^labirynt-maze check: unrecognized option '-x'" + usage},
        {"check_tiles_without_its_argument",
         {"check", maze, "--tiles"},
         2,
         "^labirynt-maze check: option '--tiles' requires an argument" + usage},
        {"check_strict_with_an_argument",
         {"check", "--strict=yes", maze},
         2,
         "^labirynt-maze check: option '--strict' doesn't allow an argument" + usage},
        {"check_unknown_premise",
         {"check", "--premise=later", maze},
         2,
         "^labirynt-maze check: invalid premise 'later': give start or anywhere" + usage},
        {"way_no_tile", {"way", maze}, 2, "^labirynt-maze way: give FILE COLUMN ROW" + usage},
        {"way_column_off_the_grid",
         {"way", maze, "20", "3"},
         2,
         "^labirynt-maze way: invalid column '20': give 0 to 19" + usage},
        {"way_row_not_a_number",
         {"way", maze, "3", "x"},
         2,
         "^labirynt-maze way: invalid row 'x': give 0 to 14" + usage},
        {"format_no_file", {"format"}, 2, "^labirynt-maze format: missing FILE" + usage},
        {"format_two_files",
         {"format", maze, maze},
         2,
         "^labirynt-maze format: one FILE at a time" + usage},
        {"format_check_with_an_argument",
         {"format", "--check=no", maze},
         2,
         "^labirynt-maze format: option '--check' doesn't allow an argument" + usage},
        {"format_strict",
         {"format", "--strict", maze},
         2,
         "^labirynt-maze format: unrecognized option '--strict'" + usage},
    };
    for (const refusal &c : cases) {
        SCOPED_TRACE(c.name);
        expect_refusal(c, dir, {}, 20);
    }
    EXPECT_EQ(dir.read("liczby.txt"), file_of(clean_room));
}

// The commands the tool names when none is given: "missing command (a, b
// or c)".
std::vector<std::string> commands_named_when_missing() {
    const run_result r = run_tool({}, 20);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    std::smatch list;
    if (!std::regex_search(r.err, list, std::regex("missing command \\(([^)]*)\\)"))) {
        ADD_FAILURE() << r.err;
        return {};
    }
    std::vector<std::string> names;
    const std::string words = list[1].str();
    const std::regex word("[a-z]+");
    for (std::sregex_iterator w(words.begin(), words.end(), word), end; w != end; ++w)
        if (w->str() != "or")
            names.push_back(w->str());
    return names;
}

// The first group of each match of `line` in `section`.
std::vector<std::string> words_of(const std::string &section, const std::regex &line) {
    std::vector<std::string> words;
    for (std::sregex_iterator m(section.begin(), section.end(), line), end; m != end; ++m)
        words.push_back((*m)[1].str());
    return words;
}

// The lines under a heading of the help, up to the next blank line.
std::string section_of(const std::string &help, const std::string &title) {
    const std::size_t start = help.find("\n" + title + "\n");
    if (start == std::string::npos)
        return "";
    const std::size_t body = start + title.size() + 2;
    const std::size_t next = help.find("\n\n", body);
    return help.substr(body, next == std::string::npos ? std::string::npos : next - body);
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Every command the tool runs is in the help's synopsis and described, and
// each of them, given --help, prints that help and nothing else.
TEST(Usage, HelpNamesEveryCommandAndEachCommandGivesIt) {
    const std::vector<std::string> commands = commands_named_when_missing();
    ASSERT_FALSE(commands.empty());

    const run_result help = run_tool({"--help"}, 20);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    const std::vector<std::string> synopsis =
        words_of(section_of(help.out, "SYNOPSIS"), std::regex("\n? *labirynt-maze ([a-z]+) "));
    const std::vector<std::string> described =
        words_of(section_of(help.out, "COMMANDS"), std::regex("(?:^|\n)    ([a-z]+) "));
    EXPECT_EQ(sorted(synopsis), sorted(commands)) << help.out;
    EXPECT_EQ(sorted(described), sorted(commands)) << help.out;

    std::vector<std::vector<std::string>> asking = {{"-h"}, {"check", "--help", "/nonexistent"}};
    for (const std::string &c : commands)
        asking.push_back({c, "--help"});
    for (const std::vector<std::string> &args : asking) {
        const run_result r = run_tool(args, 20);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, help.out);
    }
}

// The version the build gives the game and its tools, alone on a line.
TEST(Usage, VersionIsTheBuildsOnStandardOutput) {
    const run_result version = run_tool({"--version"}, 20);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, std::string("labirynt-maze ") + LABIRYNT_VERSION + "\n");
}

} // namespace
