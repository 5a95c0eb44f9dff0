// How the game reads a maze file, a file people edit by hand.
//
// The reader follows a "%d" formatted read number by number, but never holds
// a number in an int: only the low 16 bits of each number are kept, so a
// number of any length is read without overflow. The game's reload and the
// level tool's trace run the very same reads; the trace only listens in.
#include "world/maze_reader.h"

#include <unistd.h>

#include <cerrno>

namespace {

// Characters from a file, read a block at a time, or from text in memory.
class char_source {
  public:
    char_source(int fd, std::size_t limit) : fd(fd), left_to_read(limit), data(block), length(0) {}
    char_source(const char *text, std::size_t length)
        : fd(-1), left_to_read(0), data(text), length(length) {}

    // The next character without taking it, or -1 at the end.
    int peek() {
        if (position == length && !refill())
            return -1;
        return static_cast<unsigned char>(data[position]);
    }
    void take() { position++; }
    // Characters taken so far.
    std::size_t offset() const { return before_block + position; }

    // Takes every character for which `keep` holds, a block at a time, and
    // hands each stretch of them within a block to `use` (its first character
    // and its length): the tight loops that a file of a million spaces or
    // digits spends its time in.
    template <typename Keep, typename Use> void take_while(Keep keep, Use use) {
        do {
            const std::size_t first = position;
            while (position < length && keep(data[position]))
                position++;
            use(data + first, position - first);
        } while (position == length && refill());
    }

  private:
    bool refill() {
        if (fd < 0 || left_to_read == 0)
            return false;
        const std::size_t wanted = left_to_read < sizeof block ? left_to_read : sizeof block;
        ssize_t got;
        do
            got = ::read(fd, block, wanted);
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return false;
        before_block += length;
        length = static_cast<std::size_t>(got);
        left_to_read -= length;
        position = 0;
        return true;
    }

    int fd;
    std::size_t left_to_read;
    char block[4096];
    const char *data;
    std::size_t length;
    std::size_t position = 0;
    std::size_t before_block = 0;
};

// White space as the formatted read skips it: blank, \t, \n, \v, \f, \r.
bool is_space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// One "%d" read. On failure the character that could not start a number stays
// unread (a sign before it is taken, as the formatted read does).
number_read read_number(char_source &in) {
    in.take_while([](char c) { return is_space(c); }, [](const char *, std::size_t) {});
    number_read r{number_read::number, in.offset(), 0, 0};
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.take();
    }
    if (!is_digit(in.peek())) {
        r.end = in.offset();
        r.what =
            in.peek() < 0 && r.end == r.start ? number_read::end_of_text : number_read::no_number;
        return r;
    }
    // The number modulo 65536. Unsigned arithmetic wraps modulo 2^32, which
    // keeps it modulo 65536 as well. And 10^16 = 2^16 * 5^16 is 0 modulo
    // 65536: only the last 16 digits of a stretch count, and digits before a
    // stretch of 16 or more count for nothing at all.
    std::uint32_t low_bits = 0;
    in.take_while([](char c) { return is_digit(c); },
                  [&](const char *digits, std::size_t count) {
                      const std::size_t counted = count < 16 ? count : 16;
                      for (const char *d = digits + count - counted; d < digits + count; d++)
                          low_bits = low_bits * 10 + static_cast<std::uint32_t>(*d - '0');
                  });
    low_bits &= 0xFFFFu;
    if (negative)
        low_bits = (0x10000u - low_bits) & 0xFFFFu;
    r.end = in.offset();
    r.code = static_cast<std::int16_t>(low_bits >= 0x8000u ? static_cast<int>(low_bits) - 0x10000
                                                           : static_cast<int>(low_bits));
    return r;
}

// The 300 reads, row by row. `listen` hears each; the game's own reload
// passes one that does nothing, which the compiler drops.
template <typename Listen> void read_grid(char_source &in, maze_grid &grid, Listen listen) {
    int read = 0;
    for (auto &row : grid) {
        for (auto &cell : row) {
            const number_read r = read_number(in);
            if (r.what == number_read::number)
                cell = r.code; // a failed read leaves its cell as it was
            listen(read++, r);
        }
    }
}

const auto ignore = [](int, const number_read &) {};

} // namespace

void read_maze_text(const char *text, std::size_t length, maze_grid &grid) {
    char_source in(text, length);
    read_grid(in, grid, ignore);
}

void read_maze_fd(int fd, std::size_t limit, maze_grid &grid) {
    char_source in(fd, limit);
    read_grid(in, grid, ignore);
}

std::size_t trace_maze_text(const char *text, std::size_t length, maze_grid &grid,
                            number_report report, void *context) {
    char_source in(text, length);
    read_grid(in, grid, [&](int read, const number_read &r) { report(context, read, r); });
    return in.offset();
}

number_read trace_one_read(const char *text, std::size_t length, std::size_t offset) {
    char_source in(text + offset, length - offset);
    number_read r = read_number(in);
    r.start += offset;
    r.end += offset;
    return r;
}
