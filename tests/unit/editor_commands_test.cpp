// The editor's commands as scripts of events: a drag that a question, a
// save or the play-test cuts short; the recovery file's clock, count and
// following of the document; what the analysis is asked for; the findings
// list's scroll.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "editor/layout.h"
#include "editor/recovery_keeping.h"
#include "editor/recovery_words.h"
#include "editor/recovery_writer.h"
#include "editor_commands_script.h"
#include "recovery_support.h"

namespace {

using command_script::session;

using drag_case = command_script::painted_case;

// The button's release goes to the question, not to the map: the stroke
// ends when the question comes, and nothing paints until a new press.
const drag_case drag_cases[] = {
    {"StrokeEndsAtTheQuitQuestion",
     "press 1,1; move 3,1; ctrl+Q; release 3,1; move 3,5; key ESC; move 6,5", "1,1=8 2,1=8 3,1=8",
     ""},
    {"StrokeEndsAtTheCloseButton",
     "press 1,1; move 3,1; close; release 3,1; move 3,5; key ESC; move 6,5", "1,1=8 2,1=8 3,1=8",
     ""},
    {"RectangleEndsAtTheQuitQuestion",
     "click 6,6; shift-press 1,1; move 3,2; ctrl+Q; release 3,2; move 5,5; key ESC; move 6,6",
     "1,1=8 2,1=8 3,1=8 1,2=8 2,2=8 3,2=8 6,6=8", "6,6=8"},
    {"ButtonHeldThroughAQuestionPaintsNothing", "press 1,1; ctrl+Q; key ESC; move 4,1; move 4,4",
     "1,1=8", ""},
    {"SaveInAStrokeKeepsItOneStep", "press 1,1; move 3,1; ctrl+S; move 5,1; release 5,1",
     "1,1=8 2,1=8 3,1=8", ""},
    {"PlayTestEndsTheStroke", "press 1,1; move 2,1; key P; key ESC; move 4,1; release 4,1",
     "1,1=8 2,1=8", ""},
    {"StrokeWithoutQuestionIsOneStep", "press 1,1; move 3,1; release 3,1; click 5,5",
     "1,1=8 2,1=8 3,1=8 5,5=8", "1,1=8 2,1=8 3,1=8"},
};

class DragCase : public ::testing::TestWithParam<drag_case> {};

TEST_P(DragCase, PaintsOnlyWhatWasDrawn) {
    command_script::check_painted(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EditorDrag, DragCase, ::testing::ValuesIn(drag_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The tile of click n, each a different one, across the room's floor.
std::string nth_tile(int n) {
    return std::to_string(1 + n % 18) + "," + std::to_string(1 + n / 18);
}

// The grid with clicks 0 to n-1 painted a wall.
std::string clicked(int n) {
    std::string out;
    for (int row = 1; row < MAP_ROWS; row++)
        for (int i = 0; i < n; i++)
            if (1 + i / 18 == row)
                out += (out.empty() ? "" : " ") + nth_tile(i) + "=8";
    return out;
}

TEST(EditorRecovery, KeepsUpWithAMakerWhoNeverPauses) {
    // A click every 0.4 s for ten seconds: at every moment the recovery
    // holds every click older than two seconds.
    session s;
    s.run("file room; open");
    for (int n = 0; n < 25; n++) {
        s.run("click " + nth_tile(n) + "; wait 400");
        const int older = n + 1 - 2000 / 400; // clicks made two seconds ago or before
        if (older <= 0)
            continue;
        const std::string held = s.recovery();
        for (int i = 0; i < older; i++)
            EXPECT_NE(held.find(nth_tile(i) + "=8"), std::string::npos)
                << "click " << i << " missing after " << (n + 1) * 400 << " ms";
    }
}

TEST(EditorRecovery, WrittenAtOnceAfterManyChanges) {
    session s;
    s.run("file room; open");
    for (int n = 0; n < RECOVERY_CHANGES; n++)
        s.run("click " + nth_tile(n));
    s.run("wait 0");
    EXPECT_EQ(s.recovery(), clicked(RECOVERY_CHANGES));
}

struct follow_case {
    const char *name;
    const char *script;
    const char *recovery; // "none": no file
};

// The recovery goes as soon as the grid matches the file again.
const follow_case follow_cases[] = {
    {"UndoToTheSavedGridRemovesIt", "click 2,2; wait 1100; ctrl+Z", "none"},
    {"RedoToTheSavedGridRemovesIt", "click 2,2; ctrl+S; ctrl+Z; wait 1100; ctrl+Y", "none"},
    {"UndoPastTheSaveKeepsItComing", "click 2,2; ctrl+S; ctrl+Z; wait 1100", ""},
    {"SaveRemovesIt", "click 2,2; wait 1100; ctrl+S", "none"},
    {"CleanQuitLeavesNone", "click 2,2; wait 1100; ctrl+Z; ctrl+Q", "none"},
    {"DiscardLeavesNone", "click 2,2; wait 1100; ctrl+Q; key D", "none"},
    {"ChangeOfMindIsWrittenToo", "click 2,2; wait 1100; click 3,3; wait 1100", "2,2=8 3,3=8"},
};

class FollowCase : public ::testing::TestWithParam<follow_case> {};

TEST_P(FollowCase, RecoveryFollowsTheDocument) {
    const follow_case &c = GetParam();
    session s;
    s.run("file room; open");
    s.run(c.script);
    EXPECT_EQ(s.recovery(), c.recovery);
}

INSTANTIATE_TEST_SUITE_P(EditorRecovery, FollowCase, ::testing::ValuesIn(follow_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EditorAnalysisAsked, OnlyWhenTheGridChanged) {
    session s;
    s.run("file room; open");
    const int before = s.analyses;
    const std::uint64_t generation = s.e.analysis.generation;
    s.run("click 0,0; press 0,1; move 0,3; release 0,3"); // walls painted walls
    EXPECT_EQ(s.analyses, before);
    EXPECT_EQ(s.e.analysis.generation, generation);
    s.run("click 2,2");
    EXPECT_EQ(s.analyses, before + 1);
    s.run("ctrl+Z");
    EXPECT_EQ(s.analyses, before + 2);
}

grid_analysis with_findings(int count) {
    grid_analysis a;
    for (int i = 0; i < count; i++)
        a.findings.push_back({finding_level::warning, "finding " + std::to_string(i), {}, ""});
    return a;
}

TEST(EditorFindingsList, ScrollFollowsAShorterList) {
    session s;
    s.run("file room; open");
    take_analysis_result(s.e, with_findings(FINDINGS_LINES * 3), s.e.analysis.generation);
    for (int i = 0; i < FINDINGS_LINES * 3; i++)
        s.run("key N");
    ASSERT_GT(s.e.view.findings_scroll, 0);
    s.run("click 2,2");
    take_analysis_result(s.e, with_findings(2), s.e.analysis.generation);
    EXPECT_EQ(s.e.view.findings_scroll, 0);
    EXPECT_EQ(s.e.view.highlighted, -1);
    take_analysis_result(s.e, with_findings(FINDINGS_LINES + 4), s.e.analysis.generation);
    EXPECT_LE(s.e.view.findings_scroll, 4);
}

TEST(EditorFindingsList, ResultForAnOlderGridIsDropped) {
    session s;
    s.run("file room; open");
    const std::uint64_t old = s.e.analysis.generation;
    s.run("click 2,2");
    take_analysis_result(s.e, with_findings(3), old);
    EXPECT_NE(s.e.analysis.shown_generation, s.e.analysis.generation);
    EXPECT_TRUE(listed_findings(s.e).empty());
}

// The writer's thread: the last request given is what the disk shows once
// it stops, and a write that fails is reported.
TEST(EditorRecoveryWriter, LastRequestWinsAndFailuresAreTold) {
    session s;
    s.run("file room; open; click 2,2");
    recovery_writer w;
    start_recovery_writer(w);
    ask_to_write_recovery(w, s.e.doc);
    ask_to_remove_recovery(w, s.e.doc);
    s.run("click 3,3");
    ask_to_write_recovery(w, s.e.doc);
    stop_recovery_writer(w);
    EXPECT_EQ(s.recovery(), "2,2=8 3,3=8");
    std::string why;
    bool error = false;
    EXPECT_FALSE(take_recovery_news(w, why, error));

    // Neither the maze's directory nor the player's state directory takes it.
    test_files::state_home state;
    std::ofstream(state.labirynt()) << "a file where the directory would be";
    recovery_writer broken;
    start_recovery_writer(broken);
    s.e.doc.path = s.dir / "gone/liczby.txt";
    ask_to_write_recovery(broken, s.e.doc);
    stop_recovery_writer(broken);
    EXPECT_TRUE(take_recovery_news(broken, why, error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(why.empty());
}

// The writer's thread writes what the window's document knows: the maze's
// absolute path and the file the work began from, so that the next start
// finds the work; and it removes what it wrote.
TEST(EditorRecoveryWriter, WritesTheDocumentsRecordAndRemovesIt) {
    session s;
    s.run("file room; open; click 2,2");
    recovery_writer w;
    start_recovery_writer(w);
    ask_to_write_recovery(w, s.e.doc);
    // The write done (some milliseconds), the removal follows it.
    for (int i = 0; i < 1000 && !s.recovery_there(); i++)
        ::usleep(10000);
    ASSERT_TRUE(s.recovery_there());
    ask_to_remove_recovery(w, s.e.doc);
    stop_recovery_writer(w);
    EXPECT_EQ(s.recovery(), "none");

    recovery_writer again;
    start_recovery_writer(again);
    ask_to_write_recovery(again, s.e.doc);
    stop_recovery_writer(again);
    test_files::as_crashed(recovery_path(s.maze));
    auto next = std::make_unique<document>();
    std::string message;
    ASSERT_EQ(open_document(s.maze, *next, message), open_outcome::opened) << message;
    const std::vector<found_recovery> found = find_recoveries(*next);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].record.maze, s.e.doc.absolute_path);
    EXPECT_EQ(found[0].since, file_since::unchanged);
}

// Where the maze's directory takes no file, the work goes to the player's
// state directory, and the window is told so at once; the next start finds
// it there.
TEST(EditorRecoveryWriter, TellsWhereTheWorkWent) {
    session s;
    ASSERT_EQ(::mkdir((s.dir / "level").c_str(), 0700), 0);
    s.dir.write("level/liczby.txt", maze_layout(initial_map));
    s.maze = s.dir / "level/liczby.txt";
    s.run("open; click 2,2");
    release_maze(s.e.doc);
    ASSERT_EQ(::unlink(s.maze.c_str()), 0);
    ASSERT_EQ(::rmdir((s.dir / "level").c_str()), 0);
    recovery_writer w;
    start_recovery_writer(w);
    ask_to_write_recovery(w, s.e.doc);
    stop_recovery_writer(w);
    std::string words;
    bool error = true;
    ASSERT_TRUE(take_recovery_news(w, words, error));
    EXPECT_FALSE(error);
    EXPECT_NE(words.find(s.state.labirynt()), std::string::npos) << words;
    EXPECT_FALSE(take_recovery_news(w, words, error)) << "told once";
    test_files::as_crashed(w.kept.recovery_file);

    ASSERT_EQ(::mkdir((s.dir / "level").c_str(), 0700), 0);
    s.dir.write("level/liczby.txt", maze_layout(initial_map));
    auto next = std::make_unique<document>();
    std::string message;
    ASSERT_EQ(open_document(s.maze, *next, message), open_outcome::opened) << message;
    const std::vector<found_recovery> found = find_recoveries(*next);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(edit_script::differences(found[0].grid), "2,2=8");
}

// A file too large for the game to read is listed as such, not as one that
// holds no numbers.
TEST(EditorFindingsList, FileTooLargeSaysSo) {
    session s;
    s.run("file large; open");
    const std::vector<const editor_finding *> listed = listed_findings(s.e);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->level, finding_level::error);
    EXPECT_NE(listed[0]->message.find("does not read a maze file over"), std::string::npos)
        << listed[0]->message;
}

// The maze is claimed at open, so that a second editor is warned; not when
// it is opened beside another editor, whose claim stays; and let go at exit.
TEST(EditorClaim, MadeAtOpenUnlessAnotherEditorHasTheFile) {
    session s;
    s.run("file room; open");
    EXPECT_EQ(s.e.doc.claim_file, s.dir / ".liczby.txt.lock");
    release_maze(s.e.doc);
    EXPECT_EQ(s.dir.names(), std::vector<std::string>{"liczby.txt"});

    session beside;
    beside.run("file room; claimed; open");
    const std::string theirs = beside.dir.read(".liczby.txt.lock");
    beside.run("key A; click 2,2; ctrl+Q; key D");
    EXPECT_TRUE(beside.e.doc.claim_file.empty());
    release_maze(beside.e.doc);
    EXPECT_EQ(beside.dir.read(".liczby.txt.lock"), theirs);
}

// The restore question tells when the work was left and what became of
// the file since: what restoring and saving would overwrite.
TEST(EditorRestoreQuestion, SaysWhatChangedSince) {
    struct since_case {
        file_since since;
        const char *says; // "": nothing said of the file
    };
    const since_case cases[] = {
        {file_since::changed, "liczby.txt was changed since by another program:"},
        {file_since::removed, "liczby.txt was removed since"},
        {file_since::appeared, "liczby.txt did not exist then and was created since:"},
        {file_since::unchanged, "liczby.txt is as the work began from it."},
        {file_since::unknown, ""},
    };
    const char *zone = std::getenv("TZ");
    const std::string old_zone = zone != nullptr ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    for (const since_case &c : cases) {
        found_recovery found;
        found.path = "/levels/.liczby.txt.recover";
        found.since = c.since;
        found.record.written = 1766037780; // 2025-12-18 06:03 UTC
        const std::vector<std::string> lines = recovery_words(found, "liczby.txt");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "(.liczby.txt.recover, left on 2025-12-18 at 06:03 by an editor that "
                            "did not close).");
        const std::string rest = lines.size() > 1 ? lines[1] : "";
        EXPECT_EQ(rest.substr(0, std::strlen(c.says)), c.says);
        EXPECT_EQ(rest.empty(), *c.says == 0);
    }
    if (zone != nullptr)
        ::setenv("TZ", old_zone.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
