// Large arrays of words, kept between searches: a fresh one costs a page
// fault per 4 KiB the search touches, and on a virtual machine those cost
// more than the search of a maze itself. One pool for every thread, so that
// a check's second thread, new each time, finds them too.
#pragma once

#include <cstdint>
#include <vector>

// `n` words, all 0, from the pool where it has one.
std::vector<std::uint64_t> zeroed_words(std::size_t n);

// A copy of `words`, from the pool where it has an array for it.
std::vector<std::uint64_t> copied_words(const std::vector<std::uint64_t> &words);

// Keeps `words` for the next zeroed_words, on any thread.
void give_back(std::vector<std::uint64_t> &&words);
