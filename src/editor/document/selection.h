// A rectangle of tiles picked out of the grid, and the block of codes copied
// from it: copy, cut, paste at a tile and fill, each change one undo step on
// the document's own history.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/document/document.h"

// Tiles from (left, top) to (right, bottom), both corners included; empty
// when right < left or bottom < top.
struct tile_area {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

bool area_empty(const tile_area &area);

// The rectangle between two corners, either order, cut to the grid; empty
// when none of it lies on the grid.
tile_area area_between(int column0, int row0, int column1, int row1);

// Codes copied row by row, `columns` to a row.
struct tile_block {
    int columns = 0;
    int rows = 0;
    std::vector<std::int16_t> codes;
};

// The codes of the area's tiles (cut to the grid); an empty block for an
// empty area.
tile_block copy_area(const document &doc, const tile_area &area);

// Copies the area, then sets its tiles to `code`: one undo step.
tile_block cut_area(document &doc, const tile_area &area, std::int16_t code);

// Sets every tile of the area to `code`: one undo step.
void fill_area(document &doc, const tile_area &area, std::int16_t code);

// Writes the block with its top-left tile at (column, row); what falls off
// the grid is dropped, whichever edge. One undo step (none when nothing
// changes). Returns the tiles written, empty when the block lies wholly off
// the grid.
tile_area paste_block(document &doc, const tile_block &block, int column, int row);
