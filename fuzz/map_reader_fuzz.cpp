// Any bytes at all as the maze file. The reader must stay inside its grid,
// give the same grid from memory and from a file, and agree with 300
// formatted reads of "%d" over the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    std::FILE *file = fmemopen(text, size, "r");
    require(file != nullptr, "fmemopen failed");
    read_maze(file, from_file.cells);
    std::fclose(file);
    require(from_file.before == guard && from_file.after == guard, "wrote outside the grid");
    require(same_cells(from_text.cells, from_file.cells), "file and text disagree");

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
