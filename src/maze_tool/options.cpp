// Reading a command's options, and the errors a user gets for bad ones.
#include "maze_tool/options.h"

#include <cstring>
#include <string>

#include "maze_tool/commands.h"

int read_options(int argc, char **argv, const char *short_options, const option *options,
                 const std::function<bool(int code, const char *argument)> &take, int &first) {
    // A leading ':' tells a missing argument (':') from an unknown option ('?').
    const std::string optstring = std::string(":") + short_options;
    opterr = 0;
    optind = 1;
    for (int c; (c = getopt_long(argc, argv, optstring.c_str(), options, nullptr)) != -1;) {
        const char *given = argv[optind - 1];
        if (c == 'h') {
            print_help();
            return 0;
        }
        if (c == ':')
            return usage_error(
                argv[0], (std::string("option '") + given + "' requires an argument").c_str());
        if (c == '?') {
            const std::string shown =
                optopt != 0 ? std::string("-") + static_cast<char>(optopt) : std::string(given);
            return usage_error(argv[0], ("unrecognized option '" + shown + "'").c_str());
        }
        if (!take(c, optarg))
            return 2;
    }
    first = optind;
    return -1;
}
