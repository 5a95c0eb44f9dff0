// New, Open and Save As: the path line's editing, completion and recent
// files; the text a Save As writes; the claim and the recovery following the
// document to its new file, and an untitled maze's work kept in the
// player's directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "editor/document_switch.h"
#include "editor/file_chooser.h"
#include "editor/recent_files.h"
#include "editor_commands_script.h"
#include "level/maze_layout.h"
#include "recovery_support.h"
#include "scratch_dir.h"

namespace {

using command_script::session;

bool there(const std::string &path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string with_dir(const std::string &text, const test_files::scratch_dir &dir) {
    std::string out;
    for (const char c : text)
        out += c == '@' ? dir.path.string() + "/" : std::string(1, c);
    return out;
}

struct completion_case {
    const char *name;
    const char *typed; // "@": the fixture's directory and a slash
    const char *line;  // after Tab
    const char *matches;
    const char *complaint;
};

const completion_case completion_cases[] = {
    {"SeveralToWhereTheyPart", "@ma", "@maze-", "maze-one.txt maze-two.txt", ""},
    {"OneFileWhole", "@so", "@solo.txt", "", ""},
    {"OneDirectoryWithItsSlash", "@lev", "@levels/", "", ""},
    {"InsideADirectory", "@levels/d", "@levels/deep.txt", "", ""},
    {"HiddenOnlyWhenAskedFor", "@.h", "@.hidden.txt", "", ""},
    {"EverythingListed", "@", "@", "levels maze-one.txt maze-two.txt solo.txt", ""},
    {"NothingStartsSo", "@x", "@x", "", "no name here starts with 'x'"},
};

class Completion : public ::testing::TestWithParam<completion_case> {};

TEST_P(Completion, CompletesAsFarAsTheNamesAgree) {
    const completion_case &c = GetParam();
    test_files::scratch_dir dir;
    for (const char *name : {"maze-one.txt", "maze-two.txt", "solo.txt", ".hidden.txt"})
        dir.write(name, "1\n");
    ASSERT_EQ(::mkdir((dir / "levels").c_str(), 0755), 0);
    dir.write("levels/deep.txt", "1\n");

    file_chooser chooser;
    start_choosing(chooser, file_chooser::purpose::open, "");
    for (const char ch : with_dir(c.typed, dir))
        type_character(chooser, ch);
    complete_line(chooser);
    EXPECT_EQ(chooser.line, with_dir(c.line, dir));
    std::string matches;
    for (const std::string &m : chooser.matches)
        matches += (matches.empty() ? "" : " ") + m;
    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(chooser.complaint, c.complaint);
}

INSTANTIATE_TEST_SUITE_P(EditorFiles, Completion, ::testing::ValuesIn(completion_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EditorFiles, PathLineTakesPrintableCharactersAsUtf8) {
    file_chooser c;
    start_choosing(c, file_chooser::purpose::save_as, "a");
    for (const int ch : {int{'b'}, int{'\t'}, 27, 127, 0x9b, 0xd800, int{' '}, 0xe9, 0x3b1})
        type_character(c, ch);
    EXPECT_EQ(c.line, "ab \u00e9\u03b1");
    erase_character(c);
    erase_character(c);
    EXPECT_EQ(c.line, "ab ");
    clear_line(c);
    erase_character(c);
    EXPECT_EQ(c.line, "");
}

TEST(EditorFiles, RecentFilesNewestFirstThenBackToTheTypedLine) {
    file_chooser c;
    for (const char *path : {"a.txt", "b.txt", "c.txt", "b.txt"})
        remember_file(c, path);
    ASSERT_EQ(c.recent, (std::vector<std::string>{"b.txt", "c.txt", "a.txt"}));
    start_choosing(c, file_chooser::purpose::open, "");
    type_character(c, 'x');
    std::vector<std::string> seen;
    for (const int by : {-1, -1, -1, -1, 1, 1, 1, 1}) {
        step_recent(c, by);
        seen.push_back(c.line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b.txt", "c.txt", "a.txt", "a.txt", "c.txt", "b.txt",
                                              "x", "x"}));
    for (int i = 0; i < 20; i++)
        remember_file(c, "f" + std::to_string(i));
    EXPECT_EQ(c.recent.size(), RECENT_FILES);
    EXPECT_EQ(c.recent.front(), "f19");
}

TEST(EditorFiles, RecentFilesAreKeptForTheNextRun) {
    test_files::state_home state;
    file_chooser first;
    for (const char *path : {"/levels/a.txt", "/levels/b.txt", "/levels/new\nline.txt"})
        note_recent_file(first, path);
    file_chooser next;
    load_recent_files(next);
    EXPECT_EQ(next.recent, (std::vector<std::string>{"/levels/b.txt", "/levels/a.txt"}));
}

TEST(EditorFiles, AnEditorThatOpensNothingByNameMakesNoStateDirectory) {
    session s;
    s.run("file room; open; click 2,2; ctrl+S; ctrl+Q");
    EXPECT_FALSE(there(s.state.labirynt()));
    s.dir.write("other.txt", command_script::texts().at("room"));
    s.run("ctrl+O; type @other.txt; key ENTER");
    EXPECT_EQ(test_files::read_file(s.state.labirynt() + "/recent-mazes"),
              s.dir / "other.txt\n" + s.dir / "liczby.txt\n");
}

// The one-line room with one tile changed and a note after its 300th number.
std::string room_with_note() {
    return command_script::room_with(1, 1, 3, true) + "notes the maker keeps\n";
}

TEST(EditorFiles, SaveAsWritesTheLaidOutGridAndTheFilesOwnNote) {
    test_files::state_home state;
    test_files::scratch_dir dir;
    const std::string original = dir.write("liczby.txt", room_with_note());
    auto doc = std::make_unique<document>();
    std::string message;
    ASSERT_EQ(open_document(original, *doc, message), open_outcome::opened);
    paint(*doc, 2, 2, WALL_TILE);
    ASSERT_EQ(save_document_as(*doc, dir / "other.txt", message), save_outcome::saved) << message;

    EXPECT_EQ(dir.read("other.txt"), maze_layout(doc->grid) + "notes the maker keeps\n");
    EXPECT_EQ(dir.read("liczby.txt"), room_with_note());
    EXPECT_EQ(doc->path, dir / "other.txt");
    EXPECT_FALSE(modified(*doc));
    EXPECT_FALSE(changed_on_disk(*doc));
}

TEST(EditorFiles, SaveAsRefusedLeavesTheDocumentAsItWas) {
    test_files::state_home state;
    test_files::scratch_dir dir;
    const std::string original = dir.write("liczby.txt", room_with_note());
    const std::string locked = dir.write("locked.txt", "1\n");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    auto doc = std::make_unique<document>();
    std::string message;
    ASSERT_EQ(open_document(original, *doc, message), open_outcome::opened);
    paint(*doc, 2, 2, WALL_TILE);
    EXPECT_EQ(save_document_as(*doc, locked, message), save_outcome::failed);
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    EXPECT_EQ(doc->path, original);
    EXPECT_TRUE(modified(*doc));
    EXPECT_EQ(dir.read("locked.txt"), "1\n");
}

TEST(EditorFiles, SaveAsTakesTheClaimAndTheRecoveryToTheNewFile) {
    session s;
    s.run("file room; open; click 2,2; wait 1100");
    ASSERT_TRUE(there(s.dir / ".liczby.txt.lock"));
    ASSERT_TRUE(there(s.dir / ".liczby.txt.recover"));

    s.run("ctrl+shift+S; ctrl+U; type @other.txt; key ENTER");
    ASSERT_EQ(s.e.question.asking, question::none) << s.e.question.chooser.complaint;
    EXPECT_EQ(s.dir.read("other.txt"), command_script::room_with(2, 2, WALL_TILE, false));
    EXPECT_EQ(s.dir.read("liczby.txt"), command_script::texts().at("room"));
    EXPECT_FALSE(there(s.dir / ".liczby.txt.lock"));
    EXPECT_FALSE(there(s.dir / ".liczby.txt.recover"));
    EXPECT_TRUE(there(s.dir / ".other.txt.lock"));
    EXPECT_EQ(window_title(s.e.doc), "labirynt-edit: other.txt");

    // Unsaved work from here on is kept beside the new file.
    s.run("click 3,3; wait 1100");
    EXPECT_TRUE(there(s.dir / ".other.txt.recover"));
    EXPECT_FALSE(there(s.dir / ".liczby.txt.recover"));
    s.run("ctrl+S");
    EXPECT_FALSE(there(s.dir / ".other.txt.recover"));
}

TEST(EditorFiles, OpenLetsTheOldFileGoAndOffersTheWorkLeftOnTheNewOne) {
    session s;
    s.dir.write("other.txt", command_script::texts().at("room"));
    {
        // An editor that crashed on other.txt with tile 4,4 painted.
        auto crashed = std::make_unique<document>();
        std::string message;
        ASSERT_EQ(open_document(s.dir / "other.txt", *crashed, message), open_outcome::opened);
        paint(*crashed, 4, 4, WALL_TILE);
        ASSERT_TRUE(write_recovery(*crashed, message)) << message;
        test_files::as_crashed(crashed->recovery_file);
    }
    s.run("file room; open; click 2,2; wait 1100; ctrl+O; key D");
    EXPECT_TRUE(there(s.dir / ".liczby.txt.recover")) << "let go before a file replaced it";
    s.run("type @other.txt; key ENTER");
    ASSERT_EQ(s.e.question.asking, question::restore_recovery);
    EXPECT_FALSE(there(s.dir / ".liczby.txt.lock"));
    EXPECT_FALSE(there(s.dir / ".liczby.txt.recover"));
    EXPECT_TRUE(there(s.dir / ".other.txt.lock"));
    EXPECT_EQ(document_name(s.e.doc), "other.txt");
    s.run("key R");
    EXPECT_EQ(s.grid(), "4,4=8");
    EXPECT_EQ(s.e.question.chooser.recent.front(), s.dir / "other.txt");
}

TEST(EditorFiles, AMissingOrUnreadableFileIsNotOpened) {
    session s;
    ASSERT_EQ(::mkdir((s.dir / "levels").c_str(), 0755), 0);
    s.run("file room; open; ctrl+O; type @levels; key ENTER");
    EXPECT_EQ(s.e.question.asking, question::choose_file);
    EXPECT_NE(s.e.question.chooser.complaint.find("directory"), std::string::npos)
        << s.e.question.chooser.complaint;
    s.run("ctrl+U; type @none.txt; key ENTER");
    EXPECT_NE(s.e.question.chooser.complaint.find("does not exist"), std::string::npos);
    s.run("key ESC");
    EXPECT_EQ(document_name(s.e.doc), "liczby.txt");
    EXPECT_TRUE(there(s.dir / ".liczby.txt.lock"));
}

TEST(EditorFiles, ANewMazeIsUntitledAndKeepsItsWorkInThePlayersDirectory) {
    session s;
    s.run("file room; open; click 2,2; ctrl+S; ctrl+N");
    EXPECT_EQ(document_name(s.e.doc), "untitled");
    EXPECT_EQ(window_title(s.e.doc), "labirynt-edit: untitled");
    EXPECT_EQ(s.grid(), "");
    EXPECT_FALSE(modified(s.e.doc));
    EXPECT_FALSE(there(s.dir / ".liczby.txt.lock"));

    s.run("click 3,3; wait 1100; signal 15");
    EXPECT_EQ(s.e.orders.exit_status, 143);
    const std::string kept = s.state.labirynt() + "/untitled.recover";
    ASSERT_TRUE(there(kept));
    EXPECT_EQ(s.dir.names(), (std::vector<std::string>{"liczby.txt"}))
        << "nothing is written beside a file the untitled maze is not";

    // The next editor finds it, once this one has ended.
    test_files::as_crashed(kept);
    auto untitled = std::make_unique<document>();
    start_untitled(*untitled);
    const std::vector<found_recovery> found = find_recoveries(*untitled);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].grid[3][3], WALL_TILE);
}

// The untitled maze's work found at the start stays until it is answered
// for: restored and saved, or discarded.
TEST(EditorFiles, UntitledWorkFoundStaysUntilAnsweredFor) {
    const struct {
        const char *answer;
        bool kept;
    } answers[] = {{"key ESC", true},  {"close", true},
                   {"signal 1", true}, {"key D", false},
                   {"key R", true},    {"key R; ctrl+S; type @named.txt; key ENTER", false}};
    for (const auto &a : answers) {
        SCOPED_TRACE(a.answer);
        session s;
        s.run("file room; crashed-untitled 2,2; open");
        ASSERT_EQ(s.e.question.asking, question::restore_untitled);
        const std::string found = s.e.question.recovered.path;
        s.run(a.answer);
        EXPECT_EQ(there(found), a.kept);
    }
}

TEST(EditorFiles, UntitledWorkRestoredIsAnUntitledMaze) {
    session s;
    s.run("file room; crashed-untitled 2,2; open; key R");
    EXPECT_EQ(document_name(s.e.doc), "untitled");
    EXPECT_TRUE(modified(s.e.doc));
    EXPECT_FALSE(there(s.dir / ".liczby.txt.lock"));
    s.run("ctrl+Z");
    EXPECT_EQ(s.grid(), "");
}

TEST(EditorFiles, CtrlSOnAnUntitledMazeAsksForAName) {
    session s;
    s.run("file room; open; ctrl+N; click 3,3; ctrl+S");
    ASSERT_EQ(s.e.question.asking, question::choose_file);
    EXPECT_EQ(s.e.question.chooser.line, "");
    s.run("type @fresh.txt; key ENTER");
    EXPECT_EQ(s.dir.read("fresh.txt"), command_script::room_with(3, 3, WALL_TILE, false));
    EXPECT_EQ(document_name(s.e.doc), "fresh.txt");
    EXPECT_TRUE(there(s.dir / ".fresh.txt.lock"));
    EXPECT_FALSE(modified(s.e.doc));
}

} // namespace
