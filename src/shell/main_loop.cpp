// The fixed-rate main loop: every owed logic step, then one frame.
#include "shell/main_loop.h"

#include "platform/quit_signals.h"
#include "platform/read_input.h"
#include "shell/tick_counter.h"

void run_main_loop(game &g, pass_action tick, pass_action frame) {
    while (!quit_requested() && quit_signal() == 0) {
        // Read anew before every step: steps owed meanwhile run in this pass.
        while (speed.load() > 0) {
            tick(g);
            speed.fetch_sub(1);
        }
        frame(g);
    }
}
