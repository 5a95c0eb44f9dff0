// The flag this thread's searches poll, set by the scopes of search_stop.h.
#include "level/search_stop.h"

namespace {

thread_local const std::atomic<bool> *polled = nullptr;

} // namespace

search_stop_scope::search_stop_scope(const std::atomic<bool> *stop) : before(polled) {
    if (stop != nullptr)
        polled = stop;
}

search_stop_scope::~search_stop_scope() {
    polled = before;
}

search_unstoppable::search_unstoppable() : before(polled) {
    polled = nullptr;
}

search_unstoppable::~search_unstoppable() {
    polled = before;
}

bool search_stopped() {
    return polled != nullptr && polled->load(std::memory_order_relaxed);
}

const std::atomic<bool> *polled_search_stop() {
    return polled;
}
