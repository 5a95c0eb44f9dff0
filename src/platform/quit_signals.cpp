// The quit signals' handler and the note it leaves for the main loop.
#include "platform/quit_signals.h"

#include <signal.h>

#include <atomic>

namespace {

const int quit_signals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler on whichever thread the signal lands on: a lock-free
// atomic is safe there.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<void (*)()> waker{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free);

void note_quit_signal(int signum) {
    int none = 0;
    caught.compare_exchange_strong(none, signum); // the first one counts
    if (void (*wake)() = waker.load())
        wake();
}

sigset_t quit_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int signum : quit_signals)
        sigaddset(&set, signum);
    return set;
}

} // namespace

void hold_quit_signals() {
    const sigset_t set = quit_signal_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void catch_quit_signals() {
    struct sigaction action {};
    action.sa_handler = note_quit_signal;
    action.sa_mask = quit_signal_set();
    // Calls the library makes (X's reads, waiting for its message box) carry
    // on as if no signal had come; the main loop never waits anyway.
    action.sa_flags = SA_RESTART;
    for (int signum : quit_signals)
        sigaction(signum, &action, nullptr);
    const sigset_t set = quit_signal_set();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void wake_on_quit_signal(void (*wake)()) {
    waker = wake;
}

int quit_signal() {
    return caught.load();
}

int exit_status(int status) {
    const int signum = quit_signal();
    return signum != 0 ? 128 + signum : status;
}
