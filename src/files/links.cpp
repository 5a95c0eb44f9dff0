// Links at a path, read without following them.
#include "files/links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

std::string link_target(const std::string &path) {
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

bool dangling_link(const std::string &path, std::string &why) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    if (::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR))
        return false; // it leads somewhere, or it cannot be told
    why = "it is a link to '" + link_target(path) + "', which leads to no file";
    return true;
}
