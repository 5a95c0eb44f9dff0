// The code to paint, by Shift+digit and by the wheel.
#include "editor/palette_choice.h"

#include <allegro.h>

#include <algorithm>

namespace {

void choose(editor_state &e, int code) {
    e.view.current_code = static_cast<std::int16_t>(code);
}

} // namespace

bool choose_code_past_nine(editor_state &e, const input_event &key) {
    if (!key.shift || key.ctrl || key.alt || key.scancode < KEY_0 || key.scancode > KEY_9)
        return false;
    // The library numbers the digit keys in a row, so Shift+3 gives 10 + 3 = 13.
    const int code = 10 + (key.scancode - KEY_0);
    if (code > e.view.last_code) {
        e.notice = "code " + std::to_string(code) +
                   " has no tile in this tile set (it draws 0 to " +
                   std::to_string(e.view.last_code) + ")";
        e.notice_is_error = true;
        // Nothing was chosen, but the key was one of these and has had its answer.
        return true;
    }
    choose(e, code);
    return true;
}

void step_code_by_wheel(editor_state &e, int notches) {
    // A negative last code would put the clamp's upper bound below its lower one, which std::clamp
    // does not allow.
    if (notches == 0 || e.view.last_code < 0)
        return;
    // Two notches away from code 5 give 3; from code 1 they stop at 0.
    choose(e, std::clamp(e.view.current_code - notches, 0, e.view.last_code));
}
