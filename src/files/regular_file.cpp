// Opening files without ever blocking, and reading them whole.
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

const char *kind_of(const struct stat &st) {
    return S_ISREG(st.st_mode)                          ? "a regular file"
           : S_ISDIR(st.st_mode)                        ? "a directory"
           : S_ISFIFO(st.st_mode)                       ? "a named pipe"
           : S_ISSOCK(st.st_mode)                       ? "a socket"
           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                        : "not a regular file";
}

regular_file refused(file_status status, int error, const struct stat *st = nullptr) {
    return {status, -1, error, st ? static_cast<std::int64_t>(st->st_size) : 0,
            st ? kind_of(*st) : "a file"};
}

// What a stat of the file says about reading it.
file_status judge(const struct stat &st, std::uint64_t limit) {
    if (!S_ISREG(st.st_mode))
        return file_status::not_regular;
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > limit)
        return file_status::too_large;
    return file_status::open;
}

} // namespace

regular_file open_regular_file(const char *path, std::uint64_t limit) {
    // Looked at before it is opened: opening a device or a pipe can have
    // effects of its own, and opening a pipe with no writer can block.
    struct stat st;
    if (::stat(path, &st) != 0)
        return refused(errno == ENOENT || errno == ENOTDIR ? file_status::missing
                                                           : file_status::unreadable,
                       errno);
    if (judge(st, limit) != file_status::open)
        return refused(judge(st, limit), 0, &st);

    // It may have been swapped since: open without blocking and look again.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused(errno == ENOENT ? file_status::missing : file_status::unreadable, errno);
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return refused(file_status::unreadable, error);
    }
    if (judge(st, limit) != file_status::open) {
        ::close(fd);
        return refused(judge(st, limit), 0, &st);
    }
    return {file_status::open, fd, 0, static_cast<std::int64_t>(st.st_size), kind_of(st)};
}

bool read_up_to(int fd, std::size_t limit, std::string &bytes) {
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, &bytes[got], limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break; // shorter than it was: what is there
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}
