// The level tool's commands. Each takes the arguments after its name (argv[0]
// is the command's name) and returns the exit status: 0 done (for check: no
// errors), 1 the maze has errors (or the file is not in the layout, or a
// write failed), 2 a usage error or a file that cannot be read.
#pragma once

#include "level/level.h"

int check_command(int argc, char **argv);
int render_command(int argc, char **argv);
int palette_command(int argc, char **argv);
int format_command(int argc, char **argv);
int way_command(int argc, char **argv);
int fix_command(int argc, char **argv);

// Reads --premise's argument: "start" or "anywhere"; false (having said so)
// for anything else.
bool read_judged_loads(const char *command, const char *argument, judged_loads &judged);

// What `render` does once its options are read and the library is started:
// reads the maze, loads the tile set, draws and writes the picture, with
// messages on stderr; returns the exit status.
struct render_request {
    const char *maze_path;
    const char *output;
    const char *tiles; // nullptr: the one beside the maze, else the bundled one
    int scale;
    bool overlay;
    judged_loads judged;
    bool all_leaks = false; // the overlay crosses every wall the hero steps into
};
int render_maze_file(const render_request &request);

// Prints "labirynt-maze: <message>" and the pointer to --help on stderr;
// returns 2.
int usage_error(const char *command, const char *message);

// Starts the library without a display, at the game's colour depth; false
// with a message on stderr when it will not start.
bool start_headless_library();
