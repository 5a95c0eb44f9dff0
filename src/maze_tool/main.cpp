// labirynt-maze: the level maker's tool. It reads a maze file with the game's
// own reader and judges it with the game's own rules and drawing, so that
// what it says is what the game will do.
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "maze_tool/commands.h"
#include "maze_tool/options.h"

namespace {

struct command {
    const char *name;
    int (*run)(int argc, char **argv);
};

const command commands[] = {
    {"check", check_command},   {"render", render_command}, {"palette", palette_command},
    {"format", format_command}, {"way", way_command},       {"fix", fix_command},
};

} // namespace

int main(int argc, char **argv) {
    if (argc < 2)
        return usage_error(nullptr, "missing command (check, way, render, palette, format or fix)");
    const char *first = argv[1];
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0) {
        print_help();
        return 0;
    }
    if (std::strcmp(first, "--version") == 0) {
        std::printf("labirynt-maze %s\n", LABIRYNT_VERSION);
        return 0;
    }
    for (const command &c : commands)
        if (std::strcmp(first, c.name) == 0)
            return c.run(argc - 1, argv + 1);
    const std::string message = first[0] == '-' ? std::string("unrecognized option '") + first + "'"
                                                : std::string("unknown command '") + first + "'";
    return usage_error(nullptr, message.c_str());
}
END_OF_MAIN()
