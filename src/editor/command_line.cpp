// The editor's command line.
#include "editor/command_line.h"

#include <getopt.h>

#include <cstdio>

#include "world/game_constants.h"

namespace {

// Adjacent literals join into one string, which fputs prints as it stands, so a percent sign in
// the text needs no doubling. The exit statuses listed at the end are kept elsewhere: 2 comes from
// usage_error, 128+N from end_by_signal in commands.cpp.
const char help[] =
    "Usage: labirynt-edit [FILE]\n"
    "Edit a labirynt maze file (default: liczby.txt in the working directory) in a\n"
    "window: paint tiles, see live where the hero can go, and play-test the maze\n"
    "without saving it. A file that does not exist yet starts from the game's\n"
    "built-in room and is created on the first save.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "In the window: left button paints, right button picks the code under the\n"
    "pointer, Shift+drag fills a rectangle, F+click a connected region; 0-9, [ and ]\n"
    "choose the code, Shift+0-9 codes 10-19, and the wheel steps through them;\n"
    "Ctrl+Z undoes, Ctrl+Y or Ctrl+Shift+Z redoes; Ctrl+S saves; Ctrl+Q quits. O\n"
    "shows or hides the overlay of where the hero can go; Alt (or the middle\n"
    "button) over a tile shows the hero's shortest way there; N and Shift+N step\n"
    "through the findings; X applies the picked finding's proven fix, L crosses\n"
    "every wall the hero gets into, not only those that lead somewhere; P\n"
    "play-tests the maze as it is (R hides the game's readouts).\n"
    "\n"
    "Ctrl+N starts a new maze (the built-in room, untitled until saved), Ctrl+O\n"
    "opens another maze file, Ctrl+Shift+S saves under another name: the path is\n"
    "typed on a line in the window (Tab completes it, Up and Down recall the files\n"
    "opened and saved lately). New and Open ask first about unsaved changes.\n"
    "\n"
    "Unsaved changes are kept in .FILE.recover beside the file, written a second\n"
    "after the first change it does not hold yet and at once after 50 such\n"
    "changes, however the changes keep coming, until they are saved, undone or\n"
    "discarded, and offered again when the editor did not close; after Save As\n"
    "or Open they are kept beside the new file (an untitled maze's in\n"
    "~/.local/state/labirynt/).\n"
    "When another editor has the file open, it says so first: R opens it\n"
    "read-only, A anyway (keeping its own recovery apart), Esc quits.\n"
    "\n"
    "Exit status: 0 when the editor was closed, 1 when its window or images could\n"
    "not be had, 2 for a usage error or a file that cannot be read, 128+N when\n"
    "ended by signal N.\n";

// Returns the exit status itself, so that read_command_line can report the error and end in one
// return statement.
int usage_error(const std::string &message) {
    say_error(message);
    std::fprintf(stderr, "Try 'labirynt-edit --help' for more information.\n");
    return 2;
}

} // namespace

// The message is an argument and not the format, so a path with a percent sign in it prints
// unchanged.
void say_error(const std::string &message) {
    std::fprintf(stderr, "labirynt-edit: %s\n", message.c_str());
}

int read_command_line(int argc, char **argv, std::string &path) {
    // 'V' is only the value getopt_long hands back for --version. It is missing from the short
    // options "+h", so -V is refused as unrecognized.
    const option options[] = {{"help", no_argument, nullptr, 'h'},
                              {"version", no_argument, nullptr, 'V'},
                              {nullptr, 0, nullptr, 0}};
    // Silences getopt's own messages; usage_error words them the editor's way.
    opterr = 0;
    // The scan starts at the first argument even when getopt has run before in this process.
    optind = 1;
    for (;;) {
        // Kept because getopt_long moves optind past an argument it has used up, and the error
        // below has to name that argument.
        const int given = optind;
        // The leading '+' ends the options at the first argument that is not one: "a.txt --help"
        // leaves two operands and ends in the "one maze file" error, not in the help.
        const int c = getopt_long(argc, argv, "+h", options, nullptr);
        if (c == -1)
            break;
        if (c == 'h') {
            std::fputs(help, stdout);
            return 0;
        }
        if (c == 'V') {
            std::printf("labirynt-edit %s\n", LABIRYNT_VERSION);
            return 0;
        }
        // An unknown short option leaves its letter in optopt, so -x is shown as "-x". An unknown
        // long one leaves optopt 0, and the whole argument is shown as it was typed.
        const std::string shown =
            optopt != 0 ? std::string("-") + static_cast<char>(optopt) : std::string(argv[given]);
        return usage_error("unrecognized option '" + shown + "'");
    }
    // optind now stands at the first operand, so the difference counts the files named: none or
    // one is accepted.
    if (argc - optind > 1)
        return usage_error("one maze file at a time");
    // The one place that sets path; after help, version or an error the caller's string is
    // untouched.
    path = optind < argc ? argv[optind] : MAZE_FILE;
    return -1;
}
