// Edit scripts for the level editor's document: a line of steps as the window
// would call them, and the grid written as its differences from the built-in
// room, so that a table of cases reads like what a level maker did.
//
//   code 3            the code painted from now on
//   drag 1,1 2,1      one stroke across those tiles
//   hold 1,1 2,1      a stroke begun and painted, not yet ended
//   paint 1,1         a lone paint, outside any stroke
//   fill 1,1          flood fill from a tile
//   rect 1,1 3,2      a rectangle between two corners
//   undo / redo       must do something; "undo-none" / "redo-none" must not
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editor/document/document.h"

namespace edit_script {

// "column,row=code" for every tile that differs from the built-in room, in
// reading order; "" when none does.
inline std::string differences(const maze_grid &grid) {
    std::string out;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            if (grid[r][c] != initial_map[r][c])
                out += (out.empty() ? "" : " ") + std::to_string(c) + "," + std::to_string(r) +
                       "=" + std::to_string(grid[r][c]);
    return out;
}

inline bool tile_of(const std::string &word, int &column, int &row) {
    char comma = 0;
    std::istringstream in(word);
    return static_cast<bool>(in >> column >> comma >> row) && comma == ',';
}

// Runs the editing steps of `script` on `doc`; a step it does not know is
// handed to `other` (the file steps), which returns false when it does not
// know it either.
template <typename Other> void run(document &doc, const std::string &script, Other other) {
    std::istringstream steps(script);
    std::string step;
    std::int16_t code = 0;
    while (std::getline(steps, step, ';')) {
        std::istringstream words(step);
        std::string verb;
        words >> verb;
        std::string word;
        int column = 0;
        int row = 0;
        if (verb == "code") {
            words >> code;
        } else if (verb == "drag" || verb == "hold") {
            begin_stroke(doc);
            while (words >> word && tile_of(word, column, row))
                paint(doc, column, row, code);
            if (verb == "drag")
                end_stroke(doc);
        } else if (verb == "paint" && words >> word && tile_of(word, column, row)) {
            paint(doc, column, row, code);
        } else if (verb == "fill" && words >> word && tile_of(word, column, row)) {
            flood_fill(doc, column, row, code);
        } else if (verb == "rect" && words >> word && tile_of(word, column, row)) {
            int column1 = 0;
            int row1 = 0;
            ASSERT_TRUE(words >> word && tile_of(word, column1, row1)) << step;
            fill_rectangle(doc, column, row, column1, row1, code);
        } else if (verb == "undo" || verb == "undo-none") {
            EXPECT_EQ(undo(doc), verb == "undo") << step;
        } else if (verb == "redo" || verb == "redo-none") {
            EXPECT_EQ(redo(doc), verb == "redo") << step;
        } else if (!verb.empty()) {
            ASSERT_TRUE(other(doc, verb, words)) << "unknown step: " << step;
        }
    }
}

inline void run(document &doc, const std::string &script) {
    run(doc, script, [](document &, const std::string &, std::istream &) { return false; });
}

} // namespace edit_script
