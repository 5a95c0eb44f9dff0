// Copy, cut, paste and Delete of a rectangle of tiles as document commands:
// a pasted block cut at every edge and corner of the grid, and every change
// one undo step that undo and redo take back and give again exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "editor/document/selection.h"
#include "editor_script.h"

namespace {

// The steps of edit_script::run, and
//   copy C,R C,R / cut C,R C,R CODE / delete C,R C,R CODE   an area
//   paste C,R                          the block copied last, top-left there
// Each step that changes the grid is checked to be one undo step, which
// undo and redo take back and give again tile for tile.
void run(document &doc, const std::string &script) {
    tile_block copied;
    edit_script::run(doc, script, [&](document &d, const std::string &verb, std::istream &words) {
        std::string from, to;
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        std::int16_t code = 0;
        maze_grid before;
        std::memcpy(before, d.grid, sizeof before);
        // An open stroke becomes a step of its own first.
        const std::size_t steps =
            d.undo_list.size() + (d.stroke_open && !d.stroke.changes.empty() ? 1 : 0);
        if (verb == "copy" || verb == "cut" || verb == "delete") {
            if (!(words >> from >> to) || !edit_script::tile_of(from, c0, r0) ||
                !edit_script::tile_of(to, c1, r1))
                return false;
            const tile_area area = area_between(c0, r0, c1, r1);
            if (verb == "copy") {
                copied = copy_area(d, area);
                return true;
            }
            if (!(words >> code))
                return false;
            if (verb == "cut")
                copied = cut_area(d, area, code);
            else
                fill_area(d, area, code);
        } else if (verb == "paste") {
            if (!(words >> from) || !edit_script::tile_of(from, c0, r0))
                return false;
            paste_block(d, copied, c0, r0);
        } else {
            return false;
        }
        const bool changed = std::memcmp(before, d.grid, sizeof before) != 0;
        EXPECT_EQ(d.undo_list.size(), steps + (changed ? 1 : 0)) << verb;
        if (changed) {
            maze_grid after;
            std::memcpy(after, d.grid, sizeof after);
            EXPECT_TRUE(undo(d));
            EXPECT_EQ(std::memcmp(before, d.grid, sizeof before), 0) << verb << " undone";
            EXPECT_TRUE(redo(d));
            EXPECT_EQ(std::memcmp(after, d.grid, sizeof after), 0) << verb << " redone";
        }
        return true;
    });
}

struct selection_case {
    const char *name;
    const char *script;
    const char *grid; // its differences from the built-in room
};

// A 2 x 2 block of codes 1 2 / 3 4 at 1,1, to copy.
#define BLOCK "code 1; paint 1,1; code 2; paint 2,1; code 3; paint 1,2; code 4; paint 2,2; "
#define BLOCK_GRID "1,1=1 2,1=2 1,2=3 2,2=4"

const selection_case selection_cases[] = {
    {"PasteInside", BLOCK "copy 1,1 2,2; paste 5,5", BLOCK_GRID " 5,5=1 6,5=2 5,6=3 6,6=4"},
    {"CopyFromEitherCorner", BLOCK "copy 2,2 1,1; paste 5,5",
     BLOCK_GRID " 5,5=1 6,5=2 5,6=3 6,6=4"},
    {"PasteOverItselfChangesNothing", BLOCK "copy 1,1 2,2; paste 1,1", BLOCK_GRID},
    {"ClippedAtTheRightEdge", BLOCK "copy 1,1 2,2; paste 19,5", BLOCK_GRID " 19,5=1 19,6=3"},
    {"ClippedAtTheLeftEdge", BLOCK "copy 1,1 2,2; paste -1,5", BLOCK_GRID " 0,5=2 0,6=4"},
    {"ClippedAtTheTopEdge", BLOCK "copy 1,1 2,2; paste 5,-1", "5,0=3 6,0=4 " BLOCK_GRID},
    {"ClippedAtTheBottomEdge", BLOCK "copy 1,1 2,2; paste 5,14", BLOCK_GRID " 5,14=1 6,14=2"},
    {"ClippedAtTheTopLeftCorner", BLOCK "copy 1,1 2,2; paste -1,-1", "0,0=4 " BLOCK_GRID},
    {"ClippedAtTheTopRightCorner", BLOCK "copy 1,1 2,2; paste 19,-1", "19,0=3 " BLOCK_GRID},
    {"ClippedAtTheBottomLeftCorner", BLOCK "copy 1,1 2,2; paste -1,14", BLOCK_GRID " 0,14=2"},
    {"ClippedAtTheBottomRightCorner", BLOCK "copy 1,1 2,2; paste 19,14", BLOCK_GRID " 19,14=1"},
    {"WhollyOffTheGridPastesNothing",
     BLOCK "copy 1,1 2,2; paste 20,5; paste -2,5; paste 5,15; paste 5,-2; undo; undo; undo; undo; "
           "undo-none",
     ""},
    {"OneTile", BLOCK "copy 2,2 2,2; paste 10,10", BLOCK_GRID " 10,10=4"},
    {"CopyCutToTheGrid", BLOCK "copy -3,-3 1,1; paste 10,10",
     BLOCK_GRID " 10,10=8 11,10=8 10,11=8 11,11=1"},
    {"CopyWhollyOffTheGridPastesNothing", BLOCK "copy 20,0 25,3; paste 5,5", BLOCK_GRID},
    {"WholeGridPastedBack", BLOCK "copy 0,0 19,14; code 15; rect 1,1 2,2; paste 0,0", BLOCK_GRID},
    {"WholeGridShifted", BLOCK "copy 0,0 19,14; paste 1,1",
     "1,1=8 2,1=8 3,1=8 4,1=8 5,1=8 6,1=8 7,1=8 8,1=8 9,1=8 10,1=8 11,1=8 12,1=8 13,1=8 14,1=8 "
     "15,1=8 16,1=8 17,1=8 18,1=8 1,2=8 2,2=1 3,2=2 19,2=15 1,3=8 2,3=3 3,3=4 19,3=15 1,4=8 "
     "19,4=15 1,5=8 19,5=15 1,6=8 19,6=15 1,7=8 19,7=15 1,8=8 19,8=15 1,9=8 19,9=15 1,10=8 "
     "19,10=15 1,11=8 19,11=15 1,12=8 19,12=15 1,13=8 19,13=15 2,14=15 3,14=15 4,14=15 5,14=15 "
     "6,14=15 7,14=15 8,14=15 9,14=15 10,14=15 11,14=15 12,14=15 13,14=15 14,14=15 15,14=15 "
     "16,14=15 17,14=15 18,14=15 19,14=15"},
    {"CutLeavesTheCodeAndPastesTheBlock", BLOCK "cut 1,1 2,2 15; paste 5,5",
     "5,5=1 6,5=2 5,6=3 6,6=4"},
    {"CutIsOneStep", BLOCK "cut 1,1 2,2 15; undo", BLOCK_GRID},
    {"DeleteFillsWithTheCode", BLOCK "delete 2,1 3,2 8", "1,1=1 2,1=8 3,1=8 1,2=3 2,2=8 3,2=8"},
    {"DeleteClippedToTheGrid", "delete 18,13 30,30 3", "18,13=3 19,13=3 18,14=3 19,14=3"},
    {"DeleteIsOneStep", BLOCK "delete 1,1 2,2 15; undo", BLOCK_GRID},
    {"PasteEndsTheStrokeInProgress", BLOCK "copy 1,1 1,1; code 9; hold 7,7; paste 8,8; undo",
     BLOCK_GRID " 7,7=9"},
};

class SelectionCase : public ::testing::TestWithParam<selection_case> {};

TEST_P(SelectionCase, GridAfterTheScript) {
    const selection_case &c = GetParam();
    auto doc = std::make_unique<document>();
    std::memcpy(doc->grid, initial_map, sizeof doc->grid);
    run(*doc, c.script);
    EXPECT_EQ(edit_script::differences(doc->grid), c.grid);
}

INSTANTIATE_TEST_SUITE_P(EditorSelection, SelectionCase, ::testing::ValuesIn(selection_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EditorSelection, AreaBetweenCornersCutToTheGrid) {
    const tile_area a = area_between(25, -4, 17, 3);
    EXPECT_EQ(a.left, 17);
    EXPECT_EQ(a.top, 0);
    EXPECT_EQ(a.right, MAP_COLUMNS - 1);
    EXPECT_EQ(a.bottom, 3);
    EXPECT_FALSE(area_empty(a));
    EXPECT_TRUE(area_empty(area_between(20, 0, 24, 3)));
    EXPECT_TRUE(area_empty(area_between(3, -5, 4, -1)));
    EXPECT_TRUE(area_empty(tile_area{}));
}

TEST(EditorSelection, AMalformedBlockPastesNothing) {
    auto doc = std::make_unique<document>();
    std::memcpy(doc->grid, initial_map, sizeof doc->grid);
    tile_block block{2, 2, {1, 2, 3}}; // a code short
    EXPECT_TRUE(area_empty(paste_block(*doc, block, 3, 3)));
    EXPECT_TRUE(area_empty(paste_block(*doc, tile_block{}, 3, 3)));
    EXPECT_EQ(edit_script::differences(doc->grid), "");
    EXPECT_TRUE(doc->undo_list.empty());
}

} // namespace
