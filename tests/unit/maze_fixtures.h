// Small mazes for the tests of the game and of its level tool: drawn as
// pictures, written out as maze files.
#pragma once

#include <cstring>
#include <string>

#include "level/maze_text.h"
#include "world/map.h"

namespace maze_test {

// A maze drawn as 15 rows of 20 characters: '#' a wall (8), '.' floor (15),
// a digit 0-7 or 9 that code, anything else floor. Rows not given are walls.
struct picture {
    const char *rows[MAP_ROWS];
};

inline void grid_of(const picture &p, maze_grid &grid, std::int16_t floor = 15) {
    for (int row = 0; row < MAP_ROWS; row++) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const char c = p.rows[row] != nullptr && std::strlen(p.rows[row]) > std::size_t(column)
                               ? p.rows[row][column]
                               : '#';
            grid[row][column] = c == '#'               ? WALL_TILE
                                : c >= '0' && c <= '9' ? static_cast<std::int16_t>(c - '0')
                                                       : floor;
        }
    }
}

// The maze file of a grid: 15 lines of 20 numbers, each number right-aligned
// in two characters and one space apart. So the number that sets cell
// (row, column), both from 0, is on line row + 1 and ends at column
// 3 * column + 2 (both from 1). The cells may be wider than the game's codes,
// for numbers that wrap.
template <typename Grid> std::string text_of(const Grid &grid) {
    std::string text;
    for (const auto &row : grid) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const std::string number = std::to_string(row[column]);
            text += column == 0 ? "" : " ";
            text += number.size() < 2 ? " " + number : number;
        }
        text += '\n';
    }
    return text;
}

// The text with the number of cell (row, column) (as text_of writes it)
// replaced by `number`.
inline std::string with_cell(std::string text, int row, int column, const std::string &number) {
    std::size_t at = 0;
    for (int line = 0; line < row; line++)
        at = text.find('\n', at) + 1;
    at += 3 * static_cast<std::size_t>(column);
    const std::size_t first = text.find_first_not_of(' ', at);
    text.replace(first, at + 2 - first, number);
    return text;
}

// The maze file of a picture.
inline std::string file_of(const picture &p, std::int16_t floor = 15) {
    maze_grid grid;
    grid_of(p, grid, floor);
    return text_of(grid);
}

// A room the hero can walk all of (its start tile at column 10, row 3, from
// 0), that holds the tiles of all four diamonds and has no corner the hero
// can cut into a wall: check finds nothing in it.
inline const picture clean_room = {{
    "####################",
    "#..........#########",
    "#..........#########",
    "#..........#########",
}};

// The clean room with the tile right of the start open: the hero can cut the
// corner from the start tile into the wall at column 11, row 2 (from 0).
inline const picture corner_cut = {{
    "####################",
    "#..........#########",
    "#..........#########",
    "#...........########",
}};

// The clean room with a closed room below it, at columns 5 and 6 of row 5
// (from 0): no way from the start leads there, only a walk in the built-in
// room before the maze is loaded.
inline const picture closed_room = {{
    "####################",
    "#..........#########",
    "#..........#########",
    "#..........#########",
    "####################",
    "#####..#############",
}};

// The top left corner walled off from the clean room, three diamonds in
// it: they are picked up only when the maze is loaded after a walk.
inline const picture walled_corner = {{
    "####################",
    "#..#.......#########",
    "#..#.......#########",
    "####.......#########",
}};

} // namespace maze_test
