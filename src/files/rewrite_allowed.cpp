// The refusals shared by everything that rewrites a user's file.
#include "files/rewrite_allowed.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string quoted(const std::string &path) {
    return "'" + path + "'";
}

// The entry `getpwuid` returns lives in storage that a later call may overwrite, so the name is
// copied into a string at once; two calls can then stand in one message. An id with no entry, or a
// failed lookup, comes out as a number, such as "uid 1001".
std::string user_name(uid_t uid) {
    const passwd *p = ::getpwuid(uid);
    return p != nullptr ? std::string(p->pw_name) : "uid " + std::to_string(uid);
}

std::string group_name(gid_t gid) {
    const group *g = ::getgrgid(gid);
    return g != nullptr ? std::string(g->gr_name) : "gid " + std::to_string(gid);
}

bool in_my_groups(gid_t gid) {
    // The effective group is compared on its own because POSIX leaves open whether `getgroups`
    // lists it.
    if (gid == ::getegid())
        return true;
    // A size of 0 asks only for the number of supplementary groups; the second call fills the
    // list.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
    // On failure this is -1, so the loop does not run and the group counts as not the caller's,
    // which leads to a refusal.
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; i++)
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    return false;
}

// Whether the directory takes a new file and a rename into it.
bool directory_takes_files(int directory_fd, const std::string &directory, std::string &why) {
    // Adding and renaming entries takes both write and search permission. AT_EACCESS asks with the
    // effective ids, the ones file operations go by, where the default would be the real ones.
    // Asking for "." in the open descriptor tests that very directory, even if its path has since
    // come to lead elsewhere.
    if (::faccessat(directory_fd, ".", W_OK | X_OK, AT_EACCESS) == 0)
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

bool rewrite_allowed(const struct stat *existing, int directory_fd, const std::string &directory,
                     std::string &why) {
    if (existing == nullptr)
        return directory_takes_files(directory_fd, directory, why); // a new file
    const struct stat &st = *existing;
    // Only the owner's write bit counts, whoever asks: a 0444 file is refused to the superuser
    // too. The system would not stop the rename by itself, as that depends on the directory's
    // permissions and not on the file's.
    if ((st.st_mode & S_IWUSR) == 0) {
        // Masked with 07777, the mode has at most four octal digits, so it fits with its
        // terminator.
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        why = std::string("it is read-only (mode ") + mode + "): chmod u+w allows the rewrite";
        return false;
    }
    if (st.st_nlink > 1) {
        // With a link count of 3 the message speaks of "2 other names"; with 2, of "the other
        // name".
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
    // The directory comes last, so a cause lying in the file itself is the one reported when both
    // would refuse.
    return directory_takes_files(directory_fd, directory, why);
}
