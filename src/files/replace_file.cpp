// Replacing a file in one step.
#include "files/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

mode_t usual_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool write_all(int fd, const std::string &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool replace_file(const char *path, const file_writer &write, std::string &why) {
    std::string target = path;
    mode_t mode = usual_mode();
    bool existed = false;
    uid_t owner = 0;
    gid_t group = 0;
    struct stat st;
    if (::stat(path, &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
            return false;
        }
        char resolved[PATH_MAX];
        if (::realpath(path, resolved) != nullptr)
            target = resolved;
        mode = st.st_mode & 07777;
        existed = true;
        owner = st.st_uid;
        group = st.st_gid;
    }
    std::string temporary = target;
    const std::size_t slash = temporary.rfind('/');
    temporary.insert(slash == std::string::npos ? 0 : slash + 1, ".");
    temporary += ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    if (ok && existed && ::fchown(fd, owner, group) != 0)
        ok = errno == EPERM; // another's file becomes ours, with its permissions
    if (!ok)
        why = std::strerror(errno);
    ok = ok && write(fd, temporary.c_str(), why);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
