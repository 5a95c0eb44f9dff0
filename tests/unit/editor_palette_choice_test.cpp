// Choosing the code to paint past the digits: Shift+digit for 10-19, only
// where the tile set has a tile, and the wheel held inside the drawn codes.
#include <allegro.h>
#include <gtest/gtest.h>

#include "editor/palette_choice.h"

namespace {

input_event key(int scancode, bool shift, bool ctrl = false) {
    input_event ev{};
    ev.what = input_event::key_down;
    ev.scancode = scancode;
    ev.shift = shift;
    ev.ctrl = ctrl;
    return ev;
}

struct key_case {
    const char *name;
    input_event ev;
    int last_code;    // the tile set's last drawn code
    bool taken;       // the key is one of Shift+0-9
    int chosen;       // the current code after it (8 before)
    bool turned_down; // the maker is told there is no tile
};

TEST(EditorPaletteChoice, ShiftDigitsChooseTenToNineteenWhereTheTileSetDrawsThem) {
    const key_case cases[] = {
        {"ShiftThree", key(KEY_3, true), 15, true, 13, false},
        {"ShiftZero", key(KEY_0, true), 15, true, 10, false},
        {"ShiftFiveTheLastDrawn", key(KEY_5, true), 15, true, 15, false},
        {"ShiftSixPastTheTiles", key(KEY_6, true), 15, true, 8, true},
        {"ShiftNineOfTwentyTiles", key(KEY_9, true), 19, true, 19, false},
        {"PlainDigitIsNotOneOfThese", key(KEY_3, false), 15, false, 8, false},
        {"CtrlShiftIsACommand", key(KEY_3, true, true), 15, false, 8, false},
        {"ShiftLetter", key(KEY_N, true), 15, false, 8, false},
    };
    for (const key_case &c : cases) {
        SCOPED_TRACE(c.name);
        editor_state e;
        e.view.last_code = c.last_code;
        EXPECT_EQ(choose_code_past_nine(e, c.ev), c.taken);
        EXPECT_EQ(e.view.current_code, c.chosen);
        EXPECT_EQ(e.notice_is_error, c.turned_down);
        if (c.turned_down) {
            EXPECT_NE(e.notice.find("has no tile in this tile set"), std::string::npos);
        }
    }
}

TEST(EditorPaletteChoice, TheWheelStepsThroughTheDrawnCodesAndStopsAtTheEnds) {
    struct wheel_case {
        int from, notches, last_code, to;
    };
    const wheel_case cases[] = {
        {8, -1, 15, 9}, {8, 1, 15, 7}, {14, -5, 15, 15}, {1, 3, 15, 0},
        {8, 0, 15, 8},  {3, -1, 3, 3}, {20, 1, 15, 15}, // from past the tiles back into them
    };
    for (const wheel_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.notches);
        editor_state e;
        e.view.current_code = static_cast<std::int16_t>(c.from);
        e.view.last_code = c.last_code;
        step_code_by_wheel(e, c.notches);
        EXPECT_EQ(e.view.current_code, c.to);
    }
}

} // namespace
