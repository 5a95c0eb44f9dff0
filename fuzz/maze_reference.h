// What the C library's own formatted read makes of a maze file: 300 calls of
// fscanf("%d") over the same bytes, each int read keeping its low 16 bits.
// The maze reader must agree with it on every input. fscanf clamps numbers
// beyond a long, so digit runs longer than 18 are first replaced by their
// value modulo 65536; a number is always read with its whole run of digits,
// so this changes nothing else about how the text is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "world/map.h"

namespace maze_reference {

constexpr std::size_t longest_exact_run = 18; // every such number fits in a long

inline std::string shorten_long_numbers(const char *data, std::size_t size) {
    std::string out;
    out.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        if (data[i] < '0' || data[i] > '9') {
            out += data[i++];
            continue;
        }
        std::size_t end = i;
        unsigned residue = 0;
        while (end < size && data[end] >= '0' && data[end] <= '9')
            residue = (residue * 10 + static_cast<unsigned>(data[end++] - '0')) % 65536u;
        if (end - i > longest_exact_run)
            out += std::to_string(residue);
        else
            out.append(data + i, end - i);
        i = end;
    }
    return out;
}

inline void scanf_maze(const char *data, std::size_t size,
                       std::int16_t (&grid)[MAP_ROWS][MAP_COLUMNS]) {
    std::string text = shorten_long_numbers(data, size);
    std::FILE *file = fmemopen(text.data(), text.size(), "r");
    if (file == nullptr)
        return;
    for (auto &row : grid) {
        for (auto &cell : row) {
            int value;
            if (std::fscanf(file, "%d", &value) == 1)
                cell = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
        }
    }
    std::fclose(file);
}

} // namespace maze_reference
