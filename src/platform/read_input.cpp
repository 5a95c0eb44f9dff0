// Reads the library's key table and pointer into the game's own records. The
// library's input thread keeps them up to date; each is read once here.
#include "platform/read_input.h"

#include <allegro.h>

input_record read_input() {
    input_record input;
    input.up = key[KEY_W] != 0;
    input.left = key[KEY_A] != 0;
    input.down = key[KEY_S] != 0;
    input.right = key[KEY_D] != 0;
    input.reload = key[KEY_L] != 0;
    input.pointer = read_pointer();
    return input;
}

pointer_position read_pointer() {
    return {mouse_x, mouse_y};
}

// Ctrl+Alt+End is the library's own emergency exit. Its handler for it is
// turned off at start-up (it kills the game with SIGTERM from the input
// thread): the game reads the chord here and ends as on Esc instead.
bool quit_requested() {
    const bool ctrl_alt = (key_shifts & KB_CTRL_FLAG) != 0 && (key_shifts & KB_ALT_FLAG) != 0;
    return key[KEY_ESC] != 0 || (ctrl_alt && key[KEY_END] != 0);
}
