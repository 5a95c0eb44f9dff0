// `labirynt-maze format [--check] FILE`: the maze as 15 lines of 20 numbers
// in columns, the same grid the game reads. The rewrite is atomic (a
// temporary file beside it, then a rename) and keeps the file's permissions.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "files/replace_file.h"
#include "files/rewrite_allowed.h"
#include "maze_tool/check.h"
#include "maze_tool/commands.h"
#include "maze_tool/maze_layout.h"
#include "maze_tool/options.h"

int format_command(int argc, char **argv) {
    bool check_only = false;
    const option options[] = {{"check", no_argument, nullptr, 'c'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int first;
    const int done = read_options(
        argc, argv, "", options, files_taken::one,
        [&](int, const char *) {
            check_only = true; // --check, the one option besides --help
            return true;
        },
        first);
    if (done >= 0)
        return done;
    const char *path = argv[first];

    const std::unique_ptr<maze_text> maze = load_maze_or_say(path);
    if (!maze)
        return 2;
    const std::vector<finding> findings = reading_findings(*maze);
    if (std::any_of(findings.begin(), findings.end(),
                    [](const finding &f) { return f.level == severity::error; })) {
        for (const finding &f : findings)
            if (f.level == severity::error)
                print_finding(stderr, *maze, f);
        std::fprintf(stderr, "labirynt-maze: '%s' has errors; it is left as it is\n", path);
        return 1;
    }

    const std::string text = formatted_maze(*maze, maze->grid);
    // The laid-out text must give the game the very same grid.
    maze_grid again;
    std::memset(again, 0x55, sizeof again);
    read_maze_text(text.data(), text.size(), again);
    if (std::memcmp(again, maze->grid, sizeof again) != 0) {
        std::fprintf(stderr,
                     "labirynt-maze: internal error: the laid-out maze reads otherwise; "
                     "'%s' is left as it is\n",
                     path);
        return 1;
    }
    if (text == maze->bytes)
        return 0;
    if (check_only) {
        std::fprintf(stderr, "labirynt-maze: '%s' is not laid out as 15 lines of 20 numbers\n",
                     path);
        return 1;
    }
    std::string why;
    if (!rewrite_allowed(path, why)) {
        std::fprintf(stderr, "labirynt-maze: cannot rewrite '%s': %s; it is left as it is\n", path,
                     why.c_str());
        return 1;
    }
    const auto write = [&text](int fd, const char *, std::string &reason) {
        if (write_all(fd, text))
            return true;
        reason = std::strerror(errno);
        return false;
    };
    if (!replace_file(path, write, why)) {
        std::fprintf(stderr, "labirynt-maze: cannot rewrite '%s': %s; it is left as it is\n", path,
                     why.c_str());
        return 1;
    }
    return 0;
}
