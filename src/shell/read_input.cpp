// Reads the library's key table and pointer into the game's own records. The
// library's input thread keeps them up to date; each is read once here.
#include "shell/read_input.h"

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

bool quit_requested() {
    return key[KEY_ESC] != 0;
}
