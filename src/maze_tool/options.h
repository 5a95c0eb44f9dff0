// Command-line options the GNU way, for each of the tool's commands.
#pragma once

#include <getopt.h>

#include <functional>

// How many files a command takes after its options.
enum class files_taken { none, one, some };

// Reads a command's options with getopt_long (options may come before or
// after the files; "--" ends them), handing each to `take`, which returns
// false to refuse its argument, and checks the number of files. --help
// prints the tool's help. Returns -1 when the command should go on (its
// files then start at `first`), else the exit status to end with: 0 after
// --help, 2 after a usage error, which it has reported.
int read_options(int argc, char **argv, const char *short_options, const option *options,
                 files_taken files, const std::function<bool(int code, const char *argument)> &take,
                 int &first);

// The start that the commands which draw or judge a maze share: their
// options read (read_options), -o insisted on where `output` points at the
// variable the option is read into, and the library started without a
// display. Returns -1 when the command goes on, else the exit status to end
// with.
int begin_command(int argc, char **argv, const char *short_options, const option *options,
                  files_taken files,
                  const std::function<bool(int code, const char *argument)> &take, int &first,
                  const char *const *output = nullptr);

// Prints the tool's whole help on standard output.
void print_help();
