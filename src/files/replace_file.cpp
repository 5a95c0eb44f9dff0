// Replacing a file in one step.
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "files/paths.h"
#include "files/signal_cleanup.h"

namespace {

mode_t usual_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a replacement puts its content at, and what it keeps of the old.
struct target_file {
    std::string path;
    mode_t mode;
    bool existed = false;
    uid_t owner = 0;
    gid_t group = 0;
};

bool find_target(const char *path, target_file &target, std::string &why) {
    target.path = path;
    target.mode = usual_mode();
    struct stat st;
    if (::stat(path, &st) != 0)
        return true; // a new file
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
        return false;
    }
    char resolved[PATH_MAX];
    if (::realpath(path, resolved) != nullptr)
        target.path = resolved;
    target.mode = st.st_mode & 07777;
    target.existed = true;
    target.owner = st.st_uid;
    target.group = st.st_gid;
    return true;
}

// ".NAME." beside the file: the start of a temporary file's name.
std::string hidden_prefix(const std::string &file) {
    return hidden_beside(file, ".");
}

// Six letters or digits, different on every call.
std::string random_suffix() {
    static unsigned calls = 0;
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^
                        (static_cast<unsigned long>(::getpid()) << 20) ^ (++calls * 2654435761u);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 6; i++) {
        suffix += letters[mix % 62];
        mix = mix / 62 + static_cast<unsigned long>(now.tv_sec) * 31 + i;
    }
    return suffix;
}

// Unnamed files are given a name through their /proc/self/fd link.
bool unnamed_files_can_be_linked() {
    return ::access("/proc/self/fd", X_OK) == 0;
}

// Why no temporary file could be made: the directory is named when it is
// the cause.
std::string cannot_create(const std::string &directory, int error) {
    if (error != EACCES && error != EPERM && error != EROFS)
        return std::strerror(error);
    return "cannot create a file in its directory '" + directory + "': " + std::strerror(error);
}

void sync_directory(const std::string &directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename lasts through a power cut; it is done either way
        ::close(fd);
    }
}

// `unnamed_unlinkable` is set when an unnamed file could not be given a name
// (no /proc, or a kernel that will not link it): worth a try with a named one.
bool replace(const char *path, const file_writer &write, std::string &why, bool try_unnamed,
             bool &unnamed_unlinkable) {
    unnamed_unlinkable = false;
    target_file target;
    if (!find_target(path, target, why))
        return false;
    const std::string directory = directory_of(target.path);
    signal_cleanup cleanup;

    // The temporary file: unnamed where the file system allows it.
    int fd = -1;
    std::string temporary; // a path to it, for the writer
    std::string named;     // its name in the directory, once it has one
    if (try_unnamed && unnamed_files_can_be_linked()) {
        fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0)
            temporary = "/proc/self/fd/" + std::to_string(fd);
    }
    if (fd < 0) {
        named = hidden_prefix(target.path) + "XXXXXX";
        if (!cleanup.make_named(&named[0], [&] { return (fd = ::mkstemp(&named[0])) >= 0; })) {
            why = cannot_create(directory, errno);
            return false;
        }
        temporary = named;
    }

    bool ok = ::fchmod(fd, target.mode) == 0;
    if (ok && target.existed && ::fchown(fd, target.owner, target.group) != 0)
        ok = errno == EPERM; // another's file becomes ours, with its permissions
    if (!ok)
        why = std::strerror(errno);
    ok = ok && write(fd, temporary.c_str(), why);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    // The swap: an unnamed file gets its name now, a moment before the rename.
    if (ok && named.empty()) {
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; attempt++) {
            named = hidden_prefix(target.path) + random_suffix();
            error = cleanup.make_named(&named[0],
                                       [&] {
                                           return ::linkat(AT_FDCWD, temporary.c_str(), AT_FDCWD,
                                                           named.c_str(), AT_SYMLINK_FOLLOW) == 0;
                                       })
                        ? 0
                        : errno;
        }
        if (error != 0) {
            ok = false;
            named.clear();
            why = cannot_create(directory, error);
            unnamed_unlinkable = error != EEXIST && error != ENOSPC && error != EDQUOT;
        }
    }
    // Renamed at once: a name given at the swap lives only a moment.
    if (ok)
        ok = cleanup.unname([&] {
            if (cleanup.interrupted())
                return false; // the signal took the named file away
            if (::rename(named.c_str(), target.path.c_str()) == 0)
                return true;
            why = std::strerror(errno);
            ::unlink(named.c_str());
            return false;
        });
    else if (!named.empty())
        cleanup.unname([&] { return ::unlink(named.c_str()) == 0; });
    // Synced already: a failure to close loses nothing.
    ::close(fd);
    if (cleanup.interrupted() && !ok)
        why = "interrupted by a signal";
    if (ok)
        sync_directory(directory);
    return ok;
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

file_writer text_writer(std::string text) {
    return [text = std::move(text)](int fd, const char *, std::string &why) {
        if (write_all(fd, text))
            return true;
        why = std::strerror(errno);
        return false;
    };
}

bool replace_file(const char *path, const file_writer &write, std::string &why) {
    bool unnamed_unlinkable;
    if (replace(path, write, why, true, unnamed_unlinkable))
        return true;
    return unnamed_unlinkable && replace(path, write, why, false, unnamed_unlinkable);
}

bool replace_file_named_temporary(const char *path, const file_writer &write, std::string &why) {
    bool unnamed_unlinkable;
    return replace(path, write, why, false, unnamed_unlinkable);
}
