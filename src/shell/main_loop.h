// The fixed-rate main loop.
#pragma once

#include "render/game.h"

using pass_action = void (*)(game &g);

// Until Esc (or Ctrl+Alt+End) or a quit signal is seen at the top of a pass:
// run every owed logic step, then draw one frame. Never waits.
void run_main_loop(game &g, pass_action tick, pass_action frame);
