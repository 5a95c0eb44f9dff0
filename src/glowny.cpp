// labirynt: start-up, the main loop and shutdown. This file alone starts and
// stops the library; everything else runs between the two.
#include <allegro.h>

#include <cstdlib>
#include <string>

#include "image/load_image.h"
#include "platform/library.h"
#include "platform/quit_signals.h"
#include "platform/read_input.h"
#include "render/frame.h"
#include "render/game.h"
#include "shell/failure_report.h"
#include "shell/main_loop.h"
#include "shell/tick_counter.h"
#include "world/game_constants.h"
#include "world/world.h"

namespace {

const char *const no_buffer_message = "nie mogę utworzyć bufora!";
const char *const no_image_message = "nie mogę załadować obrazka!";

// The way out of a failed start: back to text mode (if a window was opened),
// the message and what went wrong on standard error (the box waits for the
// user), the message box, the library down, and a failing exit status. No box
// once a quit signal has asked the game to end: it would wait for the user.
int fail(const char *message, const std::string &detail, bool window_open) {
    if (window_open)
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    report_failure(message, detail);
    if (quit_signal() == 0)
        allegro_message("%s", message);
    stop_library();
    return exit_status(1);
}

// The library would not start, so there is no message box: its stand-in
// would print the text on standard output with the Polish letters stripped
// and no line end. Standard error gets it whole instead.
int fail_to_start_library() {
    report_failure("nie mogę uruchomić biblioteki Allegro",
                   no_library_detail(allegro_error, std::getenv("DISPLAY")));
    stop_library();
    return exit_status(1);
}

// A part of the library would not start: says which one and why, in the
// library's own words.
int fail_to_start(const char *what, const char *what_in_english, bool window_open) {
    char message[512];
    if (allegro_error[0] != '\0')
        uszprintf(message, sizeof message, "%s: %s", what, allegro_error);
    else
        uszprintf(message, sizeof message, "%s", what);
    return fail(message, library_failure_detail(what_in_english, allegro_error), window_open);
}

// The keys and the pointer are read once, at the start of each step.
void run_game_tick(game &g) {
    run_tick(g.world, read_input());
}

// The turned hero follows the pointer as it is when the frame is drawn.
void show_frame(game &g) {
    draw_frame(g, read_pointer());
}

// A bitmap that was never made is null, which destroy_bitmap skips.
void release_bitmaps(game &g) {
    destroy_bitmap(g.hero_sprite);
    destroy_bitmap(g.buffer);
    destroy_bitmap(g.tileset);
    destroy_bitmap(g.diament_sprite);
}

// The buffer or an image could not be had: the bitmaps made so far go
// first, then the failed start as above.
int fail_to_load(game &g, const char *message, const std::string &detail) {
    release_bitmaps(g);
    return fail(message, detail, true);
}

// One of the images, or nullptr with what went wrong in `detail`.
BITMAP *load_image(const char *file, std::string &detail) {
    std::string why;
    BITMAP *image = load_checked_bmp(file, why);
    if (image == nullptr)
        detail = image_failure_detail(file, why, working_directory());
    return image;
}

void shut_down(game &g) {
    remove_int(increment_speed); // no tick may arrive once the bitmaps go
    release_bitmaps(g);
    stop_library();
}

} // namespace

int main() {
    // A quit signal that comes while the library starts waits for the game's
    // own handler; the main loop then ends at once, or the failure path runs.
    const int library_started = start_library();
    if (library_started != 0)
        return fail_to_start_library();
    if (install_keyboard() != 0)
        return fail_to_start("nie mogę zainstalować klawiatury", "cannot install the keyboard",
                             false);
    three_finger_flag = FALSE; // Ctrl+Alt+End is read as a quit key (read_input)
    set_color_depth(COLOUR_DEPTH);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) != 0)
        return fail_to_start("nie mogę otworzyć okna 800 x 600",
                             "cannot open an 800 x 600 window at 16-bit colour", false);
    install_mouse(); // without a mouse the game still runs
    clear_to_color(screen, makecol(128, 128, 128));
    show_mouse(screen);
    unscare_mouse();
    if (install_timer() != 0)
        return fail_to_start("nie mogę uruchomić zegara", "cannot start the timer", true);
    if (install_int_ex(increment_speed, BPS_TO_TIMER(100)) != 0)
        return fail_to_start("nie mogę zainstalować licznika kroków",
                             "cannot install the 100 Hz step counter", true);

    game g;
    g.buffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (g.buffer == nullptr)
        return fail_to_load(g, no_buffer_message,
                            "cannot create the 800 x 600 back buffer: out of memory");
    std::string detail;
    g.hero_sprite = load_image(HERO_IMAGE_FILE, detail);
    if (g.hero_sprite == nullptr)
        return fail_to_load(g, no_image_message, detail);
    g.diament_sprite = load_image(DIAMOND_IMAGE_FILE, detail);
    if (g.diament_sprite == nullptr)
        return fail_to_load(g, no_image_message, detail);
    g.tileset = load_image(TILESET_IMAGE_FILE, detail);
    if (g.tileset == nullptr)
        return fail_to_load(g, no_image_message, detail);
    g.map_offset_x = 0;
    g.map_offset_y = 0;
    start_world(g.world);

    run_main_loop(g, run_game_tick, show_frame);

    shut_down(g);
    return exit_status(0);
}
END_OF_MAIN()
