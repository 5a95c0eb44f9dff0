// The fixes of findings in the editor: taken from the analysis thread when
// they come, and the picked finding's applied by one key as one undo step.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/editor.h"

// The key that applies the picked finding's fix, and its name for the help.
constexpr char FIX_KEY_NAME[] = "X";
bool is_fix_key(int scancode);

// The finding picked in the list, or null.
const editor_finding *picked_finding(const editor_state &e);

// The fixes the analysis thread found for the findings of `generation`:
// kept with the findings shown when they are of the grid as it is now.
void take_fixes_result(editor_state &e, std::vector<editor_fix> &&fixes, std::uint64_t generation);

// The fix key: the picked finding's fix applied as one undo step, or the
// reason it cannot be in the status line.
void apply_picked_fix(editor_state &e);
