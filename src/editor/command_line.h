// `labirynt-edit [FILE]`, with --help and --version the GNU way.
#pragma once

#include <string>

// Reads the command line. Returns -1 when the editor should open `path`
// (liczby.txt in the working directory when no FILE is given), else the exit
// status to end with: 0 after --help or --version, 2 after a usage error,
// which it has reported.
int read_command_line(int argc, char **argv, std::string &path);

// "labirynt-edit: <message>" on standard error.
void say_error(const std::string &message);
