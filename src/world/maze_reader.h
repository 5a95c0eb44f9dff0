// How the game reads a maze file: up to 300 whole numbers, row by row, by the
// rules of a "%d" formatted read. White space is skipped, a sign may lead, the
// digits follow; a read that cannot start a number fails there and leaves its
// cell as it was (a sign before the failure is taken, as the formatted read
// takes it). A number of any length keeps the low 16 bits of its exact value,
// read as signed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/map.h"

using maze_grid = std::int16_t[MAP_ROWS][MAP_COLUMNS];

// Reads the grid from text in memory.
void read_maze_text(const char *text, std::size_t length, maze_grid &grid);

// Reads the grid from an open file, reading at most `limit` bytes of it.
void read_maze_fd(int fd, std::size_t limit, maze_grid &grid);

// What one read made of the text, for the level tool.
struct number_read {
    enum outcome { number, no_number, end_of_text };
    // Until a read fills it in: nothing read, at the start of no text.
    outcome what = end_of_text;
    // Offsets in the text. A number runs from `start` (its sign or first
    // digit, after the white space) to one past its last digit at `end`. A
    // read that fails at a character has `start` on the sign or character
    // where it failed and `end` one past what it took (the sign, if any);
    // at the end of the text both are the text's length.
    std::size_t start = 0;
    std::size_t end = 0;
    std::int16_t code = 0; // a number: the code its cell gets
};

using number_report = void (*)(void *context, int read, const number_read &what);

// Reads the grid from text as read_maze_text does and reports every one of
// the 300 reads, in order, to `report`. Returns the offset where reading
// left off.
std::size_t trace_maze_text(const char *text, std::size_t length, maze_grid &grid,
                            number_report report, void *context);

// What one more read from `offset` makes of the text: from where the 300th
// left off, what a 301st read would see (a read carries nothing over from
// the one before it but the place in the text). Offsets count from the
// start of the text.
number_read trace_one_read(const char *text, std::size_t length, std::size_t offset);
