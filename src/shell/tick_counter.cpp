// The tick counter, shared by the library's timer thread and the main loop.
#include "shell/tick_counter.h"

std::atomic<int> speed{0};

// Runs on the library's timer thread under its timer lock: touch nothing else.
void increment_speed() {
    speed.fetch_add(1);
}
