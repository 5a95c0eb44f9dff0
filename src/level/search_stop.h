// Stopping the exact searches from another thread. The caller that may want
// to give up (the editor, when the grid changes again or the window closes)
// hands a flag to the check; the searches of that thread poll it every few
// thousand states and end early once it is set. What a stopped check returns
// is incomplete and is to be thrown away; an unset flag changes nothing.
#pragma once

#include <atomic>

// While one lives, this thread's searches poll `stop` (a null `stop` keeps
// the flag already polled, if any).
struct search_stop_scope {
    explicit search_stop_scope(const std::atomic<bool> *stop);
    ~search_stop_scope();
    search_stop_scope(const search_stop_scope &) = delete;
    search_stop_scope &operator=(const search_stop_scope &) = delete;
    const std::atomic<bool> *before;
};

// While one lives, nothing stops this thread's searches: for what is found
// once and kept for every later search.
struct search_unstoppable {
    search_unstoppable();
    ~search_unstoppable();
    search_unstoppable(const search_unstoppable &) = delete;
    search_unstoppable &operator=(const search_unstoppable &) = delete;
    const std::atomic<bool> *before;
};

// Whether this thread's searches are asked to end.
bool search_stopped();

// The flag this thread's searches poll (none: null), for another thread that
// searches on its behalf.
const std::atomic<bool> *polled_search_stop();
