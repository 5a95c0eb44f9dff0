// A maze file as the level analysis holds it: its bytes, and what the game's
// own reader makes of them, read by read, with lines and columns to point at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/map_file.h"
#include "world/maze_reader.h"

constexpr int MAZE_CELLS = MAP_ROWS * MAP_COLUMNS;

struct maze_text {
    std::string path;
    maze_file_status status = maze_file_status::missing; // open: the text was read
    int error = 0;                                       // errno when not read
    std::int64_t size = 0;
    const char *kind = "a file"; // what lies at the path
    std::string bytes;

    // What the game's reader made of the text, loaded over `before`. A file
    // the game does not read (too large, or not read at all) leaves every
    // read as nothing read at offset 0, and the grid as `before`.
    number_read reads[MAZE_CELLS];
    maze_grid grid = {};
    // The number after the 300th, which the game never reads: its read.
    number_read after_last;
    std::size_t left_off = 0; // where the 300th read left off

    // The cells the file sets: those whose read gave a number.
    bool sets(int row, int column) const {
        return reads[row * MAP_COLUMNS + column].what == number_read::number;
    }
    int numbers_read() const;

    // Line and column (both from 1; the column in bytes) of an offset. A line
    // ends at LF, CRLF or a lone CR (the classic Mac line end).
    void place(std::size_t offset, int &line, int &column) const;
    // The whole line that holds an offset, without its line end.
    std::string line_at(std::size_t offset) const;

  private:
    std::vector<std::size_t> line_starts;
    friend bool load_maze_text(const char *path, const maze_grid &before, maze_text &maze);
    friend void read_maze_bytes(maze_text &maze, const maze_grid &before);
};

// Opens the file the way the game does (only a regular file of at most
// MAZE_FILE_LIMIT bytes, never blocking) and, when the game would read it,
// reads it as the game does, to its end within MAZE_FILE_LIMIT bytes
// whatever size the file system reports, and runs the game's reader over
// it, loaded over `before`. Every field is set anew. False
// when the file cannot be read at all (missing, not a regular file, no
// permission); `maze.status` and `maze.error` say why. A file over the limit
// is not read, but that is the game's answer, not a failure: true.
bool load_maze_text(const char *path, const maze_grid &before, maze_text &maze);

// Runs the game's reader over `maze.bytes` anew, loaded over `before`: for a
// text made in memory (a repaired file), as if the file held it.
void read_maze_bytes(maze_text &maze, const maze_grid &before);

// Why a file cannot be read, in words.
std::string unreadable_reason(const maze_text &maze);
