// `labirynt-maze format [--check] FILE`: the maze as 15 lines of 20 numbers
// in columns, the same grid the game reads. The rewrite is atomic (a
// temporary file beside it, then a rename) and keeps the file's permissions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "maze_tool/check.h"
#include "maze_tool/commands.h"
#include "maze_tool/options.h"

namespace {

// The grid laid out: every code right-aligned to the widest, one space apart.
std::string laid_out(const maze_grid &grid) {
    std::size_t width = 1;
    for (const auto &row : grid)
        for (std::int16_t code : row)
            width = std::max(width, std::to_string(code).size());
    std::string text;
    for (const auto &row : grid) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const std::string code = std::to_string(row[column]);
            text += std::string(column == 0 ? 0 : 1, ' ') + std::string(width - code.size(), ' ') +
                    code;
        }
        text += '\n';
    }
    return text;
}

bool write_all(int fd, const std::string &text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Puts `text` in place of the file at `path` in one step: written beside it,
// given its permissions, synced, then renamed over it. A link stays a link:
// the file it leads to is the one replaced. On failure nothing is changed.
bool replace_file(const char *path, const std::string &text) {
    char resolved[PATH_MAX];
    if (::realpath(path, resolved) == nullptr)
        return false;
    struct stat st;
    if (::stat(resolved, &st) != 0)
        return false;
    std::string temporary = resolved;
    const std::size_t slash = temporary.rfind('/');
    temporary.insert(slash + 1, ".");
    temporary += ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    bool ok = write_all(fd, text) && ::fchmod(fd, st.st_mode & 07777) == 0;
    if (ok && ::fchown(fd, st.st_uid, st.st_gid) != 0)
        ok = errno == EPERM; // another owner's file: it stays ours, with its permissions
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), resolved) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
    }
    return ok;
}

} // namespace

int format_command(int argc, char **argv) {
    bool check_only = false;
    const option options[] = {{"check", no_argument, nullptr, 'c'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int first;
    const int done = read_options(
        argc, argv, "", options, [&](int, const char *) { return check_only = true; }, first);
    if (done >= 0)
        return done;
    if (first == argc)
        return usage_error(argv[0], "missing FILE");
    if (argc - first > 1)
        return usage_error(argv[0], "one FILE at a time");
    const char *path = argv[first];

    auto maze = std::make_unique<maze_text>();
    if (!load_maze_text(path, initial_map, *maze)) {
        std::fprintf(stderr, "labirynt-maze: cannot read '%s': %s\n", path,
                     unreadable_reason(*maze).c_str());
        return 2;
    }
    const std::vector<finding> findings = reading_findings(*maze);
    if (std::any_of(findings.begin(), findings.end(),
                    [](const finding &f) { return f.level == severity::error; })) {
        for (const finding &f : findings)
            if (f.level == severity::error)
                print_finding(stderr, *maze, f);
        std::fprintf(stderr, "labirynt-maze: '%s' has errors; it is left as it is\n", path);
        return 1;
    }

    const std::string text = laid_out(maze->grid);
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
    if (maze->after_last.what == number_read::number)
        std::fprintf(stderr,
                     "labirynt-maze: '%s': dropped what follows the 300th number, which the "
                     "game never reads\n",
                     path);
    if (!replace_file(path, text)) {
        std::fprintf(stderr, "labirynt-maze: cannot rewrite '%s': %s; it is left as it is\n", path,
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
