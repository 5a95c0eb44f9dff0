// A few arrays: a search takes four at most at a time, and a check runs two
// searches at once.
#include "level/word_pool.h"

#include <mutex>

namespace {

std::mutex pool_lock;

std::vector<std::vector<std::uint64_t>> &pool() {
    static std::vector<std::vector<std::uint64_t>> kept;
    return kept;
}

constexpr std::size_t most_kept = 8;

// The smallest kept array that holds n without growing (empty: none).
std::vector<std::uint64_t> kept_array(std::size_t n) {
    const std::lock_guard<std::mutex> held(pool_lock);
    std::vector<std::vector<std::uint64_t>> &kept = pool();
    auto best = kept.end();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->capacity() >= n && (best == kept.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == kept.end())
        return {};
    std::vector<std::uint64_t> words = std::move(*best);
    kept.erase(best);
    return words;
}

} // namespace

// Filled outside the lock: the other thread need not wait.
std::vector<std::uint64_t> zeroed_words(std::size_t n) {
    std::vector<std::uint64_t> words = kept_array(n);
    words.assign(n, 0);
    return words;
}

std::vector<std::uint64_t> copied_words(const std::vector<std::uint64_t> &from) {
    std::vector<std::uint64_t> words = kept_array(from.size());
    words.assign(from.begin(), from.end());
    return words;
}

void give_back(std::vector<std::uint64_t> &&words) {
    const std::lock_guard<std::mutex> held(pool_lock);
    std::vector<std::vector<std::uint64_t>> &kept = pool();
    if (words.capacity() == 0 || kept.size() >= most_kept)
        return;
    kept.push_back(std::move(words));
}
