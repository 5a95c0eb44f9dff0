// The devices as the game sees them: the keys and the pointer, read once.
#pragma once

#include "world/input.h"

// The movement keys, L and the pointer, as they are now.
input_record read_input();

// The pointer, as it is now.
pointer_position read_pointer();

// Esc, or Ctrl+Alt+End, is held.
bool quit_requested();
