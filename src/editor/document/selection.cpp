// Copy, cut, paste and fill of a rectangle of tiles.
#include "editor/document/selection.h"

#include <algorithm>
#include <cstring>

bool area_empty(const tile_area &area) {
    return area.right < area.left || area.bottom < area.top;
}

// The left edge is raised to 0 but the right is only lowered, so a rectangle off the grid comes
// out reversed and thus empty: columns -5 to -2 give left 0 and right -2.
tile_area area_between(int column0, int row0, int column1, int row1) {
    tile_area area;
    area.left = std::max(0, std::min(column0, column1));
    area.top = std::max(0, std::min(row0, row1));
    area.right = std::min(MAP_COLUMNS - 1, std::max(column0, column1));
    area.bottom = std::min(MAP_ROWS - 1, std::max(row0, row1));
    return area;
}

tile_block copy_area(const document &doc, const tile_area &area) {
    const tile_area on_grid = area_between(area.left, area.top, area.right, area.bottom);
    // The area itself is tested too, because area_between puts corners in order: the empty area
    // (0, 0) to (-1, -1) would come back as the one tile (0, 0).
    if (area_empty(area) || area_empty(on_grid))
        return {};
    tile_block block;
    block.columns = on_grid.right - on_grid.left + 1;
    block.rows = on_grid.bottom - on_grid.top + 1;
    for (int r = on_grid.top; r <= on_grid.bottom; r++)
        for (int c = on_grid.left; c <= on_grid.right; c++)
            block.codes.push_back(doc.grid[r][c]);
    return block;
}

tile_block cut_area(document &doc, const tile_area &area, std::int16_t code) {
    // The copy must come first, as the fill overwrites the codes.
    tile_block block = copy_area(doc, area);
    fill_area(doc, area, code);
    return block;
}

void fill_area(document &doc, const tile_area &area, std::int16_t code) {
    if (!area_empty(area))
        fill_rectangle(doc, area.left, area.top, area.right, area.bottom, code);
}

tile_area paste_block(document &doc, const tile_block &block, int column, int row) {
    // The size must match exactly, since the loop below indexes codes by columns and rows without
    // a further check.
    if (block.columns <= 0 || block.rows <= 0 ||
        block.codes.size() != static_cast<std::size_t>(block.columns) * block.rows)
        return {};
    // Cut to the grid, while the indexes below still count from the uncut corner: pasted at column
    // -1, the first tile written is column 0 and takes the block's column 1.
    const tile_area written =
        area_between(column, row, column + block.columns - 1, row + block.rows - 1);
    if (area_empty(written))
        return {}; // wholly off the grid
    // The whole grid as it will be, handed over as one undo step that holds
    // only the tiles that change.
    maze_grid pasted;
    std::memcpy(pasted, doc.grid, sizeof pasted);
    for (int r = written.top; r <= written.bottom; r++)
        for (int c = written.left; c <= written.right; c++)
            pasted[r][c] = block.codes[static_cast<std::size_t>(r - row) * block.columns +
                                       static_cast<std::size_t>(c - column)];
    replace_grid(doc, pasted);
    return written;
}
