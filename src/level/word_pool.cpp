// A few arrays per thread: a search takes four at most at a time.
#include "level/word_pool.h"

namespace {

std::vector<std::vector<std::uint64_t>> &pool() {
    thread_local std::vector<std::vector<std::uint64_t>> kept;
    return kept;
}

constexpr std::size_t most_kept = 8;

} // namespace

std::vector<std::uint64_t> zeroed_words(std::size_t n) {
    std::vector<std::vector<std::uint64_t>> &kept = pool();
    // The smallest kept array that holds n without growing, else a new one.
    auto best = kept.end();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->capacity() >= n && (best == kept.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == kept.end())
        return std::vector<std::uint64_t>(n, 0);
    std::vector<std::uint64_t> words = std::move(*best);
    kept.erase(best);
    words.assign(n, 0);
    return words;
}

void give_back(std::vector<std::uint64_t> &&words) {
    std::vector<std::vector<std::uint64_t>> &kept = pool();
    if (words.capacity() == 0 || kept.size() >= most_kept)
        return;
    kept.push_back(std::move(words));
}
