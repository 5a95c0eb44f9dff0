// `labirynt-maze fix [--name NAME]... [--dry-run] FILE`: applies the first
// fix of each finding (or of the named kinds), one at a time, checking the
// maze again after each so that no two fixes fight, then rewrites the file
// once, as `format` does (the same refusals, an atomic replace), each
// number changed in place and every other byte kept.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "files/rewrite_file.h"
#include "level/fixes.h"
#include "level/level.h"
#include "maze_tool/command_files.h"
#include "maze_tool/commands.h"
#include "maze_tool/options.h"
#include "maze_tool/print_finding.h"

namespace {

// A fix cannot mend more findings than the maze has cells: past that, the
// fixes would be undoing each other.
constexpr int most_rounds = MAZE_CELLS;

bool wanted(const std::set<std::string> &names, const finding &f) {
    return f.level != severity::note && (names.empty() || names.count(f.name) > 0);
}

// Reading errors stop the game's reading before cells a fix would change:
// `format --fix` repairs what it can. Too few numbers is what a fix writes.
bool reading_refused(const char *path, const maze_text &maze) {
    bool refused = false;
    for (const finding &f : reading_findings(maze))
        if (f.level == severity::error && f.name != "too-few-numbers") {
            print_finding(stderr, maze, f);
            refused = true;
        }
    if (refused)
        std::fprintf(stderr,
                     "labirynt-maze: '%s' has errors a change of tiles does not mend; it is left "
                     "as it is (labirynt-maze format --fix repairs what editors write)\n",
                     path);
    return refused;
}

} // namespace

int fix_command(int argc, char **argv) {
    bool dry_run = false;
    std::set<std::string> names;
    const option options[] = {{"name", required_argument, nullptr, 'n'},
                              {"dry-run", no_argument, nullptr, 'd'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int first;
    const int done = begin_command(
        argc, argv, "", options, files_taken::one,
        [&](int code, const char *argument) {
            if (code == 'd')
                dry_run = true;
            else
                names.insert(argument);
            return true;
        },
        first);
    if (done >= 0)
        return done;
    const char *path = argv[first];
    const std::unique_ptr<maze_text> original = load_maze_or_say(path);
    if (!original)
        return 2;
    if (original->status != maze_file_status::open) {
        for (const finding &f : reading_findings(*original))
            print_finding(stderr, *original, f);
        std::fprintf(stderr, "labirynt-maze: '%s' is left as it is\n", path);
        return 1;
    }
    if (reading_refused(path, *original))
        return 1;
    tile_set tiles = find_tile_set(path, nullptr);
    if (!load_tile_set_or_say(tiles, true))
        return 2;
    const bool failed = tiles.bitmap == nullptr;

    maze_text maze = *original;
    bool unmended = false;
    for (int round = 0; round < most_rounds; round++) {
        const maze_analysis analysis = analyse_maze(maze, tiles, failed, judged_loads::both);
        const auto fixes = maze_fixes(maze, analysis, tiles, failed);
        std::size_t which = fixes.size();
        unmended = false;
        for (std::size_t i = 0; i < fixes.size(); i++) {
            if (!wanted(names, analysis.findings[i]))
                continue;
            if (fixes[i].empty())
                unmended = true;
            else if (which == fixes.size())
                which = i;
        }
        if (which == fixes.size())
            break;
        const tile_fix &fix = fixes[which].front();
        for (const tile_change &t : fix) {
            const bool held = maze.sets(t.row, t.column);
            const std::size_t at =
                held ? maze.reads[t.row * MAP_COLUMNS + t.column].start : maze.bytes.size();
            int line, column;
            maze.place(at, line, column);
            const std::string old =
                held ? std::to_string(maze.grid[t.row][t.column]) : std::string("none");
            const bool wraps =
                held && maze.bytes.compare(at, maze.reads[t.row * MAP_COLUMNS + t.column].end - at,
                                           old) != 0;
            std::printf(
                "%s:%d:%d: %s: %s -> %d [%s]\n", path, line, column,
                tile_name(t.column, t.row).c_str(),
                wraps ? maze.bytes.substr(at, maze.reads[t.row * MAP_COLUMNS + t.column].end - at)
                            .c_str()
                      : old.c_str(),
                t.code, analysis.findings[which].name.c_str());
        }
        maze.bytes = text_with_fix(maze, fix);
        read_maze_bytes(maze, initial_map);
    }
    release_tile_set(tiles);
    if (!dry_run && maze.bytes != original->bytes) {
        std::string why;
        if (!rewrite_file(path, text_writer(maze.bytes), why)) {
            std::fprintf(stderr, "labirynt-maze: cannot rewrite '%s': %s; it is left as it is\n",
                         path, why.c_str());
            return 1;
        }
    }
    return unmended ? 1 : 0;
}
