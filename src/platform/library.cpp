// The library started and stopped with the quit signals held.
#include "platform/library.h"

#include <allegro.h>

#include "platform/quit_signals.h"

int start_library() {
    hold_quit_signals();
    const int started = allegro_init();
    catch_quit_signals();
    return started;
}

void stop_library() {
    hold_quit_signals();
    allegro_exit();
    catch_quit_signals();
}
