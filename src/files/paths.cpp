// Taking a path apart at its last slash, and making it absolute.
#include "files/paths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

// Splits on the text of the last slash alone; absolute_path_of also asks the system to resolve the
// directory half before rejoining the two.
std::string directory_of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string file_name_of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string hidden_beside(const std::string &path, const std::string &suffix) {
    const std::size_t slash = path.rfind('/');
    // Counts the slash into the directory part, so "maps/a" with suffix "." gives "maps/.a." and a
    // bare "a" gives ".a.".
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + "." + path.substr(name) + suffix;
}

std::string absolute_path_of(const std::string &path) {
    char resolved[PATH_MAX];
    // Only the directory is resolved: the file need not exist, and a link as the last part stays
    // unfollowed.
    if (::realpath(directory_of(path).c_str(), resolved) != nullptr) {
        const std::string directory = resolved;
        // Root already is the slash added here; kept, it would give "//a".
        return (directory == "/" ? "" : directory) + "/" + file_name_of(path);
    }
    if (!path.empty() && path[0] == '/')
        return path;
    char here[PATH_MAX];
    // With no working directory to be had, the path comes back still relative.
    return ::getcwd(here, sizeof here) != nullptr ? std::string(here) + "/" + path : path;
}
