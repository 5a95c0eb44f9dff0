// labirynt-edit: the level editor's shell. This file alone starts and stops
// the library and opens the window; the editor's loop runs between the two.
#include <allegro.h>

#include <memory>
#include <string>

#include "editor/analysis/analysis_worker.h"
#include "editor/command_line.h"
#include "editor/commands.h"
#include "editor/document_switch.h"
#include "editor/editor_loop.h"
#include "editor/input_events.h"
#include "editor/layout.h"
#include "editor/window.h"
#include "files/paths.h"
#include "image/load_image.h"
#include "platform/library.h"
#include "platform/quit_signals.h"

namespace {

// The hero and diamond images for the play-test, found as the tile set is.
BITMAP *load_play_image(const std::string &maze, const char *file_name, std::string &why) {
    bool beside = false;
    const std::string path = find_game_file(maze.c_str(), file_name, beside);
    BITMAP *image = load_checked_bmp(path.c_str(), why);
    if (image == nullptr)
        why = "cannot load '" + path + "': " + why;
    return image;
}

int fail(const std::string &message) {
    say_error(message);
    stop_library();
    return exit_status(1);
}

void release(editor_window &e) {
    destroy_bitmap(e.play.hero_sprite);
    destroy_bitmap(e.play.diament_sprite);
    destroy_bitmap(e.buffer);
    release_tile_set(e.tiles);
}

} // namespace

int main(int argc, char **argv) {
    std::string path;
    const int done = read_command_line(argc, argv, path);
    if (done >= 0)
        return done;
    // A path the editor cannot edit is turned down before any window opens.
    auto e = std::make_unique<editor_window>();
    std::string message;
    const open_outcome opened = open_document(path, e->state.doc, message);
    if (opened == open_outcome::refused) {
        say_error(message);
        return 2;
    }

    const int library_started = start_library();
    if (library_started != 0)
        return fail(std::string("cannot start the Allegro library: ") + allegro_error);
    // The threads the library starts from here on (its timer) and the
    // analysis thread are born with the quit signals blocked: they land on
    // this thread alone, whose loop they wake.
    hold_quit_signals();
    if (install_keyboard() != 0 || install_timer() != 0)
        return fail(std::string("cannot start the keyboard or the timer: ") + allegro_error);
    three_finger_flag = FALSE;
    set_color_depth(COLOUR_DEPTH);
    set_window_title(window_title(e->state.doc).c_str());
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, EDITOR_WIDTH, EDITOR_HEIGHT, 0, 0) != 0)
        return fail(std::string("cannot open the window: ") + allegro_error);
    set_display_switch_mode(SWITCH_BACKGROUND);
    install_mouse();
    show_mouse(screen);

    if (opened == open_outcome::new_file) {
        e->state.notice = file_name_of(path) + " does not exist yet: the built-in room, created on "
                                               "the first save";
    } else if (!message.empty()) {
        e->state.notice = message; // a file too large for the game to read
        e->state.notice_is_error = true;
    }
    e->tiles = find_tile_set(path.c_str(), nullptr);
    if (!load_tile_set(e->tiles))
        return fail("cannot load the tile set '" + e->tiles.path + "': " + e->tiles.why);
    e->state.view.last_code = e->tiles.last_whole;
    std::string why;
    e->play.tileset = e->tiles.bitmap;
    e->play.hero_sprite = load_play_image(path, HERO_IMAGE_FILE, why);
    e->play.diament_sprite = load_play_image(path, DIAMOND_IMAGE_FILE, why);
    e->buffer = create_bitmap(EDITOR_WIDTH, EDITOR_HEIGHT);
    if (e->play.hero_sprite == nullptr || e->play.diament_sprite == nullptr ||
        e->buffer == nullptr) {
        release(*e);
        return fail(e->buffer == nullptr ? "out of memory for the window" : why);
    }

    start_input_events();
    wake_on_quit_signal(wake_editor);
    e->worker.tiles = e->tiles; // the facts alone: the thread never touches the image
    e->worker.tiles_failed = e->tiles_failed;
    e->worker.wake = wake_editor;
    start_analysis_worker(e->worker);
    e->recovery.wake = wake_editor;
    start_recovery_writer(e->recovery);
    catch_quit_signals();
    const int status = run_editor(*e);
    stop_recovery_writer(e->recovery); // the last grid handed over is on disk first
    end_session(e->state);             // however the loop ended, a signal too
    wake_on_quit_signal(nullptr);
    stop_input_events();
    // The window goes at once; an analysis under way cannot be cut short.
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    stop_analysis_worker(e->worker);
    release(*e);
    stop_library();
    return exit_status(status);
}
END_OF_MAIN()
