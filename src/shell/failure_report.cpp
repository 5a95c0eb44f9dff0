/*
 * Words the reasons for a failed start and writes them to standard error. The builders only return
 * strings; report_failure does the printing, so a caller composes the detail first and hands it
 * over. Library errors and the display name may be null or empty, and both count as absent.
 */
#include "shell/failure_report.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

void report_failure(const char *message, const std::string &detail) {
    std::fprintf(stderr, "labirynt: %s\nlabirynt: %s\n", message, detail.c_str());
    std::fflush(stderr);
}

std::string library_failure_detail(const char *what, const char *library_error) {
    // The null test must come first, since the second test reads the first character.
    const bool said = library_error != nullptr && library_error[0] != '\0';
    return std::string(what) + ": " + (said ? library_error : "the library gave no reason");
}

std::string no_library_detail(const char *library_error, const char *display) {
    const char *what = "cannot start the Allegro library";
    if (library_error != nullptr && library_error[0] != '\0')
        return library_failure_detail(what, library_error);
    // Reached only when the library gave no error of its own.
    if (display == nullptr || display[0] == '\0')
        return std::string(what) + ": no display (DISPLAY is not set)";
    return std::string(what) + ": no display it can use (DISPLAY is " + display + ")";
}

std::string image_failure_detail(const char *file, const std::string &reason,
                                 const std::string &directory) {
    return std::string("cannot load ") + file + ": " + reason + " (looked in " + directory + ")";
}

std::string working_directory() {
    std::vector<char> path(256);
    // ERANGE means the buffer was too short, so it doubles (256, 512, 1024) and tries again; other
    // errors end the loop.
    while (getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE)
            return std::string("the working directory, which cannot be named: ") +
                   std::strerror(errno);
        path.resize(path.size() * 2);
    }
    return path.data();
}
