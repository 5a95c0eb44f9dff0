// Small mazes for the level tool's tests: drawn as pictures, written out as
// maze files in a scratch directory, and read back with the tool's reader.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "maze_tool/maze_text.h"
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
// 3 * column + 2 (both from 1).
inline std::string text_of(const maze_grid &grid) {
    std::string text;
    char field[16];
    for (const auto &row : grid) {
        for (int column = 0; column < MAP_COLUMNS; column++) {
            std::snprintf(field, sizeof field, "%s%2d", column == 0 ? "" : " ", row[column]);
            text += field;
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

// A fresh scratch directory, removed with everything in it at the end.
class scratch_dir {
  public:
    scratch_dir() {
        char pattern[] = "/tmp/labirynt-maze-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            ADD_FAILURE() << "cannot make a scratch directory";
        path = pattern;
    }
    ~scratch_dir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    scratch_dir(const scratch_dir &) = delete;
    scratch_dir &operator=(const scratch_dir &) = delete;

    // Writes a file here; returns its path.
    std::string write(const std::string &name, const std::string &bytes) const {
        const std::string file = (path / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string read(const std::string &name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path path;
};

} // namespace maze_test
