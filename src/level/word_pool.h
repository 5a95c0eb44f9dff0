// Large arrays of words, kept by each thread between searches: a fresh one
// costs a page fault per 4 KiB the search touches, and on a virtual machine
// those cost more than the search of a maze itself.
#pragma once

#include <cstdint>
#include <vector>

// `n` words, all 0, from this thread's pool where it has one.
std::vector<std::uint64_t> zeroed_words(std::size_t n);

// Keeps `words` for this thread's next zeroed_words.
void give_back(std::vector<std::uint64_t> &&words);
