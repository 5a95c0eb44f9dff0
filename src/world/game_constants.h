// The numbers and names that the game, its tools and its tests share: the
// window, the grid and its tiles, the data files, where the readouts stand.
// Each has its home here and nowhere else; tests/e2e/game_constants.py reads
// this file for the Python test helpers, so keep to the plain
// `constexpr <type> NAME = value;` form.
#pragma once

#include <cstddef>
#include <cstdint>

// The window, at 16-bit colour.
constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr int COLOUR_DEPTH = 16;

// The maze: 20 x 15 tiles of 40 pixels; code 8 is a wall.
constexpr int MAP_COLUMNS = 20;
constexpr int MAP_ROWS = 15;
constexpr int TILE_SIZE = 40;
constexpr std::int16_t WALL_TILE = 8;

// The tile set holds four tiles to a row: code c is the cell at
// ((c mod 4) * TILE_SIZE, (c div 4) * TILE_SIZE).
constexpr int TILESET_COLUMNS = 4;

// A point belongs to a tile when it lies within this many pixels of the
// tile's origin on both axes, ends included.
constexpr int TILE_WINDOW_REACH = 20;

// The hero's image is 40 x 40: its centre lies this far right of and below
// its top-left corner, on both axes. Angles to the pointer start there.
constexpr int HERO_CENTRE_OFFSET = 20;

// The data files, read from the working directory.
constexpr char HERO_IMAGE_FILE[] = "ludek.bmp";
constexpr char DIAMOND_IMAGE_FILE[] = "diament.bmp";
constexpr char TILESET_IMAGE_FILE[] = "mapa.bmp";
constexpr char MAZE_FILE[] = "liczby.txt";

// A maze file larger than this (1 MiB) is not read: thousands of times any
// real maze, and small enough that holding L on it keeps the game running
// smoothly.
constexpr std::size_t MAZE_FILE_LIMIT = 1048576;

// The readouts: lines 20 pixels apart, the left column from the top left
// (the eighth line's room left empty), the hero's tile at the top right.
constexpr int READOUT_LEFT_X = 20;
constexpr int READOUT_RIGHT_X = 640;
constexpr int READOUT_TOP_Y = 20;
constexpr int READOUT_LINE_HEIGHT = 20;
constexpr int READOUT_LEFT_LINES = 10;
constexpr int READOUT_RIGHT_LINES = 3;

// Top edge of readout line `line` (0 = the first) in either column.
constexpr int readout_line_y(int line) {
    return READOUT_TOP_Y + line * READOUT_LINE_HEIGHT;
}
