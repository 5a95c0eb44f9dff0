// `labirynt-maze render FILE -o OUT.png [--tiles IMAGE] [--scale N] [--overlay]
// [--all-leaks] [--premise start|anywhere]`
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "maze_tool/commands.h"
#include "maze_tool/options.h"

namespace {

// Collects the options of `render` into one render_request and hands it to render_maze_file. The
// callback fills local variables as begin_command reports each option, so they hold their final
// values only once that call is over. A result of zero or more from begin_command ends the command
// with that status; a negative one lets it go on to the drawing.
constexpr int largest_scale = 8;

bool read_scale(const char *text, int &scale) {
    char *end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    // strtol reports overflow only through errno, hence the reset before the call. An empty
    // argument leaves end at text, and "2x" leaves it at the x, so both fail, as do "0" and "9".
    // On failure scale keeps its old value.
    if (errno != 0 || end == text || *end != '\0' || n < 1 || n > largest_scale)
        return false;
    scale = static_cast<int>(n);
    return true;
}

} // namespace

int render_command(int argc, char **argv) {
    const char *output = nullptr;
    const char *named_tiles = nullptr;
    int scale = 1;
    bool overlay = false, all_leaks = false;
    judged_loads judged = judged_loads::both;
    const option options[] = {
        {"output", required_argument, nullptr, 'o'}, {"tiles", required_argument, nullptr, 't'},
        {"scale", required_argument, nullptr, 's'},  {"overlay", no_argument, nullptr, 'v'},
        {"all-leaks", no_argument, nullptr, 'l'},    {"premise", required_argument, nullptr, 'p'},
        {"help", no_argument, nullptr, 'h'},         {nullptr, 0, nullptr, 0}};
    int first;
    const int done = begin_command(
        argc, argv, "o:", options, files_taken::one,
        [&](int code, const char *argument) {
            // The letters are the last fields of the options table. 'l' sets overlay as well,
            // because render_maze_file looks at all_leaks only when an overlay is drawn.
            if (code == 'o')
                output = argument;
            else if (code == 't')
                named_tiles = argument;
            else if (code == 'v')
                overlay = true;
            else if (code == 'l')
                overlay = all_leaks = true;
            else if (code == 'p')
                return read_judged_loads(argv[0], argument, judged);
            else if (!read_scale(argument, scale)) {
                usage_error(argv[0],
                            (std::string("invalid scale '") + argument +
                             "': give a whole number from 1 to " + std::to_string(largest_scale))
                                .c_str());
                return false;
            }
            return true;
        },
        first, &output);
    if (done >= 0)
        return done;
    return render_maze_file({argv[first], output, named_tiles, scale, overlay, judged, all_leaks});
}
