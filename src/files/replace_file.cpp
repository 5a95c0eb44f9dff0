// Replacing a file in one step, in its directory opened once.
#include "files/replace_file.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "files/links.h"
#include "files/paths.h"
#include "files/signal_cleanup.h"

namespace {

mode_t usual_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a replacement puts its content at, found once: its directory,
// open, and its name there; what it keeps of the old file.
struct target_file {
    int directory_fd = -1;
    std::string directory;
    std::string name;
    mode_t mode = 0;
    bool existed = false;
    struct stat old {};

    target_file() = default;
    target_file(const target_file &) = delete;
    target_file &operator=(const target_file &) = delete;
    ~target_file() {
        if (directory_fd >= 0)
            ::close(directory_fd);
    }
};

// Why no temporary file could be made: the directory is named when it is
// the cause.
std::string cannot_create(const std::string &directory, int error) {
    if (error != EACCES && error != EPERM && error != EROFS)
        return std::strerror(error);
    return "cannot create a file in its directory '" + directory + "': " + std::strerror(error);
}

const char *kind_refused(const struct stat &st) {
    return S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
}

// The path a link leads to, looked up once; every later step works on the
// directory opened here.
bool find_target(const char *path, const replace_rules &rules, target_file &target,
                 std::string &why) {
    std::string file = path;
    struct stat st;
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        if (rules.links == at_link::refuse) {
            why = "it is a link (to '" + link_target(path) + "'), which is not followed";
            return false;
        }
        if (dangling_link(path, why))
            return false;
        char resolved[PATH_MAX];
        if (::realpath(path, resolved) == nullptr) {
            why = std::strerror(errno);
            return false;
        }
        file = resolved;
    }
    target.directory = directory_of(file);
    target.name = file_name_of(file);
    target.directory_fd =
        ::open(target.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (target.directory_fd < 0) {
        why = cannot_create(target.directory, errno);
        return false;
    }
    target.mode = usual_mode();
    if (::fstatat(target.directory_fd, target.name.c_str(), &target.old, AT_SYMLINK_NOFOLLOW) !=
        0) {
        if (errno != ENOENT) {
            why = std::strerror(errno);
            return false;
        }
    } else if (S_ISLNK(target.old.st_mode)) {
        why = "a link was put at '" + file + "' while it was being looked at";
        return false;
    } else if (!S_ISREG(target.old.st_mode)) {
        why = kind_refused(target.old);
        return false;
    } else {
        target.existed = true;
        target.mode = target.old.st_mode & 07777;
    }
    return !rules.check || rules.check(target.existed ? &target.old : nullptr, target.directory_fd,
                                       target.directory, why);
}

// The name is still the file that was checked (or still free): nothing was
// swapped in while the new content was written.
bool still_the_target(const target_file &target, std::string &why) {
    struct stat now;
    const bool there =
        ::fstatat(target.directory_fd, target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (there == target.existed &&
        (!there || (now.st_dev == target.old.st_dev && now.st_ino == target.old.st_ino)))
        return true;
    why = "'" + target.name + "' in '" + target.directory +
          "' was replaced by another program while it was being written";
    return false;
}

// ".NAME." beside the file: the start of a temporary file's name.
std::string hidden_prefix(const std::string &name) {
    return hidden_beside(name, ".");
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
bool proc_fd_links() {
    return ::access("/proc/self/fd", X_OK) == 0;
}

// A fresh name in the directory, made with the signals held so that none
// falls between its making and `cleanup` knowing it. An unnamed file is
// linked there; otherwise a new empty file is made (`fd` set).
int give_name(signal_cleanup &cleanup, const target_file &target, const std::string &unnamed,
              std::string &named, int &fd) {
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; attempt++) {
        named = hidden_prefix(target.name) + random_suffix();
        const bool made = cleanup.make_named(target.directory_fd, named.c_str(), [&] {
            if (!unnamed.empty())
                return ::linkat(AT_FDCWD, unnamed.c_str(), target.directory_fd, named.c_str(),
                                AT_SYMLINK_FOLLOW) == 0;
            fd = ::openat(target.directory_fd, named.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            return fd >= 0;
        });
        error = made ? 0 : errno;
    }
    if (error != 0)
        named.clear();
    return error;
}

// `unnamed_unlinkable` is set when an unnamed file could not be given a name
// (no /proc, or a kernel that will not link it): worth a try with a named one.
bool replace(const char *path, const file_writer &write, std::string &why,
             const replace_rules &rules, bool try_unnamed, bool &unnamed_unlinkable) {
    unnamed_unlinkable = false;
    target_file target;
    if (!find_target(path, rules, target, why))
        return false;
    signal_cleanup cleanup;

    // The temporary file: unnamed where the file system allows it.
    int fd = -1;
    std::string temporary; // a path that opens it, for the writer
    std::string named;     // its name in the directory, once it has one
    if (try_unnamed && proc_fd_links())
        fd = ::openat(target.directory_fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = give_name(cleanup, target, "", named, fd);
        if (error != 0) {
            why = cannot_create(target.directory, error);
            return false;
        }
    }
    temporary =
        proc_fd_links() ? "/proc/self/fd/" + std::to_string(fd) : target.directory + "/" + named;

    bool ok = ::fchmod(fd, target.mode) == 0;
    if (ok && target.existed && ::fchown(fd, target.old.st_uid, target.old.st_gid) != 0)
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
        int unused = -1;
        const int error = give_name(cleanup, target, temporary, named, unused);
        if (error != 0) {
            ok = false;
            why = cannot_create(target.directory, error);
            unnamed_unlinkable = error != EEXIST && error != ENOSPC && error != EDQUOT;
        }
    }
    ok = ok && still_the_target(target, why);
    // Renamed at once: a name given at the swap lives only a moment.
    const int dir = target.directory_fd;
    if (ok)
        ok = cleanup.unname([&] {
            if (cleanup.interrupted())
                return false; // the signal took the named file away
            if (::renameat(dir, named.c_str(), dir, target.name.c_str()) == 0)
                return true;
            why = std::strerror(errno);
            ::unlinkat(dir, named.c_str(), 0);
            return false;
        });
    else if (!named.empty())
        cleanup.unname([&] { return ::unlinkat(dir, named.c_str(), 0) == 0; });
    // Synced already: a failure to close loses nothing.
    ::close(fd);
    if (cleanup.interrupted() && !ok)
        why = "interrupted by a signal";
    if (ok)
        ::fsync(dir); // the rename lasts through a power cut; it is done either way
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

bool replace_file(const char *path, const file_writer &write, std::string &why,
                  const replace_rules &rules) {
    bool unnamed_unlinkable;
    if (replace(path, write, why, rules, !rules.named_temporary, unnamed_unlinkable))
        return true;
    return unnamed_unlinkable && replace(path, write, why, rules, false, unnamed_unlinkable);
}

bool replace_file_named_temporary(const char *path, const file_writer &write, std::string &why) {
    replace_rules rules;
    rules.named_temporary = true;
    return replace_file(path, write, why, rules);
}
