// Opening the maze file without ever blocking, and reloading the map from it.
#include "world/map_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "game_constants.h"

namespace {

maze_file refused(maze_file_status status, int error = 0, std::int64_t size = 0) {
    return {status, -1, error, size};
}

// What a stat of the file says about reading it.
maze_file_status judge(const struct stat &st) {
    if (!S_ISREG(st.st_mode))
        return maze_file_status::not_regular;
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > MAZE_FILE_LIMIT)
        return maze_file_status::too_large;
    return maze_file_status::open;
}

} // namespace

maze_file open_maze_file(const char *path) {
    // Looked at before it is opened: opening a device or a pipe can have
    // effects of its own, and opening a pipe with no writer can block.
    struct stat st;
    if (::stat(path, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? refused(maze_file_status::missing, errno)
                                                   : refused(maze_file_status::unreadable, errno);
    if (judge(st) != maze_file_status::open)
        return refused(judge(st), 0, st.st_size);

    // It may have been swapped since: open without blocking and look again.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused(errno == ENOENT ? maze_file_status::missing : maze_file_status::unreadable,
                       errno);
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return refused(maze_file_status::unreadable, error);
    }
    if (judge(st) != maze_file_status::open) {
        ::close(fd);
        return refused(judge(st), 0, st.st_size);
    }
    return {maze_file_status::open, fd, 0, static_cast<std::int64_t>(st.st_size)};
}

void reload_map() {
    const maze_file file = open_maze_file(MAZE_FILE);
    if (file.status != maze_file_status::open)
        return;
    // Bounded by the limit too, should the file grow while it is read.
    read_maze_fd(file.fd, MAZE_FILE_LIMIT, map);
    ::close(file.fd);
}
