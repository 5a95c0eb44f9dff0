// The refusals shared by everything that rewrites a user's file.
#include "files/rewrite_allowed.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/paths.h"

namespace {

std::string quoted(const std::string &path) {
    return "'" + path + "'";
}

std::string user_name(uid_t uid) {
    const passwd *p = ::getpwuid(uid);
    return p != nullptr ? std::string(p->pw_name) : "uid " + std::to_string(uid);
}

std::string group_name(gid_t gid) {
    const group *g = ::getgrgid(gid);
    return g != nullptr ? std::string(g->gr_name) : "gid " + std::to_string(gid);
}

bool in_my_groups(gid_t gid) {
    if (gid == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; i++)
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    return false;
}

// Whether the directory takes a new file and a rename into it.
bool directory_takes_files(const std::string &directory, std::string &why) {
    if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return true;
    if (errno == EROFS)
        why = "its directory " + quoted(directory) +
              " is on a read-only file system, where no file can be rewritten";
    else if (errno == EACCES)
        why = "its directory " + quoted(directory) +
              " is read-only to you, and a rewrite writes a new file there and renames it over "
              "this one: allow writing to the directory";
    else
        why = "its directory " + quoted(directory) + " cannot be written: " + std::strerror(errno);
    return false;
}

} // namespace

bool rewrite_allowed(const char *path, std::string &why) {
    struct stat st;
    if (::stat(path, &st) != 0) {
        if (errno != ENOENT) {
            why = std::strerror(errno);
            return false;
        }
        return directory_takes_files(directory_of(path), why); // a new file
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
        return false;
    }
    if ((st.st_mode & S_IWUSR) == 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        why = std::string("it is read-only (mode ") + mode + "): chmod u+w allows the rewrite";
        return false;
    }
    if (st.st_nlink > 1) {
        const nlink_t others = st.st_nlink - 1;
        why = "it has " + std::to_string(st.st_nlink) +
              " names (hard links), and a rewrite would part them: this name would lead to the "
              "new content, and " +
              (others == 1 ? std::string("the other name")
                           : std::to_string(others) + " other names") +
              " to the old. Remove the other names, or edit the file in place";
        return false;
    }
    // The new file is the caller's: only the superuser can give it back to
    // another owner, and only a group of the caller's own is given back.
    const bool superuser = ::geteuid() == 0;
    if (!superuser && st.st_uid != ::geteuid()) {
        why = "it belongs to " + user_name(st.st_uid) +
              ", and a rewrite by you would make the new file yours: ask " + user_name(st.st_uid) +
              " to rewrite it";
        return false;
    }
    if (!superuser && !in_my_groups(st.st_gid)) {
        why = "its group is " + group_name(st.st_gid) +
              ", which is not one of yours, and a rewrite would give the new file a group of "
              "yours: ask a member of " +
              group_name(st.st_gid) + " to rewrite it";
        return false;
    }
    // The directory that gets the new file: a link's target's.
    struct stat link;
    char resolved[PATH_MAX];
    const bool is_link = ::lstat(path, &link) == 0 && S_ISLNK(link.st_mode);
    const std::string file = is_link && ::realpath(path, resolved) != nullptr
                                 ? std::string(resolved)
                                 : std::string(path);
    return directory_takes_files(directory_of(file), why);
}
