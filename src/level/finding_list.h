// Where the checks put their findings, and how they name cells; shared by the
// checks of check.cpp's analysis.
#pragma once

#include <string>

#include "level/check.h"

// A cell in reading order (from 0), named as tile_name names it.
std::string cell_name(int index);

// "a wall" or "floor", what a code is to the hero.
const char *what_code_is(std::int16_t code);

struct finding_list {
    const maze_text &maze;
    maze_analysis &out;

    void add(severity level, std::size_t offset, std::size_t length, const char *name,
             std::string message, std::vector<std::pair<int, int>> cells = {});
    // A finding about a cell (or cells, that cell first) points at the
    // number that sets it. A cell the file does not set (its reading stopped
    // before) has no number: the finding is about the file as a whole, and
    // names the cell.
    void at_cell(severity level, const char *name, int column, int row, std::string message,
                 std::vector<std::pair<int, int>> cells = {});
};

// The checks, each adding what it finds.
void check_reading(finding_list &findings); // how the game reads the text
void check_size(finding_list &findings);    // a file too large to be read
void check_tile_set_loads(finding_list &findings, const tile_facts &tiles);
void check_drawing(finding_list &findings, const tile_facts &tiles); // codes with no tile
void check_border(finding_list &findings);
void check_start(finding_list &findings);
void check_reach(finding_list &findings); // floor, diamonds and walls the hero gets to

// The cells of a grid of marks in groups joined across their sides, each in
// reading order, the groups in the reading order of their first cells.
using cell_group = std::vector<std::pair<int, int>>; // (column, row)
std::vector<cell_group> groups_of(const bool (&marked)[MAP_ROWS][MAP_COLUMNS]);
