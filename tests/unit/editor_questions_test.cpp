// Every question the editor asks, with every answer it takes, the close
// button and a quit signal: what is left of the grid, the file and the
// recovery file afterwards. A way out during a question never loses the
// work, and never removes a recovery file the maker has not answered for.
#include <gtest/gtest.h>

#include <string>

#include "editor_commands_script.h"

namespace {

// How each question comes to be asked: tile 2,2 painted a wall (the
// current code), the recovery file written, then the question.
const std::string quit_asked = "file room; open; click 2,2; wait 1100; ctrl+Q";
const std::string rewrite_asked = "file letter; open; click 2,2; wait 1100; ctrl+S";
const std::string overwrite_asked = "file room; open; click 2,2; wait 1100; file line-3; ctrl+S";
const std::string reload_asked = "file room; open; click 2,2; wait 1100; file line-3; wait 600";
const std::string restore_asked = "file room; recovery 2,2; open";
// The work began from the room; another program changed the file since.
const std::string restore_changed_asked = "file room; crashed 2,2; file line-3; open";
const std::string elsewhere_asked = "file room; claimed; open";
const std::string elsewhere_found_asked = "file room; recovery 2,2; claimed; open";
// Another program wrote the very grid painted here.
const std::string same_grid_asked = "file room; open; click 2,2; wait 1100; file wall-2-2; ctrl+S";
// New, Open and Save As, with the work unsaved; "@" is the maze's directory.
const std::string new_asked = "file room; open; click 2,2; wait 1100; ctrl+N";
const std::string open_asked = "file room; open; click 2,2; wait 1100; ctrl+O";
const std::string open_choosing = open_asked + "; key D";
const std::string save_as_asked = "file room; open; click 2,2; wait 1100; ctrl+shift+S";
const std::string replace_asked = "file room; write other.txt line-3; open; click 2,2; wait 1100; "
                                  "ctrl+shift+S; ctrl+U; type @other.txt; key ENTER";
const std::string untitled_quit_asked = "file room; open; ctrl+N; click 2,2; wait 1100; ctrl+Q";
// The maze opened beside another editor, then chosen again.
const std::string untitled_found_asked = "file room; crashed-untitled 2,2; open";
const std::string open_held_asked =
    "file room; claimed; open; key A; ctrl+O; type @liczby.txt; key ENTER";

struct question_case {
    const char *name;
    const std::string &asked; // the steps that ask
    question expected;        // asked once those steps have run
    const char *answer;       // the steps that answer
    question after;           // still asked, or another one
    int exit_status;          // -1: the editor goes on
    const char *grid;         // the grid's differences from the room
    const char *file;         // what the game reads at the path
    const char *recovery;     // the recovery's grid; "none": no file
};

const question_case question_cases[] = {
    // Unsaved changes at quit.
    {"QuitSaveSavesAndQuits", quit_asked, question::quit_unsaved, "key S", question::none, 0,
     "2,2=8", "2,2=8", "none"},
    {"QuitDiscardQuitsWithoutAFile", quit_asked, question::quit_unsaved, "key D", question::none, 0,
     "2,2=8", "", "none"},
    {"QuitEscapeGoesOnEditing", quit_asked, question::quit_unsaved, "key ESC", question::none, -1,
     "2,2=8", "", "2,2=8"},
    {"QuitOtherKeyStillAsks", quit_asked, question::quit_unsaved, "key X", question::quit_unsaved,
     -1, "2,2=8", "", "2,2=8"},
    {"QuitCloseStillAsks", quit_asked, question::quit_unsaved, "close", question::quit_unsaved, -1,
     "2,2=8", "", "2,2=8"},
    {"QuitTermKeepsTheWork", quit_asked, question::quit_unsaved, "signal 15",
     question::quit_unsaved, 143, "2,2=8", "", "2,2=8"},
    {"QuitHangupKeepsTheWork", quit_asked, question::quit_unsaved, "signal 1",
     question::quit_unsaved, 129, "2,2=8", "", "2,2=8"},
    // A file with reading errors, rewritten whole only when the maker says so.
    {"RewriteYesSaves", rewrite_asked, question::save_reading_errors, "key Y", question::none, -1,
     "0,0=3 1,0=3 2,2=8", "0,0=3 1,0=3 2,2=8", "none"},
    {"RewriteEscapeKeepsTheFile", rewrite_asked, question::save_reading_errors, "key ESC",
     question::none, -1, "0,0=3 1,0=3 2,2=8", "0,0=3 1,0=3", "0,0=3 1,0=3 2,2=8"},
    {"RewriteOtherKeyStillAsks", rewrite_asked, question::save_reading_errors, "key N",
     question::save_reading_errors, -1, "0,0=3 1,0=3 2,2=8", "0,0=3 1,0=3", "0,0=3 1,0=3 2,2=8"},
    {"RewriteCloseAsksAboutQuitting", rewrite_asked, question::save_reading_errors, "close",
     question::quit_unsaved, -1, "0,0=3 1,0=3 2,2=8", "0,0=3 1,0=3", "0,0=3 1,0=3 2,2=8"},
    {"RewriteInterruptKeepsTheWork", rewrite_asked, question::save_reading_errors, "signal 2",
     question::save_reading_errors, 130, "0,0=3 1,0=3 2,2=8", "0,0=3 1,0=3", "0,0=3 1,0=3 2,2=8"},
    // Another program changed the file before the save.
    {"OverwriteYesSaves", overwrite_asked, question::save_changed_on_disk, "key Y", question::none,
     -1, "2,2=8", "2,2=8", "none"},
    {"OverwriteReloadTakesTheirs", overwrite_asked, question::save_changed_on_disk, "key R",
     question::none, -1, "1,1=3", "1,1=3", "none"},
    {"OverwriteReloadOfTheSameGridRemovesIt", same_grid_asked, question::save_changed_on_disk,
     "key R", question::none, -1, "2,2=8", "2,2=8", "none"},
    {"OverwriteEscapeKeepsTheirFile", overwrite_asked, question::save_changed_on_disk, "key ESC",
     question::none, -1, "2,2=8", "1,1=3", "2,2=8"},
    {"OverwriteOtherKeyStillAsks", overwrite_asked, question::save_changed_on_disk, "key K",
     question::save_changed_on_disk, -1, "2,2=8", "1,1=3", "2,2=8"},
    {"OverwriteCloseAsksAboutQuitting", overwrite_asked, question::save_changed_on_disk, "close",
     question::quit_unsaved, -1, "2,2=8", "1,1=3", "2,2=8"},
    {"OverwriteTermKeepsTheWork", overwrite_asked, question::save_changed_on_disk, "signal 15",
     question::save_changed_on_disk, 143, "2,2=8", "1,1=3", "2,2=8"},
    // Another program changed the file while there were unsaved changes.
    {"ChangedReloadTakesTheirs", reload_asked, question::reload_changed, "key R", question::none,
     -1, "1,1=3", "1,1=3", "none"},
    {"ChangedKeepKeepsTheGrid", reload_asked, question::reload_changed, "key K", question::none, -1,
     "2,2=8", "1,1=3", "2,2=8"},
    {"ChangedEscapeKeepsTheGrid", reload_asked, question::reload_changed, "key ESC", question::none,
     -1, "2,2=8", "1,1=3", "2,2=8"},
    {"ChangedOtherKeyStillAsks", reload_asked, question::reload_changed, "key Y",
     question::reload_changed, -1, "2,2=8", "1,1=3", "2,2=8"},
    {"ChangedCloseAsksAboutQuitting", reload_asked, question::reload_changed, "close",
     question::quit_unsaved, -1, "2,2=8", "1,1=3", "2,2=8"},
    {"ChangedHangupKeepsTheWork", reload_asked, question::reload_changed, "signal 1",
     question::reload_changed, 129, "2,2=8", "1,1=3", "2,2=8"},
    // Unsaved work found at the start.
    {"RestoreBringsItBack", restore_asked, question::restore_recovery, "key R", question::none, -1,
     "2,2=8", "", "2,2=8"},
    {"RestoreDiscardRemovesIt", restore_asked, question::restore_recovery, "key D", question::none,
     -1, "", "", "none"},
    {"RestoreOtherKeyStillAsks", restore_asked, question::restore_recovery, "key ESC",
     question::restore_recovery, -1, "", "", "2,2=8"},
    {"RestoreCloseQuitsAndKeepsIt", restore_asked, question::restore_recovery, "close",
     question::restore_recovery, 0, "", "", "2,2=8"},
    {"RestoreTermKeepsIt", restore_asked, question::restore_recovery, "signal 15",
     question::restore_recovery, 143, "", "", "2,2=8"},
    {"RestoreInterruptKeepsIt", restore_asked, question::restore_recovery, "signal 2",
     question::restore_recovery, 130, "", "", "2,2=8"},
    {"RestoreHangupKeepsIt", restore_asked, question::restore_recovery, "signal 1",
     question::restore_recovery, 129, "", "", "2,2=8"},
    // Restored over a change on disk: the first save asks, as for any change.
    {"RestoreOverAChangeAsksAtTheSave", restore_changed_asked, question::restore_recovery,
     "key R; ctrl+S", question::save_changed_on_disk, -1, "2,2=8", "1,1=3", "2,2=8"},
    {"RestoreOverAChangeOverwritesWhenTold", restore_changed_asked, question::restore_recovery,
     "key R; ctrl+S; key Y", question::none, -1, "2,2=8", "2,2=8", "none"},
    {"RestoreOverAChangeReloadTakesTheirs", restore_changed_asked, question::restore_recovery,
     "key R; ctrl+S; key R", question::none, -1, "1,1=3", "1,1=3", "none"},
    // Another editor has the file open. Read-only paints and saves nothing;
    // anyway goes on as usual, offering what a crashed editor left.
    {"ElsewhereReadOnlyPaintsAndSavesNothing", elsewhere_asked, question::opened_elsewhere,
     "key R; click 2,2; wait 1100; ctrl+S; ctrl+Z", question::none, -1, "", "", "none"},
    {"ElsewhereReadOnlyOffersNothing", elsewhere_found_asked, question::opened_elsewhere, "key R",
     question::none, -1, "", "", "2,2=8"},
    {"ElsewhereAnywayEdits", elsewhere_asked, question::opened_elsewhere,
     "key A; click 3,3; wait 1100; ctrl+S", question::none, -1, "3,3=8", "3,3=8", "none"},
    {"ElsewhereAnywayOffersTheCrashedWork", elsewhere_found_asked, question::opened_elsewhere,
     "key A", question::restore_recovery, -1, "", "", "2,2=8"},
    {"ElsewhereEscapeQuits", elsewhere_asked, question::opened_elsewhere, "key ESC", question::none,
     0, "", "", "none"},
    {"ElsewhereOtherKeyStillAsks", elsewhere_asked, question::opened_elsewhere, "key D",
     question::opened_elsewhere, -1, "", "", "none"},
    {"ElsewhereCloseQuits", elsewhere_asked, question::opened_elsewhere, "close",
     question::opened_elsewhere, 0, "", "", "none"},
    {"ElsewhereTermQuits", elsewhere_found_asked, question::opened_elsewhere, "signal 15",
     question::opened_elsewhere, 143, "", "", "2,2=8"},
    // New: the unsaved changes asked about first.
    {"NewSaveFirstSavesThenStartsANewMaze", new_asked, question::leave_unsaved, "key S",
     question::none, -1, "", "2,2=8", "none"},
    {"NewDiscardStartsANewMaze", new_asked, question::leave_unsaved, "key D", question::none, -1,
     "", "", "none"},
    {"NewEscapeGoesOnEditing", new_asked, question::leave_unsaved, "key ESC", question::none, -1,
     "2,2=8", "", "2,2=8"},
    {"NewOtherKeyStillAsks", new_asked, question::leave_unsaved, "key X", question::leave_unsaved,
     -1, "2,2=8", "", "2,2=8"},
    {"NewCloseAsksAboutQuitting", new_asked, question::leave_unsaved, "close",
     question::quit_unsaved, -1, "2,2=8", "", "2,2=8"},
    {"NewTermKeepsTheWork", new_asked, question::leave_unsaved, "signal 15",
     question::leave_unsaved, 143, "2,2=8", "", "2,2=8"},
    // Open: asked first, then the path line; nothing goes before a file is
    // opened in its place.
    {"OpenSaveFirstThenAsksForTheFile", open_asked, question::leave_unsaved, "key S",
     question::choose_file, -1, "2,2=8", "2,2=8", "none"},
    {"OpenDiscardAsksForTheFile", open_asked, question::leave_unsaved, "key D",
     question::choose_file, -1, "2,2=8", "", "2,2=8"},
    {"OpenChooserEscapeKeepsTheWork", open_choosing, question::choose_file, "key ESC",
     question::none, -1, "2,2=8", "", "2,2=8"},
    {"OpenChooserOtherKeyStillAsks", open_choosing, question::choose_file, "key X",
     question::choose_file, -1, "2,2=8", "", "2,2=8"},
    {"OpenChooserCloseAsksAboutQuitting", open_choosing, question::choose_file, "close",
     question::quit_unsaved, -1, "2,2=8", "", "2,2=8"},
    {"OpenChooserTermKeepsTheWork", open_choosing, question::choose_file, "signal 15",
     question::choose_file, 143, "2,2=8", "", "2,2=8"},
    {"OpenChooserHangupKeepsTheWork", open_choosing, question::choose_file, "signal 1",
     question::choose_file, 129, "2,2=8", "", "2,2=8"},
    {"OpenMissingFileAsksAgain", open_choosing, question::choose_file,
     "type @nothing.txt; key ENTER", question::choose_file, -1, "2,2=8", "", "2,2=8"},
    {"OpenChosenFileLetsTheWorkGo", open_choosing, question::choose_file,
     "type @liczby.txt; key ENTER", question::none, -1, "", "", "none"},
    // Save As: the path line holds the file's own path to start with.
    {"SaveAsSameNameSaves", save_as_asked, question::choose_file, "key ENTER", question::none, -1,
     "2,2=8", "2,2=8", "none"},
    {"SaveAsNewNameTakesTheWorkAlong", save_as_asked, question::choose_file,
     "ctrl+U; type @other.txt; key ENTER", question::none, -1, "2,2=8", "", "none"},
    {"SaveAsEscapeSavesNothing", save_as_asked, question::choose_file, "key ESC", question::none,
     -1, "2,2=8", "", "2,2=8"},
    {"SaveAsCloseAsksAboutQuitting", save_as_asked, question::choose_file, "close",
     question::quit_unsaved, -1, "2,2=8", "", "2,2=8"},
    {"SaveAsTermKeepsTheWork", save_as_asked, question::choose_file, "signal 15",
     question::choose_file, 143, "2,2=8", "", "2,2=8"},
    {"SaveAsDirectoryAsksAgain", save_as_asked, question::choose_file, "ctrl+U; type @; key ENTER",
     question::choose_file, -1, "2,2=8", "", "2,2=8"},
    // Saving as a file that is there.
    {"ReplaceYesSavesOverIt", replace_asked, question::replace_file, "key Y", question::none, -1,
     "2,2=8", "", "none"},
    {"ReplaceEscapeChoosesAgain", replace_asked, question::replace_file, "key ESC",
     question::choose_file, -1, "2,2=8", "", "2,2=8"},
    {"ReplaceOtherKeyStillAsks", replace_asked, question::replace_file, "key X",
     question::replace_file, -1, "2,2=8", "", "2,2=8"},
    {"ReplaceCloseAsksAboutQuitting", replace_asked, question::replace_file, "close",
     question::quit_unsaved, -1, "2,2=8", "", "2,2=8"},
    {"ReplaceInterruptKeepsTheWork", replace_asked, question::replace_file, "signal 2",
     question::replace_file, 130, "2,2=8", "", "2,2=8"},
    // An untitled maze is named before it is saved; the maze file is never
    // touched.
    {"UntitledQuitSaveAsksForAName", untitled_quit_asked, question::quit_unsaved, "key S",
     question::choose_file, -1, "2,2=8", "", "none"},
    {"UntitledQuitSaveAsQuits", untitled_quit_asked, question::quit_unsaved,
     "key S; type @new.txt; key ENTER", question::none, 0, "2,2=8", "", "none"},
    {"UntitledQuitEscapeInTheChooserGoesOnEditing", untitled_quit_asked, question::quit_unsaved,
     "key S; key ESC", question::none, -1, "2,2=8", "", "none"},
    // Another editor has the file chosen to open.
    {"OpenHeldReadOnly", open_held_asked, question::open_elsewhere, "key R", question::none, -1, "",
     "", "none"},
    {"OpenHeldAnyway", open_held_asked, question::open_elsewhere, "key A", question::none, -1, "",
     "", "none"},
    {"OpenHeldEscapeGoesOn", open_held_asked, question::open_elsewhere, "key ESC", question::none,
     -1, "", "", "none"},
    {"OpenHeldOtherKeyStillAsks", open_held_asked, question::open_elsewhere, "key D",
     question::open_elsewhere, -1, "", "", "none"},
    {"OpenHeldTermQuits", open_held_asked, question::open_elsewhere, "signal 15",
     question::open_elsewhere, 143, "", "", "none"},
    // An untitled maze's work, left by an editor that did not close.
    {"UntitledWorkRestoreMakesANewMaze", untitled_found_asked, question::restore_untitled, "key R",
     question::none, -1, "2,2=8", "", "none"},
    {"UntitledWorkDiscard", untitled_found_asked, question::restore_untitled, "key D",
     question::none, -1, "", "", "none"},
    {"UntitledWorkEscapeKeepsItForLater", untitled_found_asked, question::restore_untitled,
     "key ESC", question::none, -1, "", "", "none"},
    {"UntitledWorkOtherKeyStillAsks", untitled_found_asked, question::restore_untitled, "key X",
     question::restore_untitled, -1, "", "", "none"},
    {"UntitledWorkCloseQuits", untitled_found_asked, question::restore_untitled, "close",
     question::restore_untitled, 0, "", "", "none"},
    {"UntitledWorkTermQuits", untitled_found_asked, question::restore_untitled, "signal 15",
     question::restore_untitled, 143, "", "", "none"},
};

class QuestionCase : public ::testing::TestWithParam<question_case> {};

TEST_P(QuestionCase, LeavesTheGridTheFileAndTheRecovery) {
    const question_case &c = GetParam();
    command_script::session s;
    s.run(c.asked);
    ASSERT_EQ(s.e.question.asking, c.expected) << "not asked";
    s.run(c.answer);
    EXPECT_EQ(s.e.question.asking, c.after);
    EXPECT_EQ(s.e.orders.quit, c.exit_status >= 0);
    if (c.exit_status >= 0) {
        EXPECT_EQ(s.e.orders.exit_status, c.exit_status);
    }
    EXPECT_EQ(s.grid(), c.grid);
    EXPECT_EQ(s.on_disk(), c.file);
    EXPECT_EQ(s.recovery(), c.recovery);
}

INSTANTIATE_TEST_SUITE_P(EditorQuestions, QuestionCase, ::testing::ValuesIn(question_cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
