// The editor's window onto the level tool's analysis: the grid goes in as
// the text the editor would save, the tool's findings, exploration and
// landmarks come out as the overlay's plain data.
#include "editor/analysis.h"

#include <memory>
#include <string>

#include "maze_tool/check.h"
#include "maze_tool/explore.h"
#include "maze_tool/landmarks.h"
#include "maze_tool/maze_layout.h"
#include "maze_tool/way_words.h"
#include "world/borrowed_world.h"
#include "world/world.h"

namespace {

// The text as the tool holds a maze file, read by the game's reader over
// its built-in room, as if a file held it.
std::unique_ptr<maze_text> maze_text_of(const std::string &bytes) {
    auto maze = std::make_unique<maze_text>();
    // No file is opened here, so the status and kind a successful opening would leave are filled
    // in by hand.
    maze->status = maze_file_status::open;
    maze->kind = "a regular file";
    maze->bytes = bytes;
    // The bytes must be in place before this call, since the reader is handed nothing but the maze
    // and the grid to start from.
    read_maze_bytes(*maze, initial_map);
    return maze;
}

// A note leaves the switch and takes the final return, so a value outside the three cases also
// comes out as a note.
finding_level level_of(severity s) {
    switch (s) {
    case severity::error:
        return finding_level::error;
    case severity::warning:
        return finding_level::warning;
    case severity::note:
        break;
    }
    return finding_level::note;
}

// The tile whose number a finding points at, if any.
bool tile_at_offset(const maze_text &maze, std::size_t offset, tile_ref &tile) {
    // A finding about the file as a whole has no place in it, so no tile is given and the caller's
    // tile stays untouched.
    if (offset == whole_file)
        return false;
    // Reads are stored row by row, so the index gives the tile: read MAP_COLUMNS + 2 is column 2
    // of row 1.
    for (int i = 0; i < MAZE_CELLS; i++) {
        const number_read &r = maze.reads[i];
        // The end is exclusive: a number at offsets 4 to 6 has end 7, and an offset of 7 is not
        // part of it. Reads that gave no number are passed over, as their offsets name no tile's
        // code.
        if (r.what == number_read::number && r.start <= offset && offset < r.end) {
            tile = {i % MAP_COLUMNS, i / MAP_COLUMNS};
            return true;
        }
    }
    return false;
}

// The unreached floor joined to a tile across its sides: the stretch one
// finding is about.
std::vector<tile_ref> stretch_of(const grid_analysis &a, tile_ref from) {
    // The list is both the result and the queue of a breadth-first walk: tiles before index k have
    // had their neighbours looked at, those from k on still wait.
    std::vector<tile_ref> tiles{from};
    bool seen[MAP_ROWS][MAP_COLUMNS] = {};
    seen[from.row][from.column] = true;
    for (std::size_t k = 0; k < tiles.size(); k++) {
        // This is a copy, not a reference, because push_back below may move the vector's storage
        // while the tile is still in use.
        const tile_ref t = tiles[k];
        const tile_ref next[] = {{t.column, t.row - 1},
                                 {t.column, t.row + 1},
                                 {t.column - 1, t.row},
                                 {t.column + 1, t.row}};
        for (const tile_ref n : next) {
            // The bounds are tested first, so the short circuit keeps seen and unreached from
            // being indexed outside the grid.
            if (n.column < 0 || n.column >= MAP_COLUMNS || n.row < 0 || n.row >= MAP_ROWS ||
                seen[n.row][n.column] || !a.unreached[n.row][n.column])
                continue;
            // Marking a tile when it is queued, not when it is visited, keeps it from being added
            // twice by two neighbours.
            seen[n.row][n.column] = true;
            tiles.push_back(n);
        }
    }
    return tiles;
}

// The marks in a.unreached decide how many tiles a finding gets: the whole joined stretch if its
// tile is marked, otherwise that tile alone. They must therefore be filled in before this is
// called. A finding with no tile keeps an empty list.
editor_finding finding_of(const maze_text &maze, const finding &f, const grid_analysis &a) {
    editor_finding out{level_of(f.level), f.message, {}};
    tile_ref tile;
    if (tile_at_offset(maze, f.offset, tile))
        out.tiles =
            a.unreached[tile.row][tile.column] ? stretch_of(a, tile) : std::vector<tile_ref>{tile};
    return out;
}

// Each comparison adds 0 or 1, and notes add to neither total.
void count(grid_analysis &a, finding_level level) {
    a.errors += level == finding_level::error;
    a.warnings += level == finding_level::warning;
}

mark_box box_of(const box &b) {
    return {b.x, b.y, b.w, b.h};
}

} // namespace

grid_analysis analyse_grid(const maze_grid &grid, const tile_set &tiles, bool tiles_failed) {
    grid_analysis out;
    // The grid is laid out as text and read back, so that the offsets in the findings can be
    // matched to tiles through this same maze's reads.
    const std::unique_ptr<maze_text> maze = maze_text_of(maze_layout(grid));
    const maze_analysis kit = analyse_maze(*maze, tiles, tiles_failed);
    out.explored = kit.explored;
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const bool wall = grid[row][column] == WALL_TILE;
            const bool entered = kit.reach.entered[row][column];
            // All marks stay false when the exploration did not take place, so tiles are not shown
            // as unreached merely because nothing was explored.
            out.unreached[row][column] = kit.explored && !wall && !entered;
            out.wall_entered[row][column] = kit.explored && wall && entered;
        }

    const landmarks places = find_landmarks();
    out.hero_start = box_of(places.hero_start);
    for (std::size_t i = 0; i < places.diamonds.size(); i++) {
        out.diamonds.push_back(box_of(places.diamonds[i]));
        // Pushed in step with the boxes, so index i means the same diamond in both lists.
        out.diamond_unreached.push_back(kit.explored && !kit.reach.diamond_reached[i]);
    }
    for (const std::vector<box> &round : places.patrols) {
        std::vector<pixel_point> centres;
        for (const box &b : round)
            centres.push_back({b.centre_x(), b.centre_y()});
        out.patrols.push_back(std::move(centres));
    }

    // This comes after the grid loop because finding_of spreads a finding over the unreached marks
    // set there.
    for (const finding &f : kit.findings) {
        out.findings.push_back(finding_of(*maze, f, out));
        count(out, out.findings.back().level);
    }
    return out;
}

std::vector<editor_finding> reading_findings_of(const std::string &bytes) {
    std::vector<editor_finding> out;
    const std::unique_ptr<maze_text> maze = maze_text_of(bytes);
    // Reading alone explores nothing, so finding_of is given an analysis that was never filled in.
    const grid_analysis none;
    for (const finding &f : reading_findings(*maze)) {
        editor_finding e = finding_of(*maze, f, none);
        int line = 0, column = 0;
        if (f.offset != whole_file) {
            maze->place(f.offset, line, column);
            e.message = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                        " of the file: " + e.message;
        }
        out.push_back(std::move(e));
    }
    return out;
}

shortest_way way_to_tile(const maze_grid &grid, int column, int row) {
    // Both objects must live until the function returns: explore_maze is passed no grid and works
    // on the one lent here, and the replay below moves the shared hero.
    const hero_kept kept;
    const map_lent lent(grid);
    const exploration found = explore_maze(column, row);
    shortest_way way;
    const std::string tile = "tile " + std::to_string(column) + " x " + std::to_string(row);
    way.reachable = found.entered[row][column];
    if (!way.reachable) {
        way.words = tile + ": the hero can never get there with the maze loaded before its "
                           "first step";
        return way;
    }
    world_state world;
    // The replay starts from a fresh world, so that the recorded inputs act from the first step
    // on.
    start_world(world);
    // The starting centre is stored before any tick, so a path of 3 inputs gives 4 points, and an
    // empty one still gives the point where the hero stands.
    way.hero_path.push_back({hero.x + hero.w / 2, hero.y + hero.h / 2});
    for (const input_record &in : found.path_into_the_tile) {
        run_tick(world, in);
        way.hero_path.push_back({hero.x + hero.w / 2, hero.y + hero.h / 2});
    }
    // The tile is known to be reachable here, so an empty path means that no step is needed.
    way.words = tile + ": " +
                (found.path_into_the_tile.empty() ? std::string("the hero starts there")
                                                  : way_in_words(found.path_into_the_tile));
    return way;
}
