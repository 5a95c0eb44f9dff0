// Reading a maze file, drawing it and writing the picture, for `render`.
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "level/level.h"
#include "level_draw/maze_layer.h"
#include "level_draw/tiles.h"
#include "maze_tool/command_files.h"
#include "maze_tool/commands.h"
#include "maze_tool/maze_picture.h"
#include "maze_tool/picture_file.h"

namespace {

// A file the game reads only in part still draws, as the game would have it
// over its built-in layout; the level maker hears why it may look wrong.
void warn_of_reading_errors(const maze_text &maze) {
    // An oversized file gets this message alone: the return comes before the findings are
    // gathered, so at most one warning is printed for a file.
    if (maze.status == maze_file_status::too_large) {
        std::fprintf(stderr,
                     "labirynt-maze: warning: '%s' is over %zu bytes, which the game does not "
                     "read; the picture shows its built-in layout\n",
                     maze.path.c_str(), MAZE_FILE_LIMIT);
        return;
    }
    const std::vector<finding> findings = reading_findings(maze);
    const auto first = std::find_if(findings.begin(), findings.end(),
                                    [](const finding &f) { return f.level == severity::error; });
    // Only findings of level error count, in list order. An error about the whole file has no line
    // and column for the message below, so nothing is printed for it.
    if (first == findings.end() || first->offset == whole_file)
        return;
    int line, column;
    maze.place(first->offset, line, column);
    std::fprintf(stderr,
                 "labirynt-maze: warning: '%s' has reading errors, the first at line %d, column "
                 "%d ('labirynt-maze check' tells more); the picture shows the maze as the game "
                 "would load it over its built-in layout\n",
                 maze.path.c_str(), line, column);
}

} // namespace

// Returns 2 when the output clashes with an input or an input cannot be loaded, otherwise what
// write_picture returns. The clash with the maze is checked before loading; the one with the tile
// set has to wait until find_tile_set has settled its path. Both come before the picture is
// written.
int render_maze_file(const render_request &request) {
    const char *path = request.maze_path;
    const char *output = request.output;
    if (output_is_input(output, path, "the maze file"))
        return 2;
    const std::unique_ptr<maze_text> maze = load_maze_or_say(path);
    if (!maze)
        return 2;
    tile_set tiles = find_tile_set(path, request.tiles);
    if (output_is_input(output, tiles.path.c_str(), "the tile set"))
        return 2;
    if (!load_tile_set_or_say(tiles))
        return 2;
    warn_of_reading_errors(*maze);

    BITMAP *picture = nullptr;
    if (request.overlay) {
        const maze_analysis analysis = analyse_maze(*maze, tiles, false, request.judged);
        picture = draw_marked_maze_picture(maze->grid, tiles.bitmap, analysis, request.all_leaks);
    } else {
        picture = draw_maze_picture(maze->grid, tiles.bitmap);
    }
    release_tile_set(tiles);
    // At scale 1 the picture is written as drawn. Otherwise the unscaled bitmap is destroyed only
    // after scaled_picture has read it, which leaves one bitmap to hand on. A null picture skips
    // this step and goes to write_picture as it is.
    if (picture != nullptr && request.scale > 1) {
        BITMAP *larger = scaled_picture(picture, request.scale);
        destroy_bitmap(picture);
        picture = larger;
    }
    return write_picture(picture, output);
}
