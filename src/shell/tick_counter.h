// The tick counter: logic steps owed, counted by the library's timer thread.
#pragma once

#include <atomic>

extern std::atomic<int> speed;

// Timer callback, 100 times a second: one more step owed.
void increment_speed();
