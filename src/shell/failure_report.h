// What a failed start says on standard error: the message box's text, and
// on the next line what went wrong in words a user can act on.
#pragma once

#include <string>

// Writes "labirynt: <message>" and "labirynt: <detail>", each on a line.
void report_failure(const char *message, const std::string &detail);

// "<what>: <the library's error>", or a plain word that it gave none.
std::string library_failure_detail(const char *what, const char *library_error);

// Why the library would not start: its own error, or else the display it
// was (or was not) given, from the DISPLAY variable; `display` may be null.
std::string no_library_detail(const char *library_error, const char *display);

// "cannot load <file>: <reason> (looked in <directory>)".
std::string image_failure_detail(const char *file, const std::string &reason,
                                 const std::string &directory);

// The working directory, where the game looks for its files, or a word
// that it cannot be named.
std::string working_directory();
