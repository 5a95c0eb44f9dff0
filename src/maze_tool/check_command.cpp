// `labirynt-maze check [--strict] [--tiles IMAGE] FILE...`
#include <cstdio>
#include <memory>

#include "maze_tool/check.h"
#include "maze_tool/commands.h"
#include "maze_tool/options.h"

int check_command(int argc, char **argv) {
    bool strict = false;
    const char *named_tiles = nullptr;
    const option options[] = {{"strict", no_argument, nullptr, 's'},
                              {"tiles", required_argument, nullptr, 't'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int first;
    const int done = begin_command(
        argc, argv, "", options, files_taken::some,
        [&](int code, const char *argument) {
            if (code == 's')
                strict = true;
            else
                named_tiles = argument;
            return true;
        },
        first);
    if (done >= 0)
        return done;

    bool unreadable = false;
    tally totals;
    int checked = 0;
    for (int i = first; i < argc; i++) {
        const char *path = argv[i];
        const std::unique_ptr<maze_text> maze = load_maze_or_say(path);
        if (!maze) {
            unreadable = true;
            continue;
        }
        tile_set tiles = find_tile_set(path, named_tiles);
        if (!load_tile_set_or_say(tiles, true)) {
            unreadable = true;
            continue;
        }
        const maze_analysis analysis = analyse_maze(*maze, tiles, tiles.bitmap == nullptr);
        release_tile_set(tiles);
        for (const finding &f : analysis.findings) {
            print_finding(stdout, *maze, f);
            totals.count(f);
        }
        checked++;
    }
    if (checked > 0)
        std::printf("%s\n", totals.summary().c_str());
    if (unreadable)
        return 2;
    return totals.errors > 0 || (strict && totals.warnings > 0) ? 1 : 0;
}
