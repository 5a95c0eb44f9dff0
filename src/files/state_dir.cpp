// Finding and making the player's state directory.
#include "files/state_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A HOME that is unset, empty or relative is passed over for the password entry of the real user
// id; an empty result means that neither gave a directory.
std::string home_directory() {
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    const passwd *entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Makes every missing directory of `path` (0700: what is kept there is the
// player's alone); false with errno set.
bool make_directories(const std::string &path) {
    // The search starts at 1 to step over the root slash. For "/a/b" the parts are "/a" and then,
    // with no slash left, the whole "/a/b", after which the loop ends.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST is no failure: parents usually exist already, and they keep the permissions they
        // have.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST is also what `mkdir` gives for a plain file of that name, so the end result is looked
    // at. `stat` follows links, so a link to a directory will do.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        // `stat` succeeded, so errno is set by hand for the caller's message.
        errno = ENOTDIR;
        return false;
    }
    return true;
}

} // namespace

std::string player_state_directory(std::string &why, bool make) {
    const char *state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const std::string home = home_directory();
        if (home.empty()) {
            why = "no home directory is known (HOME is not set)";
            return "";
        }
        base = home + "/.local/state";
    }
    const std::string directory = base + "/labirynt";
    struct stat st;
    // Without `make` this look is all that happens, and nothing is created.
    if (!make && (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        why = "'" + directory + "' is not there";
        return "";
    }
    if (make && !make_directories(directory)) {
        why = "cannot make '" + directory + "': " + std::strerror(errno);
        return "";
    }
    return directory;
}
