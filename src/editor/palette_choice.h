// Choosing the code to paint past the digits: Shift+0-9 for codes 10 to 19,
// and the mouse wheel stepping through the codes the tile set draws.
#pragma once

#include "editor/editor.h"
#include "editor/input_events.h"

// Shift with a digit key chooses 10 + the digit, when the tile set draws that
// code, and says so when it does not. True when the key was one of these.
bool choose_code_past_nine(editor_state &e, const input_event &key);

// One notch away from the maker goes back one code, towards the maker on by
// one, stopping at the first and the last code the tile set draws.
void step_code_by_wheel(editor_state &e, int notches);
