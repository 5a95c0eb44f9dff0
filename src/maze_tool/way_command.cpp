// `labirynt-maze way [--premise start|anywhere] [-o OUT.png [--tiles IMAGE]]
// FILE COLUMN ROW`: the way to a tile, or that none exists, the maze loaded
// each way; with -o, the first way found drawn.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "level/level.h"
#include "level_draw/tiles.h"
#include "maze_tool/command_files.h"
#include "maze_tool/commands.h"
#include "maze_tool/options.h"
#include "maze_tool/picture_file.h"
#include "maze_tool/way_picture.h"

namespace {

// Checks a maze file and a tile position, searches for a way to that tile under each chosen
// premise and prints one line for each search. The first way found is kept for the picture, which
// is drawn only when an output is named. The status is 0 when a way was found and 1 when none was
// or the picture could not be written; files that clash or do not load give 2.
bool read_number(const char *text, int below, int &n) {
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // The bound is exclusive: with below at 5, "4" passes while "5" and "-1" fail. The range is
    // tested on the long, before the cast, so a huge number cannot be narrowed into a valid one.
    if (errno != 0 || end == text || *end != '\0' || v < 0 || v >= below)
        return false;
    n = static_cast<int>(v);
    return true;
}

} // namespace

int way_command(int argc, char **argv) {
    judged_loads judged = judged_loads::both;
    const char *output = nullptr;
    const char *named_tiles = nullptr;
    const option options[] = {{"premise", required_argument, nullptr, 'p'},
                              {"output", required_argument, nullptr, 'o'},
                              {"tiles", required_argument, nullptr, 't'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int first;
    const int done = begin_command(
        argc, argv, "o:", options, files_taken::some,
        [&](int code, const char *argument) {
            if (code == 'o')
                output = argument;
            else if (code == 't')
                named_tiles = argument;
            else
                return read_judged_loads(argv[0], argument, judged);
            return true;
        },
        first);
    if (done >= 0)
        return done;
    // first is the index of FILE, so COLUMN and ROW sit at first + 1 and first + 2; the count has
    // to be right before those entries are read.
    if (argc - first != 3)
        return usage_error(argv[0], "give FILE COLUMN ROW");
    int column, row;
    if (!read_number(argv[first + 1], MAP_COLUMNS, column))
        return usage_error(argv[0], (std::string("invalid column '") + argv[first + 1] +
                                     "': give 0 to " + std::to_string(MAP_COLUMNS - 1))
                                        .c_str());
    if (!read_number(argv[first + 2], MAP_ROWS, row))
        return usage_error(argv[0], (std::string("invalid row '") + argv[first + 2] +
                                     "': give 0 to " + std::to_string(MAP_ROWS - 1))
                                        .c_str());
    if (output != nullptr && output_is_input(output, argv[first], "the maze file"))
        return 2;
    const std::unique_ptr<maze_text> maze = load_maze_or_say(argv[first]);
    if (!maze)
        return 2;
    tile_set tiles = find_tile_set(argv[first], named_tiles);
    // The order matters: the output is compared with the tile set's path before the set is loaded.
    // Without an output neither happens, since the search needs only the grid.
    if (output != nullptr && (output_is_input(output, tiles.path.c_str(), "the tile set") ||
                              !load_tile_set_or_say(tiles)))
        return 2;

    struct asked {
        judged_loads which;
        premise from;
        const char *said;
    };
    // Ties each value of the option to the premise find_way takes and the words printed for it.
    // The order also decides the picture: a way from the start is tried first and so is preferred
    // over one after a walk.
    const asked ways[] = {
        {judged_loads::start, premise::start, "from the start"},
        {judged_loads::anywhere, premise::anywhere, "after a walk before the load"}};
    hero_way drawn;
    for (const asked &a : ways) {
        if (judged != judged_loads::both && judged != a.which)
            continue;
        hero_way way = find_way(maze->grid, a.from, column, row);
        if (way.found)
            std::printf("%s: %s (%zu steps)\n", a.said, way.words.c_str(), way.records.size());
        else
            std::printf("%s: no way into tile %d x %d\n", a.said, column, row);
        // The move comes after the printing above, which still needs the words and records. A
        // second way found is printed but does not replace the first.
        if (way.found && !drawn.found)
            drawn = std::move(way);
    }
    // Pushes the answers out before the picture is written, so that they do not sit in the buffer
    // meanwhile.
    std::fflush(stdout);
    int status = drawn.found ? 0 : 1;
    // With no way found nothing is drawn or written, and the status stays 1.
    if (output != nullptr && drawn.found &&
        write_picture(draw_way_picture(maze->grid, tiles.bitmap, drawn), output) != 0)
        status = 1;
    release_tile_set(tiles);
    return status;
}
