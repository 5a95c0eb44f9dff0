// The callbacks that feed the editor's loop, and the semaphore it sleeps on.
#include "editor/input_events.h"

#include <allegro.h>
#include <semaphore.h>

#include <ctime>
#include <mutex>

std::atomic<int> steps_owed{0};

namespace {

sem_t wake;
std::mutex noted_lock;
std::vector<input_event> noted;
bool ctrl_held = false, shift_held = false, alt_held = false, f_held = false;
bool key_held[0x80] = {}; // by scancode, as the callback gets it
std::atomic<bool> close_asked{false};

void note(input_event e) {
    {
        const std::lock_guard<std::mutex> held(noted_lock);
        e.ctrl = ctrl_held;
        e.shift = shift_held;
        e.alt = alt_held;
        e.fill_key = f_held;
        noted.push_back(e);
    }
    wake_editor();
}

// The library's input thread, for every press (repeats included) and
// release.
void on_key(int scancode) {
    const bool down = (scancode & 0x80) == 0;
    const int code = scancode & 0x7f;
    {
        const std::lock_guard<std::mutex> held(noted_lock);
        if (code == KEY_LCONTROL || code == KEY_RCONTROL)
            ctrl_held = down;
        else if (code == KEY_LSHIFT || code == KEY_RSHIFT)
            shift_held = down;
        else if (code == KEY_ALT || code == KEY_ALTGR)
            alt_held = down;
        else if (code == KEY_F)
            f_held = down;
    }
    input_event e{};
    e.what = down ? input_event::key_down : input_event::key_up;
    e.scancode = code;
    {
        const std::lock_guard<std::mutex> held(noted_lock);
        e.repeat = down && key_held[code];
        key_held[code] = down;
    }
    e.x = mouse_x;
    e.y = mouse_y;
    e.buttons = mouse_b;
    note(e);
}
END_OF_FUNCTION(on_key)

// The library's input thread, after on_key, for every key that types a
// character: what the keyboard's layout made of it.
int on_character(int character, int *scancode) {
    input_event e{};
    e.what = input_event::text;
    e.character = character;
    e.x = mouse_x;
    e.y = mouse_y;
    e.buttons = mouse_b;
    note(e);
    *scancode = 0;
    return 0; // nothing for the library's own key buffer, which nobody reads
}
END_OF_FUNCTION(on_character)

int wheel_seen = 0; // mouse_z as the last event saw it

void on_mouse(int flags) {
    input_event e{};
    e.what = input_event::pointer;
    e.x = mouse_x;
    e.y = mouse_y;
    e.buttons = mouse_b;
    if ((flags & MOUSE_FLAG_MOVE_Z) != 0) {
        const int z = mouse_z;
        e.wheel = z - wheel_seen;
        wheel_seen = z;
    }
    note(e);
}
END_OF_FUNCTION(on_mouse)

void on_close_button() {
    close_asked = true;
    wake_editor();
}
END_OF_FUNCTION(on_close_button)

void on_step() {
    steps_owed.fetch_add(1);
    wake_editor();
}
END_OF_FUNCTION(on_step)

} // namespace

void start_input_events() {
    sem_init(&wake, 0, 0);
    wheel_seen = mouse_z;
    keyboard_lowlevel_callback = on_key;
    keyboard_ucallback = on_character;
    mouse_callback = on_mouse;
    set_close_button_callback(on_close_button);
}

void stop_input_events() {
    keyboard_lowlevel_callback = nullptr;
    keyboard_ucallback = nullptr;
    mouse_callback = nullptr;
    set_close_button_callback(nullptr);
}

void wake_editor() {
    int posted = 0;
    // Many posts between two looks are one wake.
    if (sem_getvalue(&wake, &posted) == 0 && posted > 0)
        return;
    sem_post(&wake);
}

void wait_for_wake(int milliseconds) {
    timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += milliseconds / 1000;
    until.tv_nsec += (milliseconds % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec++;
        until.tv_nsec -= 1000000000L;
    }
    sem_timedwait(&wake, &until); // a signal cuts it short: the loop looks at it
    while (sem_trywait(&wake) == 0) {
    }
}

std::vector<input_event> take_input_events() {
    const std::lock_guard<std::mutex> held(noted_lock);
    std::vector<input_event> out;
    out.swap(noted);
    return out;
}

bool take_close_request() {
    return close_asked.exchange(false);
}

void start_step_counter() {
    steps_owed = 0;
    install_int_ex(on_step, BPS_TO_TIMER(100));
}

void stop_step_counter() {
    remove_int(on_step);
    steps_owed = 0;
}
