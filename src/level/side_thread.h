// A second core for a check: work that shares nothing with the caller's
// while it runs (each search has its own arrays and borrows its own
// thread's hero and map) runs on a thread beside it. Where no thread can
// start, or this thread is kept to one (or only one core is there), the work runs on the caller's
// thread when it is waited for: the same result, later.
#pragma once

#include <atomic>
#include <functional>
#include <pthread.h>

// While one lives, the work this thread hands to side_thread runs on this
// thread (to hold the two against each other, or where a second core would
// be taken from someone).
struct one_thread_only {
    one_thread_only();
    ~one_thread_only();
    one_thread_only(const one_thread_only &) = delete;
    one_thread_only &operator=(const one_thread_only &) = delete;
    bool before;
};

// Whether this thread is kept to one, as it is where the process may use
// only one core.
bool one_thread_kept();

// Runs `work` beside the thread that makes it, the searches there stopped by
// the flag this thread's searches poll. join() (or the end of its scope)
// waits for it.
class side_thread {
  public:
    explicit side_thread(std::function<void()> work);
    ~side_thread() { join(); }
    side_thread(const side_thread &) = delete;
    side_thread &operator=(const side_thread &) = delete;
    void join();

  private:
    static void *run(void *self);
    std::function<void()> work;
    const std::atomic<bool> *stop;
    pthread_t thread{};
    bool started = false, done = false;
};
