// `labirynt-maze palette -o OUT.png [--tiles IMAGE]`
#include <allegro.h>

#include <cstdio>
#include <string>

#include "files/paths.h"
#include "level_draw/tiles.h"
#include "maze_tool/command_files.h"
#include "maze_tool/commands.h"
#include "maze_tool/options.h"
#include "maze_tool/palette.h"
#include "maze_tool/picture_file.h"
#include "world/game_constants.h"

// Draws the tile set as a labelled sheet and writes it as a PNG. Options come first, then the
// choice of tile set, the check that the output would not replace it, loading, drawing and
// writing; each step that fails ends the command with its exit status.
int palette_command(int argc, char **argv) {
    const char *output = nullptr;
    const char *named_tiles = nullptr;
    const option options[] = {{"output", required_argument, nullptr, 'o'},
                              {"tiles", required_argument, nullptr, 't'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int first;
    // --help is answered before the callback, so a code other than 'o' can only be 't'. An option
    // given twice keeps its last value.
    const int done = begin_command(
        argc, argv, "o:", options, files_taken::none,
        [&](int code, const char *argument) {
            (code == 'o' ? output : named_tiles) = argument;
            return true;
        },
        first, &output);
    if (done >= 0)
        return done;

    // Without --tiles, the tile set the game would load here: mapa.bmp in
    // the working directory, else the bundled one.
    tile_set tiles = find_tile_set(MAZE_FILE, named_tiles);
    // Compared by path before loading, so a refusal costs no work.
    if (output_is_input(output, tiles.path.c_str(), "the tile set"))
        return 2;
    if (!load_tile_set_or_say(tiles))
        return 2;
    const std::string name = file_name_of(tiles.path);
    if (tile_set_room(tiles.bitmap) > PALETTE_MOST_CODES)
        std::fprintf(stderr,
                     "labirynt-maze: warning: '%s' has room for %d codes; the sheet shows the "
                     "first %d\n",
                     tiles.path.c_str(), tile_set_room(tiles.bitmap), PALETTE_MOST_CODES);
    BITMAP *sheet = draw_palette(tiles.bitmap, name);
    // The sheet has its own pixels, so the tiles can go before it is written.
    release_tile_set(tiles);
    // A null sheet is passed on as well: write_picture reports the lack of memory and returns 1.
    // It also destroys the sheet, which must not be used afterwards.
    return write_picture(sheet, output);
}
