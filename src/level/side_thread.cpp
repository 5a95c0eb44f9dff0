// The check's second thread: started with every signal blocked, so that a
// quit signal reaches the threads that handle it, never this one.
#include "level/side_thread.h"

#include <sched.h>
#include <signal.h>

#include "level/search_stop.h"

namespace {

thread_local bool kept_to_one = false;

// A second thread on a single core only takes turns with the first.
bool one_core() {
    static const bool one = [] {
        cpu_set_t cores;
        return sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) < 2;
    }();
    return one;
}

} // namespace

one_thread_only::one_thread_only() : before(kept_to_one) {
    kept_to_one = true;
}

one_thread_only::~one_thread_only() {
    kept_to_one = before;
}

bool one_thread_kept() {
    return kept_to_one || one_core();
}

side_thread::side_thread(std::function<void()> w) : work(std::move(w)), stop(polled_search_stop()) {
    if (one_thread_kept())
        return;
    // A new thread takes its signal mask from the one that starts it.
    sigset_t every, before;
    sigfillset(&every);
    pthread_sigmask(SIG_BLOCK, &every, &before);
    started = pthread_create(&thread, nullptr, run, this) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void *side_thread::run(void *self) {
    side_thread &t = *static_cast<side_thread *>(self);
    const search_stop_scope stoppable(t.stop);
    t.work();
    return nullptr;
}

void side_thread::join() {
    if (done)
        return;
    done = true;
    if (started)
        pthread_join(thread, nullptr);
    else
        work();
}
