// The tick counter: logic steps owed, counted by the library's timer thread.
#pragma once

#include <atomic>

// The count of logic steps owed: one more each timer tick, one less each
// step the main loop runs.
extern std::atomic<int> speed;

// Timer callback, 100 times a second: one more step owed.
void increment_speed();
