// The selection tool, its stamps and the line as the window's commands:
// scripts of pointer events and keys, each change one undo step, and a
// paste under way dropped when a question, a save or the play-test comes.
#include <gtest/gtest.h>

#include <string>

#include "editor_commands_script.h"

namespace {

using command_script::session;

using tool_case = command_script::painted_case;

// Codes 3 at 1,1 and 4 at 2,1, then the selection tool on.
#define TWO "key 3; click 1,1; key 4; click 2,1; key M; "

const tool_case tool_cases[] = {
    {"SelectCopyPaste", TWO "press 1,1; move 2,2; release 2,2; ctrl+C; ctrl+V; move 5,5; click 5,5",
     "1,1=3 2,1=4 5,5=3 6,5=4", "1,1=3 2,1=4"},
    {"PasteFollowsThePointerToTheClick",
     TWO "press 1,1; release 2,1; ctrl+C; ctrl+V; move 9,9; move 4,7; click 6,3",
     "1,1=3 2,1=4 6,3=3 7,3=4", "1,1=3 2,1=4"},
    {"PasteCutAtTheGridsEdge", TWO "press 2,1; release 1,1; ctrl+C; ctrl+V; click 19,14",
     "1,1=3 2,1=4 19,14=3", "1,1=3 2,1=4"},
    {"PastedBlockIsSelectedToMoveOn",
     TWO "press 1,1; release 2,1; key 0; ctrl+X; ctrl+V; click 5,5; ctrl+X; ctrl+V; click 9,9",
     "1,1=0 2,1=0 5,5=0 6,5=0 9,9=3 10,9=4", "1,1=0 2,1=0 5,5=0 6,5=0"},
    {"CutFillsWithTheCurrentCode", TWO "press 1,1; release 2,1; key 9; ctrl+X", "1,1=9 2,1=9",
     "1,1=3 2,1=4"},
    {"DeleteFillsWithTheCurrentCode", TWO "press 2,2; move 1,1; release 1,1; key 0; key DEL",
     "1,1=0 2,1=0 1,2=0 2,2=0", "1,1=3 2,1=4"},
    {"CutInTheDragTakesWhatIsShown", TWO "key 9; press 1,1; move 2,1; ctrl+X; release 2,1",
     "1,1=9 2,1=9", "1,1=3 2,1=4"},
    {"DragOfTheToolPaintsNothing", TWO "press 5,5; move 7,7; release 7,7", "1,1=3 2,1=4", "1,1=3"},
    {"NothingSelectedNothingCut", TWO "key ESC; ctrl+X; key DEL; ctrl+V; click 5,5", "1,1=3 2,1=4",
     "1,1=3"},
    {"EscDropsThePaste",
     TWO "press 1,1; release 2,1; ctrl+C; ctrl+V; move 5,5; key ESC; key M; "
         "click 7,7",
     "1,1=3 2,1=4 7,7=4", "1,1=3 2,1=4"},
    {"QuestionDropsThePaste",
     TWO "press 1,1; release 2,1; ctrl+C; ctrl+V; move 5,5; ctrl+Q; key ESC; click 5,5",
     "1,1=3 2,1=4", "1,1=3"},
    {"SaveDropsThePaste", TWO "press 1,1; release 2,1; ctrl+C; ctrl+V; ctrl+S; click 5,5",
     "1,1=3 2,1=4", "1,1=3"},
    {"PlayTestDropsThePaste",
     TWO "press 1,1; release 2,1; ctrl+C; ctrl+V; key P; key ESC; click 5,5", "1,1=3 2,1=4",
     "1,1=3"},
    {"PasteEndsTheStroke",
     TWO "press 1,1; release 2,1; ctrl+C; key M; key 9; press 4,4; ctrl+V; "
         "move 6,4; release 6,4; click 8,8",
     "1,1=3 2,1=4 4,4=9 8,8=3 9,8=4", "1,1=3 2,1=4 4,4=9"},
    {"LineFromTheLastPaintedTile", "click 1,1; shift-click 5,1", "1,1=8 2,1=8 3,1=8 4,1=8 5,1=8",
     "1,1=8"},
    {"LineFromTheEndOfADrag", "press 1,1; move 1,3; release 1,3; shift-click 3,3",
     "1,1=8 1,2=8 1,3=8 2,3=8 3,3=8", "1,1=8 1,2=8 1,3=8"},
    {"LinesChain", "click 1,1; shift-click 1,3; shift-click 3,3", "1,1=8 1,2=8 1,3=8 2,3=8 3,3=8",
     "1,1=8 1,2=8 1,3=8"},
    {"DiagonalLineLeavesNoCornerGap", "click 1,1; shift-click 3,3", "1,1=8 2,1=8 2,2=8 3,2=8 3,3=8",
     "1,1=8"},
    {"LineWithNothingPaintedIsOneTile", "shift-click 4,4", "4,4=8", ""},
    {"ShiftDragIsStillARectangle", "click 1,1; shift-press 3,3; move 4,4; release 4,4",
     "1,1=8 3,3=8 4,3=8 3,4=8 4,4=8", "1,1=8"},
};

class ToolCase : public ::testing::TestWithParam<tool_case> {};

TEST_P(ToolCase, PaintsWhatTheMakerDid) {
    command_script::check_painted(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EditorSelectTool, ToolCase, ::testing::ValuesIn(tool_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EditorSelectTool, ReadOnlyEditorCopiesButChangesNothing) {
    session s;
    s.run("file wall-2-2; claimed; open; key R; key M; press 1,1; move 3,3; release 3,3");
    s.run("ctrl+C; key DEL");
    EXPECT_NE(s.e.notice.find("read-only"), std::string::npos) << s.e.notice;
    s.run("ctrl+V; click 5,5; ctrl+X");
    EXPECT_NE(s.e.notice.find("read-only"), std::string::npos) << s.e.notice;
    EXPECT_EQ(s.grid(), "2,2=8");
    EXPECT_FALSE(s.e.selection.pasting);
}

TEST(EditorSelectTool, CopiedBlockPastesIntoTheNextMazeOpened) {
    session s;
    s.run("file room; write other.txt wall-2-2; open; key 3; click 1,1; key M; press 1,1; "
          "release 1,1; ctrl+C; ctrl+S; ctrl+O; type @other.txt; key ENTER");
    ASSERT_EQ(s.grid(), "2,2=8") << "not the other maze: " << s.e.notice;
    // What was selected, and where a line would start, were the last maze's.
    EXPECT_TRUE(area_empty(s.e.selection.area));
    EXPECT_FALSE(s.e.view.painted_any);
    s.run("ctrl+V; click 5,5");
    EXPECT_EQ(s.grid(), "2,2=8 5,5=3");
}

TEST(EditorSelectTool, GridKeyTogglesAndChangesNothing) {
    session s;
    s.run("file room; open");
    EXPECT_FALSE(s.e.view.grid_on);
    s.run("key G");
    EXPECT_TRUE(s.e.view.grid_on);
    s.run("key G");
    EXPECT_FALSE(s.e.view.grid_on);
    EXPECT_FALSE(modified(s.e.doc));
}

} // namespace
