// `labirynt-maze format [--check] [--fix] FILE`: the maze as 15 lines of 20
// numbers in columns, the same grid the game reads, and below it whatever
// followed the 300th number, as it was. The rewrite is atomic (see
// replace_file.h), keeps the file's permissions, and is refused when it
// would surprise the file's owner (see rewrite_allowed.h). --fix first
// repairs what editors write that the game cannot read (see text_repair.h).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "files/rewrite_file.h"
#include "level/level.h"
#include "maze_tool/command_files.h"
#include "maze_tool/commands.h"
#include "maze_tool/options.h"
#include "maze_tool/print_finding.h"

namespace {

bool has_errors(const std::vector<finding> &findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const finding &f) { return f.level == severity::error; });
}

// The maze as --fix would repair it; null when there is nothing to repair
// or it cannot be repaired (`refused` says why).
std::unique_ptr<maze_text> repaired(const maze_text &maze, text_repair &repair) {
    repair = text_repair();
    if (maze.status != maze_file_status::open)
        return nullptr;
    repair = repaired_text(maze.bytes);
    if (!repair.refused.empty() || repair.changes.empty())
        return nullptr;
    auto fixed = std::make_unique<maze_text>(maze);
    fixed->bytes = repair.text;
    read_maze_bytes(*fixed, initial_map);
    return fixed;
}

// Refuses a maze the game does not read as it stands: its errors, and
// whether --fix would mend them.
int refuse_errors(const char *path, const maze_text &reading, const std::vector<finding> &findings,
                  bool fixing, const maze_text &original) {
    if (fixing && &reading != &original)
        std::fprintf(stderr,
                     "labirynt-maze: '%s' after --fix's repairs (lines and columns in the "
                     "repaired text):\n",
                     path);
    for (const finding &f : findings)
        if (f.level == severity::error)
            print_finding(stderr, reading, f);
    text_repair repair;
    const std::unique_ptr<maze_text> fixed = fixing ? nullptr : repaired(original, repair);
    const bool fix_mends = fixed && !has_errors(reading_findings(*fixed));
    std::fprintf(stderr, "labirynt-maze: '%s' has errors; it is left as it is%s\n", path,
                 fix_mends ? "; 'labirynt-maze format --fix' repairs them" : "");
    return 1;
}

} // namespace

int format_command(int argc, char **argv) {
    bool check_only = false, fix = false;
    const option options[] = {{"check", no_argument, nullptr, 'c'},
                              {"fix", no_argument, nullptr, 'f'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int first;
    const int done = read_options(
        argc, argv, "", options, files_taken::one,
        [&](int code, const char *) {
            (code == 'c' ? check_only : fix) = true;
            return true;
        },
        first);
    if (done >= 0)
        return done;
    const char *path = argv[first];

    const std::unique_ptr<maze_text> maze = load_maze_or_say(path);
    if (!maze)
        return 2;
    text_repair repair;
    const std::unique_ptr<maze_text> fixed = fix ? repaired(*maze, repair) : nullptr;
    if (!repair.refused.empty()) {
        std::fprintf(stderr, "labirynt-maze: cannot fix '%s': %s; it is left as it is\n", path,
                     repair.refused.c_str());
        return 1;
    }
    const maze_text &reading = fixed ? *fixed : *maze;
    const std::vector<finding> findings = reading_findings(reading);
    if (has_errors(findings))
        return refuse_errors(path, reading, findings, fix, *maze);

    const std::string text = formatted_maze(reading, reading.grid);
    // The laid-out text must give the game the very same grid.
    maze_grid again;
    std::memset(again, 0x55, sizeof again);
    read_maze_text(text.data(), text.size(), again);
    if (std::memcmp(again, reading.grid, sizeof again) != 0) {
        std::fprintf(stderr,
                     "labirynt-maze: internal error: the laid-out maze reads otherwise; "
                     "'%s' is left as it is\n",
                     path);
        return 1;
    }
    const auto say_repairs = [&](const char *done_or_not) {
        for (const std::string &change : repair.changes)
            std::printf("%s: %s %s\n", path, done_or_not, change.c_str());
    };
    if (text == maze->bytes)
        return 0;
    if (check_only) {
        say_repairs("--fix would repair:");
        if (text != reading.bytes)
            std::fprintf(stderr, "labirynt-maze: '%s' is not laid out as 15 lines of 20 numbers\n",
                         path);
        return 1;
    }
    std::string why;
    if (!rewrite_file(path, text_writer(text), why)) {
        std::fprintf(stderr, "labirynt-maze: cannot rewrite '%s': %s; it is left as it is\n", path,
                     why.c_str());
        return 1;
    }
    say_repairs("repaired:");
    return 0;
}
