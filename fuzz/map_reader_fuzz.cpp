// Any bytes at all as the maze file. The reader must stay inside its grid,
// give the same grid from memory, from a file and traced for the level tool,
// and agree with 300 formatted reads of "%d" over the same bytes; the trace
// must say truly where each number stands and what it reads as.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include "maze_reference.h"
#include "world/map_file.h"

namespace {

// Guard words on both sides catch a write just outside the cells, which
// AddressSanitizer cannot see inside one object.
struct guarded_grid {
    std::uint64_t before;
    std::int16_t cells[MAP_ROWS][MAP_COLUMNS];
    std::uint64_t after;
};
constexpr std::uint64_t guard = 0x6C616279726E7421u;

void start(guarded_grid &g) {
    g.before = guard;
    g.after = guard;
    std::memcpy(g.cells, initial_map, sizeof g.cells);
}

void require(bool holds, const char *what) {
    if (!holds) {
        std::fprintf(stderr, "maze reader fault: %s\n", what);
        std::abort();
    }
}

bool same_cells(const std::int16_t (&a)[MAP_ROWS][MAP_COLUMNS],
                const std::int16_t (&b)[MAP_ROWS][MAP_COLUMNS]) {
    return std::memcmp(a, b, sizeof a) == 0;
}

// What the trace heard, checked read by read against the text itself.
struct trace_check {
    const char *text;
    std::size_t size;
    std::size_t last_end = 0;
    int reads = 0;
    bool ended = false; // a read failed where no later read can succeed
};

// The code of "[+-]digits" in [start, end), worked out afresh: the exact
// value modulo 65536, read as signed.
std::int16_t code_of(const char *text, std::size_t start, std::size_t end) {
    bool negative = text[start] == '-';
    if (text[start] == '+' || text[start] == '-')
        start++;
    unsigned residue = 0;
    for (std::size_t i = start; i < end; i++)
        residue = (residue * 10 + static_cast<unsigned>(text[i] - '0')) % 65536u;
    if (negative)
        residue = (65536u - residue) % 65536u;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(residue));
}

void hear(void *context, int read, const number_read &r) {
    trace_check &t = *static_cast<trace_check *>(context);
    require(read == t.reads++, "reads reported out of order");
    require(t.last_end <= r.start && r.start <= r.end && r.end <= t.size, "offsets out of place");
    for (std::size_t i = t.last_end; i < r.start; i++)
        require(t.text[i] == ' ' || (t.text[i] >= '\t' && t.text[i] <= '\r'),
                "skipped something that is not white space");
    if (r.what == number_read::number) {
        require(!t.ended, "a number after the reading stopped for good");
        const std::size_t digits = r.start + (t.text[r.start] == '+' || t.text[r.start] == '-');
        require(digits < r.end, "a number with no digit");
        for (std::size_t i = digits; i < r.end; i++)
            require(t.text[i] >= '0' && t.text[i] <= '9', "a number with a non-digit");
        require(r.end == t.size || t.text[r.end] < '0' || t.text[r.end] > '9',
                "a number cut short");
        require(r.code == code_of(t.text, r.start, r.end), "a number read as the wrong code");
    } else if (r.what == number_read::end_of_text) {
        require(r.start == t.size, "the end of the text before its end");
    } else {
        require(r.start < t.size, "a failed read past the end");
        t.ended = t.ended || r.end == r.start;
    }
    t.last_end = r.end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static char empty[1];
    char *text = size == 0 ? empty : reinterpret_cast<char *>(const_cast<std::uint8_t *>(data));

    guarded_grid from_text;
    start(from_text);
    read_maze_text(text, size, from_text.cells);
    require(from_text.before == guard && from_text.after == guard, "wrote outside the grid");

    guarded_grid from_file;
    start(from_file);
    // A file in memory, read through the descriptor as the game reads one.
    static const int fd = memfd_create("maze", 0);
    require(fd >= 0, "memfd_create failed");
    require(ftruncate(fd, 0) == 0 && pwrite(fd, text, size, 0) == static_cast<ssize_t>(size) &&
                lseek(fd, 0, SEEK_SET) == 0,
            "cannot write the file in memory");
    read_maze_fd(fd, MAZE_FILE_LIMIT, from_file.cells);
    require(from_file.before == guard && from_file.after == guard, "wrote outside the grid");
    require(same_cells(from_text.cells, from_file.cells), "file and text disagree");

    guarded_grid traced;
    start(traced);
    trace_check heard{text, size};
    const std::size_t left_off = trace_maze_text(text, size, traced.cells, hear, &heard);
    require(traced.before == guard && traced.after == guard, "wrote outside the grid");
    require(heard.reads == MAP_ROWS * MAP_COLUMNS, "not every read reported");
    require(left_off == heard.last_end, "reading left off elsewhere than the last read");
    require(same_cells(from_text.cells, traced.cells), "the trace and the reader disagree");

    guarded_grid by_fscanf;
    start(by_fscanf);
    maze_reference::scanf_maze(text, size, by_fscanf.cells);
    require(same_cells(from_text.cells, by_fscanf.cells), "differs from fscanf(\"%d\")");

    // The game's own grid, the one the tile scan and the drawing index.
    restore_initial_map();
    read_maze_text(text, size, map);
    require(same_cells(map, from_text.cells), "the game's grid differs");
    return 0;
}
