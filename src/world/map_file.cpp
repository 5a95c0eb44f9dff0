// Loading the maze layout from "liczby.txt", a file people edit by hand.
//
// The reader follows a "%d" formatted read number by number, but never holds
// a number in an int: only the low 16 bits of each number are kept, so a
// number of any length is read without overflow.
#include "world/map_file.h"

#include <cstdint>

namespace {

// Characters from a file, read a block at a time, or from text in memory.
class char_source {
  public:
    explicit char_source(std::FILE *file) : file(file), data(block), length(0) {}
    char_source(const char *text, std::size_t length) : file(nullptr), data(text), length(length) {}

    // The next character without taking it, or -1 at the end.
    int peek() {
        if (position == length && !refill())
            return -1;
        return static_cast<unsigned char>(data[position]);
    }
    void take() { position++; }

  private:
    bool refill() {
        if (file == nullptr)
            return false;
        length = std::fread(block, 1, sizeof block, file);
        position = 0;
        return length > 0;
    }

    std::FILE *file;
    char block[4096];
    const char *data;
    std::size_t length;
    std::size_t position = 0;
};

bool is_space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// One "%d" read. On failure the character that could not start a number stays
// unread (a sign before it is taken, as the formatted read does).
bool read_number(char_source &in, std::int16_t &code) {
    while (is_space(in.peek()))
        in.take();
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.take();
    }
    if (!is_digit(in.peek()))
        return false;
    std::uint32_t low_bits = 0; // the number modulo 65536
    for (int c = in.peek(); is_digit(c); c = in.peek()) {
        low_bits = (low_bits * 10 + static_cast<std::uint32_t>(c - '0')) & 0xFFFFu;
        in.take();
    }
    if (negative)
        low_bits = (0x10000u - low_bits) & 0xFFFFu;
    code = static_cast<std::int16_t>(low_bits >= 0x8000u ? static_cast<int>(low_bits) - 0x10000
                                                         : static_cast<int>(low_bits));
    return true;
}

void read_grid(char_source &in, std::int16_t (&grid)[MAP_ROWS][MAP_COLUMNS]) {
    for (auto &row : grid)
        for (auto &cell : row)
            read_number(in, cell); // a failed read leaves its cell as it was
}

} // namespace

void read_maze(std::FILE *file, std::int16_t (&grid)[MAP_ROWS][MAP_COLUMNS]) {
    char_source in(file);
    read_grid(in, grid);
}

void read_maze_text(const char *text, std::size_t length,
                    std::int16_t (&grid)[MAP_ROWS][MAP_COLUMNS]) {
    char_source in(text, length);
    read_grid(in, grid);
}

void reload_map() {
    std::FILE *file = std::fopen(MAZE_FILE, "r");
    if (file == nullptr)
        return;
    read_maze(file, map);
    std::fclose(file);
}
