// Reading a command's options, and the errors a user gets for bad ones.
#include "maze_tool/options.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "maze_tool/commands.h"
#include "world/game_constants.h"

namespace {

// Holds the tool's help and the steps a command goes through before its own work. begin_command
// has read_options walk the arguments, then checks for an output name, and starts Allegro last, so
// help and usage errors need no library. Along this path -1 means go on, and any value from 0 up
// is an exit status that the caller returns as it is. read_options works on getopt's global
// variables and hands each option to the command's own callback, which stores the value.
// usage_error words the complaints about the command line in one form and supplies their exit
// status.
const char help[] =
    "NAME\n"
    "    labirynt-maze - check, draw and tidy labirynt's maze files\n"
    "\n"
    "SYNOPSIS\n"
    "    labirynt-maze check [--strict] [--json] [--premise start|anywhere] [--tiles IMAGE]\n"
    "                  FILE...\n"
    "    labirynt-maze way [--premise start|anywhere] [-o OUT.png [--tiles IMAGE]]\n"
    "                  FILE COLUMN ROW\n"
    "    labirynt-maze render FILE -o OUT.png [--tiles IMAGE] [--scale N] [--overlay]\n"
    "                  [--all-leaks] [--premise start|anywhere]\n"
    "    labirynt-maze palette -o OUT.png [--tiles IMAGE]\n"
    "    labirynt-maze format [--check] [--fix] FILE\n"
    "    labirynt-maze fix [--name NAME]... [--dry-run] FILE\n"
    "    labirynt-maze --help | --version\n"
    "\n"
    "DESCRIPTION\n"
    "    labirynt reads its maze from liczby.txt each time L is held: 300 whole numbers,\n"
    "    15 rows of 20 tile codes; code 8 is a wall, every other code is floor. This tool\n"
    "    reads a maze file with the game's own reader and judges it with the game's own\n"
    "    rules, movement and drawing, so what it reports is what the game will do.\n"
    "\n"
    "COMMANDS\n"
    "    check     Reports, the way compilers do, FILE:LINE:COLUMN: error|warning|note:\n"
    "              message [name]: where the game stops reading and why, too few or\n"
    "              too many numbers, numbers that wrap past 16 bits, codes with no tile,\n"
    "              an open border, a start on a wall, floor and diamonds no play\n"
    "              reaches, those only a walk before the load reaches, and every wall\n"
    "              the hero passes into, found by playing every key combination\n"
    "              through the game's own movement. Tiles are named as the game's\n"
    "              readouts name them, \"tile C x R\", counted from 0. Ends with a count,\n"
    "              such as \"2 errors, 3 warnings\".\n"
    "    way       Prints a way into tile COLUMN x ROW, as moves a player can follow,\n"
    "              or that there is none, for each way of loading the maze: the fewest\n"
    "              step-exact parts, then instructions, then steps. A part is\n"
    "              step-exact when holding it 3 steps (30 ms) shorter or longer no\n"
    "              longer gets there. With -o, draws the first way found: the path\n"
    "              over the maze tile by tile, a walk before L in the built-in room\n"
    "              beside it.\n"
    "    render    Draws the maze as the game draws its map, pixel for pixel, into a PNG.\n"
    "              A file the game reads only in part draws as the game would load it\n"
    "              over its built-in layout, with a warning.\n"
    "    palette   Draws the tile set as a sheet, each tile with its code, the wall marked.\n"
    "    format    Rewrites FILE as 15 lines of 20 numbers in columns. The grid the game\n"
    "              reads stays the same, and everything after the 300th number (a second\n"
    "              maze, notes), which the game never reads, stays below it byte for byte.\n"
    "              A file with errors is left alone, and so is one that is read-only, has\n"
    "              more than one name (hard links), would change owner or group, or lies\n"
    "              in a directory that takes no new file.\n"
    "    fix       Applies the first fix check shows for each warning or error (or only\n"
    "              those named with --name), checking again after each, and rewrites\n"
    "              FILE once, as format does: each changed number in place, every other\n"
    "              byte kept. Prints each change as FILE:LINE:COLUMN: tile C x R: OLD ->\n"
    "              NEW [name]. Exit status 1 when findings without a fix remain. Walls\n"
    "              the hero steps into that lead somewhere get a door, so that they lead\n"
    "              nowhere new. A fix changes at most 3 tiles: \"fewest\" is the best\n"
    "              within that bound, and check says when none within it holds.\n"
    "\n"
    "OPTIONS\n"
    "    --strict         check: warnings fail too (exit status 1)\n"
    "    --name NAME      fix: fix only findings of this name (repeatable)\n"
    "    --dry-run        fix: print the changes, change nothing\n"
    "    --json           check: one JSON object a line per finding (file, line,\n"
    "                     column, severity, name, message, cells, fixes), no count\n"
    "    --premise start|anywhere\n"
    "                     check, render, way: judge the maze loaded from the start\n"
    "                     only (L held before any other key), or anywhere in the\n"
    "                     built-in room after any walk; by default both\n"
    "    --tiles IMAGE    the tile set to draw and judge with (check, render, palette,\n"
    "                     way); by default mapa.bmp beside\n"
    "                     FILE (the game's own, when FILE is its liczby.txt), for palette\n"
    "                     in the working directory, else the one bundled with the game\n"
    "    -o, --output OUT.png\n"
    "                     render, palette, way: the picture to write\n"
    "    --scale N        render: N screen pixels to a game pixel (1 to 8; default 1)\n"
    "    --overlay        render: mark the hero's start, the diamonds, the patrol, floor\n"
    "                     no play reaches, floor reached only after a walk, walls the\n"
    "                     hero passes into that lead somewhere and every cell with a\n"
    "                     finding, with a legend under the map\n"
    "    --all-leaks      render: --overlay, crossing every wall the hero passes into\n"
    "    --check          format: change nothing; exit status 1 when FILE's grid is not\n"
    "                     laid out (or, with --fix, FILE needs a repair)\n"
    "    --fix            format: first repair what editors write that the game cannot\n"
    "                     read: UTF-16 (with a byte-order mark) to plain text, a UTF-8\n"
    "                     byte-order mark removed, no-break and full-width spaces to\n"
    "                     spaces, full-width digits and signs to ASCII, CRLF and CR line\n"
    "                     ends to LF; says what it repaired on standard output\n"
    "    --help           show this help and exit\n"
    "    --version        show the version and exit\n"
    "\n"
    "EXIT STATUS\n"
    "    0  done; check: no errors (warnings allowed without --strict); way: a way\n"
    "       found\n"
    "    1  check: errors (or warnings with --strict); way: none under any premise\n"
    "       asked; format: FILE has errors (that --fix does not repair, with --fix),\n"
    "       is not rewritten (read-only, hard links, another's, its directory) or\n"
    "       could not be, or with --check is not laid out; render, palette: the\n"
    "       picture could not be written\n"
    "    2  usage error, or a file that cannot be read (missing, a directory, a named\n"
    "       pipe or device: refused at once, never waited on); render, palette: OUT.png\n"
    "       is the maze file or the tile set itself\n"
    "\n"
    "EXAMPLES\n"
    "    labirynt-maze check ~/.local/share/labirynt/liczby.txt\n"
    "    labirynt-maze way liczby.txt 4 3\n"
    "    labirynt-maze render liczby.txt -o preview.png --overlay --scale 2\n"
    "    labirynt-maze palette -o tiles.png\n"
    "    labirynt-maze format liczby.txt\n"
    "    labirynt-maze format --fix maze-saved-by-notepad.txt\n";

} // namespace

void print_help() {
    // The text carries its own last newline, and fputs adds none. It is not taken as a format, so
    // a percent sign in it would print as written.
    std::fputs(help, stdout);
}

// Returns the exit status for a usage error, so that a caller can report and leave in one
// statement. The message is printed before the return, which lets callers pass the c_str() of a
// temporary string.
int usage_error(const char *command, const char *message) {
    // The command's name is optional: with "palette" the line starts "labirynt-maze palette: ",
    // with null it starts "labirynt-maze: " and has no stray space.
    std::fprintf(stderr, "labirynt-maze%s%s: %s\n", command ? " " : "", command ? command : "",
                 message);
    std::fprintf(stderr, "Try 'labirynt-maze --help' for more information.\n");
    return 2;
}

// Has to run before any bitmap is made or colour packed, since both go by the colour depth set
// here. It reports its own failure, so the caller only has to return an exit status.
bool start_headless_library() {
    // SYSTEM_NONE starts the library without a display, keyboard or mouse, so the tool runs in a
    // plain terminal or a build job. Passing errno makes allegro_errno point at it, which the PNG
    // writer counts on when it sets that pointer aside. With atexit the library shuts itself down
    // when the program ends, so commands can return from anywhere.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "labirynt-maze: cannot start the Allegro library: %s\n",
                     allegro_error);
        return false;
    }
    set_color_depth(COLOUR_DEPTH); // images convert as the game converts them
    return true;
}

// Expects the command's own name in argv[0], where usage_error takes it from for its messages.
// Options are handled in the order given and the first bad one ends the reading: "--help --bogus"
// prints the help and returns 0, "--bogus --help" returns 2. By then `take` may already have
// stored the values of earlier options. `first` is set only once all options have been read.
int read_options(int argc, char **argv, const char *short_options, const option *options,
                 files_taken files, const std::function<bool(int code, const char *argument)> &take,
                 int &first) {
    // A leading ':' tells a missing argument (':') from an unknown option ('?').
    const std::string optstring = std::string(":") + short_options;
    // Keeps getopt from printing messages of its own; the ones below name the tool and the
    // command.
    opterr = 0;
    // getopt keeps its place in this global between calls. Starting at 1 passes over the command's
    // name.
    optind = 1;
    for (int c; (c = getopt_long(argc, argv, optstring.c_str(), options, nullptr)) != -1;) {
        // The argument getopt finished last. For a long option this is the option as typed,
        // "--tiles" or "--help=yes"; within a cluster of short letters it may still be the
        // argument before, which is why unknown letters are shown from optopt instead.
        const char *given = argv[optind - 1];
        // The code 'h' is taken for help in every command: it is dealt with here and does not
        // reach `take`, so an options table has to give --help this code and use it for nothing
        // else.
        if (c == 'h') {
            print_help();
            return 0;
        }
        // With the last argument "-o" and nothing after it, this says: option '-o' requires an
        // argument.
        if (c == ':')
            return usage_error(
                argv[0], (std::string("option '") + given + "' requires an argument").c_str());
        if (c == '?') {
            // A known long option given an argument it does not take comes
            // back as '?' with optopt set to its code.
            if (optopt != 0 && std::strncmp(given, "--", 2) == 0)
                for (const option *o = options; o->name != nullptr; o++)
                    if (o->val == optopt)
                        return usage_error(argv[0], (std::string("option '--") + o->name +
                                                     "' doesn't allow an argument")
                                                        .c_str());
            // optopt holds the letter of an unknown short option and is 0 for an unknown long one.
            // So "-x" is shown from its letter as "-x", and "--bogus" as it was typed.
            const std::string shown =
                optopt != 0 ? std::string("-") + static_cast<char>(optopt) : std::string(given);
            return usage_error(argv[0], ("unrecognized option '" + shown + "'").c_str());
        }
        // Nothing is printed here, so what the user learns about a refused argument has to come
        // from `take`. optarg is null for an option without an argument; otherwise it points into
        // argv, so a command may keep the pointer without copying the text.
        if (!take(c, optarg))
            return 2;
    }
    // getopt_long has moved the files behind the options by now, so argv[first] up to argv[argc -
    // 1] are the files, whatever order they were typed in. With none, first equals argc.
    first = optind;
    if (files == files_taken::none && first < argc)
        return usage_error(argv[0],
                           (std::string("unexpected argument '") + argv[first] + "'").c_str());
    // Both `one` and `some` need at least one file; only `one` has an upper limit, checked next.
    if (files != files_taken::none && first == argc)
        return usage_error(argv[0], "missing FILE");
    if (files == files_taken::one && argc - first > 1)
        return usage_error(argv[0], "one FILE at a time");
    // No exit status is negative, so -1 cannot be mistaken for one.
    return -1;
}

// `output` is the address of the command's own variable, not its value, because the variable is
// filled in by `take` while the options are read. Null means that the command can do without a
// picture, and nothing is checked.
int begin_command(int argc, char **argv, const char *short_options, const option *options,
                  files_taken files,
                  const std::function<bool(int code, const char *argument)> &take, int &first,
                  const char *const *output) {
    const int done = read_options(argc, argv, short_options, options, files, take, first);
    // 0 ends the command as well: the help has been printed and there is nothing left to do.
    if (done >= 0)
        return done;
    // Looked at only after the options are read, when a null can mean only that no -o was given.
    if (output != nullptr && *output == nullptr)
        return usage_error(argv[0], "missing -o OUT.png");
    // The reason is already on stderr; 2 is the status the help gives for usage errors and
    // unreadable files.
    if (!start_headless_library())
        return 2;
    return -1;
}
