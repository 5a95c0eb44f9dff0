// The level editor's edits as scripts: strokes, fills, rectangles, and the
// undo history they make, one step for each, however many tiles it changed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "editor/document/document.h"
#include "editor_script.h"
#include "level/maze_text.h"

namespace {

struct edit_case {
    const char *name;
    const char *script;
    const char *grid; // its differences from the built-in room
    bool modified;
    std::size_t undo_steps;
    std::size_t redo_steps;
};

const edit_case edit_cases[] = {
    {"ClickPaintsOneTile", "code 3; paint 5,5", "5,5=3", true, 1, 0},
    {"DragIsOneStep", "code 3; drag 1,1 2,1 3,1 3,2", "1,1=3 2,1=3 3,1=3 3,2=3", true, 1, 0},
    {"UndoTakesBackTheWholeDrag", "code 3; drag 1,1 2,1 3,1 3,2; undo", "", false, 0, 1},
    {"RedoPaintsTheWholeDragAgain", "code 3; drag 1,1 2,1 3,1; undo; redo", "1,1=3 2,1=3 3,1=3",
     true, 1, 0},
    {"TileCrossedTwiceIsOneChange", "code 3; drag 1,1 2,1 1,1; undo; redo", "1,1=3 2,1=3", true, 1,
     0},
    {"DragOverTheSameCodeLeavesNoStep", "code 15; drag 1,1 2,1; undo-none", "", false, 0, 0},
    {"WallOnWallLeavesNoStep", "code 8; paint 0,0; undo-none", "", false, 0, 0},
    {"StrokePaintedBackIsNoChange", "code 3; hold 1,1; code 15; paint 1,1", "", false, 0, 0},
    {"StrokePaintedBackLeavesNoStep", "code 3; hold 1,1; code 15; paint 1,1; end; undo-none", "",
     false, 0, 0},
    {"OpenStrokeIsAChange", "code 3; hold 1,1", "1,1=3", true, 0, 0},
    {"UndoEndsTheStrokeInProgress", "code 3; hold 1,1 2,1; undo", "", false, 0, 1},
    {"OtherEditEndsTheStrokeInProgress", "code 3; hold 1,1; code 4; rect 2,2 2,2; undo", "1,1=3",
     true, 1, 1},
    {"UndoAndRedoWalkTheHistory", "code 3; drag 1,1; code 4; drag 2,2; undo; undo; redo", "1,1=3",
     true, 1, 1},
    {"NewEditClearsRedo", "code 3; drag 1,1; undo; code 4; drag 2,2; redo-none", "2,2=4", true, 1,
     0},
    {"NothingToUndoOrRedo", "undo-none; redo-none", "", false, 0, 0},
    {"UndoAllTheWayBack",
     "code 3; drag 1,1; fill 5,5; code 4; rect 1,1 2,2; undo; undo; undo; undo-none", "", false, 0,
     3},
    {"TilesOffTheGridAreIgnored", "code 3; drag -1,0 20,3 5,15 19,14 0,-1", "19,14=3", true, 1, 0},
    {"FillTakesTheEnclosedRegion", "code 8; drag 2,1 2,2 1,2; code 4; fill 1,1",
     "1,1=4 2,1=8 1,2=8 2,2=8", true, 2, 0},
    {"FillIsOneStep", "code 8; drag 2,1 2,2 1,2; code 4; fill 1,1; undo", "2,1=8 1,2=8 2,2=8", true,
     1, 1},
    {"FillDoesNotCrossCorners", "code 8; paint 2,2; paint 3,3; code 1; fill 2,2", "2,2=1 3,3=8",
     true, 3, 0},
    {"FillWithTheSameCodeLeavesNoStep", "code 15; fill 5,5; undo-none", "", false, 0, 0},
    {"FillOffTheGridDoesNothing", "code 3; fill 20,0; undo-none", "", false, 0, 0},
    {"RectangleFromEitherCorner", "code 3; rect 3,2 2,1", "2,1=3 3,1=3 2,2=3 3,2=3", true, 1, 0},
    {"RectangleIsOneStep", "code 3; rect 3,2 2,1; undo", "", false, 0, 1},
    {"RectangleClippedToTheGrid", "code 3; rect 18,13 25,20", "18,13=3 19,13=3 18,14=3 19,14=3",
     true, 1, 0},
    {"RectangleOverTheSameCodeLeavesNoStep", "code 8; rect 0,0 19,0; undo-none", "", false, 0, 0},
};

class Edit : public ::testing::TestWithParam<edit_case> {};

TEST_P(Edit, GivesItsGridAndHistory) {
    const edit_case &c = GetParam();
    document doc;
    std::memcpy(doc.grid, initial_map, sizeof doc.grid);
    edit_script::run(doc, c.script, [](document &d, const std::string &verb, std::istream &) {
        if (verb != "end")
            return false;
        end_stroke(d);
        return true;
    });
    EXPECT_EQ(edit_script::differences(doc.grid), c.grid);
    EXPECT_EQ(modified(doc), c.modified);
    EXPECT_EQ(doc.undo_list.size(), c.undo_steps);
    EXPECT_EQ(doc.redo_list.size(), c.redo_steps);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Edit, ::testing::ValuesIn(edit_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A whole room filled is one step that undo takes back whole.
TEST(EditFill, WholeRoomIsOneStep) {
    document doc;
    std::memcpy(doc.grid, initial_map, sizeof doc.grid);
    flood_fill(doc, 1, 1, 2);
    ASSERT_EQ(doc.undo_list.size(), 1u);
    EXPECT_EQ(doc.undo_list[0].changes.size(), std::size_t{(MAP_ROWS - 2) * (MAP_COLUMNS - 2)});
    for (int r = 1; r < MAP_ROWS - 1; r++)
        for (int c = 1; c < MAP_COLUMNS - 1; c++)
            ASSERT_EQ(doc.grid[r][c], 2) << c << "," << r;
    EXPECT_TRUE(undo(doc));
    EXPECT_EQ(edit_script::differences(doc.grid), "");
}

// However the edits mix, undoing them all gives back the grid they started
// from, step by step, and redoing them all gives the grid they made.
TEST(EditHistory, UndoAllAndRedoAllRetraceEveryStep) {
    document doc;
    std::memcpy(doc.grid, initial_map, sizeof doc.grid);
    std::mt19937 random(18);
    const auto any = [&](int below) { return static_cast<int>(random() % below); };
    std::vector<std::vector<std::int16_t>> grids; // the grid after each step
    const auto snapshot = [&] {
        return std::vector<std::int16_t>(&doc.grid[0][0], &doc.grid[0][0] + MAZE_CELLS);
    };
    grids.push_back(snapshot());
    for (int edit = 0; edit < 300; edit++) {
        const auto code = static_cast<std::int16_t>(any(5) + 6); // walls among them
        const std::size_t steps = doc.undo_list.size();
        switch (any(3)) {
        case 0:
            begin_stroke(doc);
            for (int i = 0, n = any(8) + 1; i < n; i++)
                paint(doc, any(MAP_COLUMNS), any(MAP_ROWS), static_cast<std::int16_t>(any(5) + 6));
            end_stroke(doc);
            break;
        case 1:
            flood_fill(doc, any(MAP_COLUMNS), any(MAP_ROWS), code);
            break;
        default:
            fill_rectangle(doc, any(MAP_COLUMNS), any(MAP_ROWS), any(MAP_COLUMNS), any(MAP_ROWS),
                           code);
        }
        if (doc.undo_list.size() != steps)
            grids.push_back(snapshot());
        ASSERT_EQ(doc.undo_list.size() + 1, grids.size());
    }
    for (std::size_t step = grids.size() - 1; step > 0; step--) {
        ASSERT_TRUE(undo(doc));
        ASSERT_EQ(snapshot(), grids[step - 1]) << "after undoing step " << step;
    }
    EXPECT_FALSE(undo(doc));
    for (std::size_t step = 1; step < grids.size(); step++) {
        ASSERT_TRUE(redo(doc));
        ASSERT_EQ(snapshot(), grids[step]) << "after redoing step " << step;
    }
    EXPECT_FALSE(redo(doc));
    EXPECT_TRUE(modified(doc));
}

} // namespace
