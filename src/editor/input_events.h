// The editor waits, it does not spin: the library's keyboard, mouse and
// close-button callbacks (on the library's input thread), the play-test's
// 100 Hz step counter and the analysis thread each post one semaphore, and
// the window's loop sleeps on it. The callbacks also note every key and
// pointer event, with the modifier keys held at that moment, so that a fast
// chord (Ctrl+Z) or a quick drag is seen whole however late the loop looks.
#pragma once

#include <atomic>
#include <vector>

// What happened: a key, the pointer, the window's close button, or a quit
// signal (SIGTERM, SIGINT, SIGHUP; its number in `signal`); and, after the
// key_down of a key that types one, the character typed (`character`, as
// the keyboard's layout and Shift make it), for the path line.
struct input_event {
    enum kind { key_down, key_up, pointer, close, quit_signal, text } what;
    int scancode = 0; // the library's KEY_* code
    int x = 0, y = 0; // the pointer, in window pixels
    int buttons = 0;  // 1 left, 2 right, 4 middle
    int wheel = 0;    // the wheel's notches since the last event: + away, - towards the maker
    bool ctrl = false, shift = false, alt = false;
    bool fill_key = false; // F held
    bool repeat = false;   // a key held down, repeated by the keyboard
    int signal = 0;
    int character = 0;
};

// Installs the callbacks (after the keyboard, mouse and window are up).
void start_input_events();
void stop_input_events();

// Posts the semaphore (from any thread; also safe in a signal handler).
void wake_editor();

// Sleeps until something is posted or `milliseconds` pass.
void wait_for_wake(int milliseconds);

// Takes the events noted since the last call.
std::vector<input_event> take_input_events();

// The window's close button was clicked since the last call.
bool take_close_request();

// The play-test's step counter: owed logic steps, counted while it runs.
extern std::atomic<int> steps_owed;
void start_step_counter();
void stop_step_counter();
