// `labirynt-maze way [--premise start|anywhere] FILE COLUMN ROW`: the
// shortest way to a tile, or that none exists, the maze loaded each way.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "level/level.h"
#include "maze_tool/command_files.h"
#include "maze_tool/commands.h"
#include "maze_tool/options.h"

namespace {

bool read_number(const char *text, int below, int &n) {
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < 0 || v >= below)
        return false;
    n = static_cast<int>(v);
    return true;
}

} // namespace

int way_command(int argc, char **argv) {
    judged_loads judged = judged_loads::both;
    const option options[] = {{"premise", required_argument, nullptr, 'p'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int first;
    const int done = read_options(
        argc, argv, "", options, files_taken::some,
        [&](int, const char *argument) { return read_judged_loads(argv[0], argument, judged); },
        first);
    if (done >= 0)
        return done;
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
    const std::unique_ptr<maze_text> maze = load_maze_or_say(argv[first]);
    if (!maze)
        return 2;

    struct asked {
        judged_loads which;
        premise from;
        const char *said;
    };
    const asked ways[] = {
        {judged_loads::start, premise::start, "from the start"},
        {judged_loads::anywhere, premise::anywhere, "after a walk before the load"}};
    bool any = false;
    for (const asked &a : ways) {
        if (judged != judged_loads::both && judged != a.which)
            continue;
        const hero_way way = find_way(maze->grid, a.from, column, row);
        any = any || way.found;
        if (way.found)
            std::printf("%s: %s (%zu steps)\n", a.said, way.words.c_str(), way.records.size());
        else
            std::printf("%s: no way into tile %d x %d\n", a.said, column, row);
    }
    return any ? 0 : 1;
}
