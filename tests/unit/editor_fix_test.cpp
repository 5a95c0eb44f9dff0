// The editor's fixes and leaks as scripts of events: the fix key applies
// exactly the picked finding's proven fix as one undo step, or changes
// nothing and says why; the overlay crosses only the walls that lead
// somewhere until every leak is asked for.
#include <gtest/gtest.h>

#include <string>

#include "editor/findings_words.h"
#include "editor/fix_key.h"
#include "editor_commands_script.h"
#include "leak_fixtures.h"
#include "maze_fixtures.h"

namespace {

using command_script::session;

// A room whose border has a gap at tile 5 x 0: one finding, one fix, found
// by one check (a diamond's openings take dozens: the window test has one).
const maze_test::picture open_border = {{
    "#####.##############",
    "#..........#########",
    "#..........#########",
    "#..........#########",
}};

// Opens `picture` as the maze file.
void open_picture(session &s, const maze_test::picture &picture) {
    s.dir.write("liczby.txt", maze_test::file_of(picture));
    s.run("open");
}

// Steps through the list with N until the finding of `kind` is picked.
bool pick(session &s, const std::string &kind) {
    for (std::size_t i = 0; i <= listed_findings(s.e).size(); i++) {
        const editor_finding *f = picked_finding(s.e);
        if (f != nullptr && f->kind == kind)
            return true;
        s.run("key N");
    }
    return false;
}

// The tiles where two grids differ, as "C,R=code" with the second's code.
std::string changes(const maze_grid &from, const maze_grid &to) {
    std::string out;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            if (from[row][column] != to[row][column])
                out += (out.empty() ? "" : " ") + std::to_string(column) + "," +
                       std::to_string(row) + "=" + std::to_string(to[row][column]);
    return out;
}

std::string tiles_of(const editor_fix &fix) {
    maze_grid none{}, set{};
    for (const tile_code &t : fix.tiles)
        set[t.row][t.column] = t.code;
    for (const tile_code &t : fix.tiles)
        none[t.row][t.column] = -1;
    return changes(none, set);
}

TEST(EditorFix, KeyAppliesThePickedFixAsOneUndoStep) {
    session s;
    open_picture(s, open_border);
    s.run("analyse; fixes");
    ASSERT_TRUE(pick(s, "open-border"));
    const editor_fix fix = picked_finding(s.e)->fix;
    ASSERT_FALSE(fix.tiles.empty());
    maze_grid before;
    std::memcpy(before, s.e.doc.grid, sizeof before);
    const std::size_t steps = s.e.doc.undo_list.size();
    const int analyses = s.analyses;

    s.run("key X");
    EXPECT_EQ(changes(before, s.e.doc.grid), tiles_of(fix));
    EXPECT_EQ(s.e.doc.undo_list.size(), steps + 1);
    EXPECT_EQ(s.analyses, analyses + 1) << "the mended grid is checked again";
    EXPECT_EQ(s.e.notice, "fixed: " + fix.words + " (Ctrl+Z takes it back)");
    s.run("analyse");
    for (const editor_finding *f : listed_findings(s.e))
        EXPECT_NE(f->kind, "open-border") << f->message;

    s.run("ctrl+Z");
    EXPECT_EQ(changes(before, s.e.doc.grid), "");
}

// Walls the hero steps into that lead somewhere: the list marks the one
// with a fix and the key applies it; the note says so where no fix within
// the bound holds, and the key then changes nothing.
struct leak_fix_case {
    const char *name;
    const maze_test::picture *maze;
    const char *kind;
    const char *change; // what the key changes, as changes() says it
    const char *note;   // what the note says first of its fix
    const char *notice; // the start of what the status line says after the key
};

const leak_fix_case leak_fix_cases[] = {
    {"AcrossACorner", &leak_test::room_behind_a_corner, "wall-entered", "11,2=15",
     "X fixes it: set tile 11 x 2 to 15. ", "fixed: set tile 11 x 2 to 15"},
    {"BeyondTheBound", &leak_test::room_beyond_the_bound, "first-walk", "",
     "Fix: none found that changes at most 3 tiles. ",
     "no fix: none found that changes at most 3 tiles"},
};

class LeakFix : public ::testing::TestWithParam<leak_fix_case> {};

TEST_P(LeakFix, ListNoteAndKey) {
    const leak_fix_case &c = GetParam();
    session s;
    open_picture(s, *c.maze);
    s.run("analyse; fixes");
    ASSERT_TRUE(pick(s, c.kind));
    const editor_finding &f = *picked_finding(s.e);
    EXPECT_EQ(f.level, finding_level::warning);
    EXPECT_EQ(fix_note(f, true), c.note);
    EXPECT_EQ(finding_row(f).find(", X fixes") != std::string::npos, c.change[0] != '\0')
        << finding_row(f);
    maze_grid before;
    std::memcpy(before, s.e.doc.grid, sizeof before);
    s.run("key X");
    EXPECT_EQ(changes(before, s.e.doc.grid), c.change);
    EXPECT_EQ(s.e.notice.rfind(c.notice, 0), 0u) << s.e.notice;
}

INSTANTIATE_TEST_SUITE_P(EditorFix, LeakFix, ::testing::ValuesIn(leak_fix_cases),
                         [](const auto &info) { return std::string(info.param.name); });

struct refusal_case {
    const char *name;
    const maze_test::picture *maze;
    const char *before;  // the script before a finding is picked
    const char *kind;    // the finding picked; "" none
    const char *between; // the script after it is picked, before the key
    const char *words;   // the start of what the status line says
};

const refusal_case refusal_cases[] = {
    {"NothingPicked", &open_border, "analyse; fixes", "", "", "pick a finding first"},
    {"GridChangedSince", &open_border, "analyse; fixes", "open-border", "click 8,2",
     "the grid is being checked again"},
    {"FixesNotSearchedYet", &open_border, "analyse", "open-border", "",
     "still looking for a fix of this finding"},
    {"FindingWithoutAFix", &leak_test::corridor_turn, "analyse; fixes", "wall-entered", "",
     "no change of tiles is known to mend this finding"},
    {"ReadOnly", &open_border, "key R; analyse; fixes", "open-border", "",
     "liczby.txt is open read-only"},
};

class FixRefusal : public ::testing::TestWithParam<refusal_case> {};

TEST_P(FixRefusal, ChangesNothingAndSaysWhy) {
    const refusal_case &c = GetParam();
    session s;
    if (std::string(c.name) == "ReadOnly")
        s.run("claimed");
    open_picture(s, *c.maze);
    s.run(c.before);
    if (c.kind[0] != '\0') {
        ASSERT_TRUE(pick(s, c.kind));
    }
    s.run(c.between);
    maze_grid before;
    std::memcpy(before, s.e.doc.grid, sizeof before);
    const std::size_t steps = s.e.doc.undo_list.size();
    s.run("key X");
    EXPECT_EQ(changes(before, s.e.doc.grid), "");
    EXPECT_EQ(s.e.doc.undo_list.size(), steps);
    EXPECT_EQ(s.e.notice.rfind(c.words, 0), 0u) << s.e.notice;
}

INSTANTIATE_TEST_SUITE_P(EditorFix, FixRefusal, ::testing::ValuesIn(refusal_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EditorFix, FixesOfAnOlderGridAreDropped) {
    session s;
    open_picture(s, open_border);
    s.run("analyse; click 8,2; fixes");
    EXPECT_FALSE(s.e.analysis.shown.fixes_known);
    s.run("analyse");
    EXPECT_FALSE(s.e.analysis.shown.fixes_known);
    s.run("fixes");
    EXPECT_TRUE(s.e.analysis.shown.fixes_known);
}

TEST(EditorFix, ListAndNoteSayWhichFindingsHaveAFix) {
    editor_finding f{finding_level::warning,
                     "diamond 1 is not reached [diamond-after-walking]",
                     {{1, 1}},
                     "diamond-after-walking"};
    EXPECT_EQ(finding_row(f),
              "tile 1 x 1  warning diamond-after-walking: diamond 1 is not reached");
    EXPECT_EQ(fix_note(f, false), "Looking for a fix... ");
    EXPECT_EQ(fix_note(f, true), "");
    f.fix = {{{3, 1, 15}}, "set tile 3 x 1 to 15"};
    EXPECT_EQ(finding_row(f),
              "tile 1 x 1  warning diamond-after-walking, X fixes: diamond 1 is not reached");
    EXPECT_EQ(fix_note(f, true), "X fixes it: set tile 3 x 1 to 15. ");
}

// The overlay crosses a wall by default only where it leads somewhere, as
// the level tool's picture does; L crosses every wall the hero steps into.
TEST(EditorLeaks, OnlyThoseThatLeadSomewhereUntilAllAreAsked) {
    session s;
    open_picture(s, leak_test::two_rooms);
    s.run("analyse");
    const grid_analysis &a = s.e.analysis.shown;
    int entered = 0, leading = 0;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            entered += a.wall_entered[row][column];
            leading += a.leak_leads[row][column];
            EXPECT_TRUE(!a.leak_leads[row][column] || a.wall_entered[row][column]);
        }
    EXPECT_GT(entered, leading) << "walls that lead nowhere new are not crossed by default";
    EXPECT_FALSE(s.e.view.all_leaks);
    s.run("key L");
    EXPECT_TRUE(s.e.view.all_leaks);
    s.run("key L");
    EXPECT_FALSE(s.e.view.all_leaks);
}

// Walls the hero steps into come last in the list, those that lead nowhere
// new on one row.
TEST(EditorLeaks, ListedLastOneRowForThoseThatLeadNowhere) {
    session s;
    open_picture(s, leak_test::room_behind_a_corner);
    s.run("analyse");
    bool leaks_begun = false;
    int quiet_rows = 0;
    for (const editor_finding *f : listed_findings(s.e)) {
        const bool leak = f->kind == "wall-entered" || f->kind == "first-walk";
        EXPECT_TRUE(leak || !leaks_begun) << f->message << " after a leak";
        leaks_begun = leaks_begun || leak;
        quiet_rows += f->kind == "wall-entered" && f->level == finding_level::note;
    }
    EXPECT_TRUE(leaks_begun);
    EXPECT_LE(quiet_rows, 1);
}

} // namespace
