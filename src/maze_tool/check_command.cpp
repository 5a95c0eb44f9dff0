// `labirynt-maze check [--strict] [--json] [--premise start|anywhere]
// [--tiles IMAGE] FILE...`
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "level/level.h"
#include "maze_tool/command_files.h"
#include "maze_tool/commands.h"
#include "maze_tool/options.h"
#include "maze_tool/print_finding.h"

// Checks each maze file named on the command line and prints its findings with their fixes, as
// text or JSON. check_command reads the options through begin_command, then takes each file
// through loading, analysis, fixes and printing. The tally and the unreadable flag gather over all
// the files and decide the exit status at the end, so one bad file does not stop the rest.
bool read_judged_loads(const char *command, const char *argument, judged_loads &judged) {
    if (std::strcmp(argument, "start") == 0)
        judged = judged_loads::start;
    else if (std::strcmp(argument, "anywhere") == 0)
        judged = judged_loads::anywhere;
    else {
        usage_error(
            command,
            (std::string("invalid premise '") + argument + "': give start or anywhere").c_str());
        return false;
    }
    return true;
}

int check_command(int argc, char **argv) {
    bool strict = false, json = false;
    // Stands unless --premise narrows it.
    judged_loads judged = judged_loads::both;
    const char *named_tiles = nullptr;
    const option options[] = {
        {"strict", no_argument, nullptr, 's'},        {"json", no_argument, nullptr, 'j'},
        {"premise", required_argument, nullptr, 'p'}, {"tiles", required_argument, nullptr, 't'},
        {"help", no_argument, nullptr, 'h'},          {nullptr, 0, nullptr, 0}};
    int first;
    const int done = begin_command(
        argc, argv, "", options, files_taken::some,
        [&](int code, const char *argument) {
            // The last branch takes whatever code is left as --tiles, so a new option needs its
            // own test ahead of it.
            if (code == 's')
                strict = true;
            else if (code == 'j')
                json = true;
            else if (code == 'p')
                return read_judged_loads(argv[0], argument, judged);
            else
                named_tiles = argument;
            return true;
        },
        first);
    // A status of 0 or more means the command is already finished; only a negative one goes on to
    // the files.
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
        // With `true` passed above, a tile set beside the maze may fail and still get here without
        // a bitmap; that is then judged as part of the maze.
        const bool failed = tiles.bitmap == nullptr;
        const maze_analysis analysis = analyse_maze(*maze, tiles, failed, judged);
        // Runs before the release because it takes the tile set; fixes[f] belongs to findings[f],
        // so neither list may be reordered alone.
        const auto fixes = maze_fixes(*maze, analysis, tiles, failed);
        release_tile_set(tiles);
        for (std::size_t f = 0; f < analysis.findings.size(); f++) {
            if (json) {
                print_finding_json(stdout, *maze, analysis.findings[f], fixes[f]);
            } else {
                print_finding(stdout, *maze, analysis.findings[f]);
                for (const tile_fix &fix : fixes[f])
                    std::printf("fix: %s\n", fix_words(fix).c_str());
                const std::string none = no_fix_words(analysis.findings[f], fixes[f]);
                if (!none.empty())
                    std::printf("fix: %s\n", none.c_str());
            }
            // Counted under --json too, since the exit status rests on the totals.
            totals.count(analysis.findings[f]);
        }
        checked++;
    }
    // Left out under --json, so that this line of plain text does not mix with the JSON findings.
    if (checked > 0 && !json)
        std::printf("%s\n", totals.summary().c_str());
    // Comes before the verdict on the mazes: one unreadable file gives 2 even when another has
    // errors.
    if (unreadable)
        return 2;
    // Three warnings and no errors give 0, or 1 under --strict.
    return totals.errors > 0 || (strict && totals.warnings > 0) ? 1 : 0;
}
