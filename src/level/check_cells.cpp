// What the game makes of the cells: codes it has no tile for, an open border,
// a start on a wall, and a tile set that keeps the game from starting.
#include "level/check_cells.h"

#include <map>
#include <string>

#include "files/paths.h"
#include "world/map.h"
#include "world/world.h"

// Turns what is wrong with a maze's cells and tile set into findings, added to the shared analysis
// through add_finding. The failed-load check reports unconditionally, so its caller decides when
// it applies. The other three read the grid through cell_check and pass over cells not marked in
// `set`, since those codes were left by an earlier maze. They change neither grid nor marks and do
// not use one another's results.
void check_tile_set_loads(maze_analysis &out, const tile_facts &tiles) {
    add_finding(out, severity::error, "tile-set-fails",
                tiles.path + " will not load (" + tiles.why +
                    "), so the game will not start in this directory");
}

// Works in two passes: the first sorts the cells by code, the second writes one finding per code
// that is not wholly covered, however many cells hold it.
void check_drawing(cell_check &check, const tile_facts &tiles) {
    if (tiles.width == 0)
        return; // not loaded
    // Per code the tile set does not hold whole: the cells it is in.
    std::map<std::int16_t, tile_cover> covers;
    std::map<std::int16_t, cell_group> cells;
    std::vector<std::int16_t> in_order; // codes in the order of their first cell
    for (int row = 0; row < MAP_ROWS; row++) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
            if (!check.set[row][column])
                continue;
            const std::int16_t code = check.grid[row][column];
            // The tile set is asked about a code only at its first cell. Whole codes are
            // remembered too, so `covers` can hold codes that `cells` does not.
            auto known = covers.find(code);
            if (known == covers.end())
                known = covers.emplace(code, tiles.cover(code)).first;
            if (known->second == tile_cover::whole)
                continue;
            // Must come before the push below: an empty group is what marks a code's first cell,
            // and later the code would never enter `in_order`.
            if (cells[code].empty())
                in_order.push_back(code);
            cells[code].push_back({column, row});
        }
    }
    const int last = tiles.last_whole;
    // Named by its file: mapa.bmp, or the image given with --tiles.
    const std::string set = file_name_of(tiles.path) + " (" + std::to_string(tiles.width) + " x " +
                            std::to_string(tiles.height) + " pixels" +
                            (last >= 0 ? ": codes 0 to " + std::to_string(last) : "") + ")";
    // Findings follow reading order, not the map's numeric order: with code 12 in row 0 and code 9
    // first met in row 3, 12 is reported first.
    for (const std::int16_t code : in_order) {
        const cell_group &where = cells[code];
        const bool none = covers[code] == tile_cover::none;
        const std::string count = "(" + group_name(where) + ")";
        const std::string sees =
            none ? "the player sees only the grey background there " + count
                 : "the player sees only part of a tile there, the grey background around it " +
                       count;
        add_finding(check.out, severity::warning, none ? "no-tile" : "part-tile",
                    "code " + std::to_string(code) + " has " +
                        (none ? "no tile" : "no whole tile") + " in " + set + ": " + sees +
                        "; for the hero it is " + what_code_is(code),
                    where);
    }
}

void check_border(cell_check &check) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            // A corner meets two of these conditions but is still one cell, so it gets one
            // finding.
            const bool edge =
                row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1;
            if (edge && check.set[row][column] && check.grid[row][column] != WALL_TILE)
                add_finding(check.out, severity::warning, "open-border",
                            "border cell (" + tile_name(column, row) +
                                ") is not a wall: the hero can walk onto the edge of the window "
                                "there and stand partly off it; make it " +
                                std::to_string(WALL_TILE),
                            {{column, row}});
        }
}

void check_start(cell_check &check) {
    world_state w;
    start_world(w); // where the game puts the hero
    // The hero's position is read only after start_world has set it. Each tile handed to the
    // callback is judged alone, so a hero across two wall tiles gives two findings.
    for_each_tile_holding(hero.x, hero.y, [&](int column, int row) {
        if (check.set[row][column] && check.grid[row][column] == WALL_TILE)
            add_finding(check.out, severity::warning, "start-on-wall",
                        "the hero starts in this cell (" + tile_name(column, row) +
                            "), which is a wall: it stands inside the wall when the maze loads "
                            "at the start",
                        {{column, row}});
    });
}
