// The grid, the selection, the paste and the line, drawn over the map.
#include "editor/selection_draw.h"

#include <allegro.h>

#include "editor/layout.h"
#include "editor/line_tool.h"
#include "editor/select_tool.h"
#include "level_draw/maze_layer.h"

namespace {

// A function and not a constant, because makecol packs the colour for the pixel format in use when
// it is called.
int grid_colour() {
    return makecol(180, 180, 200);
}
int selection_colour() {
    return makecol(0, 255, 255);
}

void draw_grid(BITMAP *map) {
    // Starts at 1: lines run between tiles, on the first pixel column of each tile to the right,
    // and the map's own edge gets none.
    for (int column = 1; column < MAP_COLUMNS; column++)
        vline(map, column * TILE_SIZE, 0, MAP_ROWS * TILE_SIZE - 1, grid_colour());
    for (int row = 1; row < MAP_ROWS; row++)
        hline(map, 0, row * TILE_SIZE, MAP_COLUMNS * TILE_SIZE - 1, grid_colour());
}

// Two lines round the tiles, coloured and black, so that it shows on any
// tile.
void outline(BITMAP *map, int left, int top, int right, int bottom, int colour) {
    const int x0 = left * TILE_SIZE, y0 = top * TILE_SIZE;
    // `right` and `bottom` are inside the area, so the far edge is the last pixel of that tile:
    // for the single column 2 it runs from 2 * TILE_SIZE to 3 * TILE_SIZE - 1.
    const int x1 = (right + 1) * TILE_SIZE - 1, y1 = (bottom + 1) * TILE_SIZE - 1;
    rect(map, x0, y0, x1, y1, colour);
    rect(map, x0 + 1, y0 + 1, x1 - 1, y1 - 1, colour);
    rect(map, x0 + 2, y0 + 2, x1 - 2, y1 - 2, makecol(0, 0, 0));
}

// The copied block at half strength over the tiles it would replace.
void draw_paste(const editor_window &w, BITMAP *map) {
    const editor_state &e = w.state;
    const tile_block &block = e.selection.copied;
    const tile_ref at = paste_corner(e);
    const tile_area lands =
        area_between(at.column, at.row, at.column + block.columns - 1, at.row + block.rows - 1);
    BITMAP *cell = create_bitmap(TILE_SIZE, TILE_SIZE);
    // Without memory for the cell the tiles are left out, but the outline below still shows where
    // the block lands.
    if (cell != nullptr) {
        // 170 of 255: the block covers about two thirds, and the tiles beneath show through for
        // the rest.
        set_trans_blender(0, 0, 0, 170);
        for (int r = lands.top; r <= lands.bottom; r++)
            for (int c = lands.left; c <= lands.right; c++) {
                // Counted from the block's own corner with its full width per row, so the codes
                // stay aligned even if the landing area is narrower. In a block 3 columns wide,
                // one row down and two across is code 1 * 3 + 2 = 5.
                const std::size_t i = static_cast<std::size_t>(r - at.row) * block.columns +
                                      static_cast<std::size_t>(c - at.column);
                draw_code_cell(block.codes[i], w.tiles.bitmap, cell);
                draw_trans_sprite(map, cell, c * TILE_SIZE, r * TILE_SIZE);
            }
        destroy_bitmap(cell);
    }
    outline(map, lands.left, lands.top, lands.right, lands.bottom, selection_colour());
}

// Shift held over a tile, or pressed there with it: the tiles a click would
// paint.
void draw_line_preview(const editor_state &e, BITMAP *map) {
    const view_state &v = e.view;
    // The line starts at the last painted tile, so there is none before the first painting. Nor is
    // it shown while a click would select or paste.
    if (!v.painted_any || e.selection.tool_on || e.selection.pasting ||
        !on_map(v.pointer_x, v.pointer_y))
        return;
    const tile_ref under{v.pointer_x / TILE_SIZE, v.pointer_y / TILE_SIZE};
    const bool hovering = v.dragging == drag::none && v.shift_held;
    // A Shift press starts a rectangle drag; while it is still on its first tile, letting go draws
    // the line instead (see end_drag), so the preview stays.
    const bool pressed = v.dragging == drag::rectangle && under.column == v.rectangle_from.column &&
                         under.row == v.rectangle_from.row;
    if (!hovering && !pressed)
        return;
    for (const tile_ref &t : line_tiles(v.last_painted, under)) {
        const int x = t.column * TILE_SIZE, y = t.row * TILE_SIZE;
        rect(map, x + 3, y + 3, x + TILE_SIZE - 4, y + TILE_SIZE - 4, makecol(255, 255, 255));
    }
}

// The tool in use, in the map's top-right corner.
void draw_tool_label(BITMAP *map) {
    const char *words = "SELECT (M)";
    // The 8 extra pixels are a margin of 4 on either side of the words: the box starts at
    // SCREEN_WIDTH - 4 - w and the text 4 further right.
    const int w = text_length(font, words) + 8;
    rectfill(map, SCREEN_WIDTH - 4 - w, 4, SCREEN_WIDTH - 4, 16, makecol(0, 0, 0));
    textout_ex(map, font, words, SCREEN_WIDTH - w, 6, selection_colour(), -1);
}

} // namespace

void draw_selection_marks(const editor_window &w, BITMAP *map) {
    const editor_state &e = w.state;
    if (e.view.grid_on)
        draw_grid(map);
    // Taken from shown_selection and not from the stored area, so that the outline follows a drag
    // before it ends.
    const tile_area selected = shown_selection(e);
    if (!area_empty(selected))
        outline(map, selected.left, selected.top, selected.right, selected.bottom,
                selection_colour());
    // paste_corner clamps to the map; without this test the block would cling to the edge after
    // the pointer has left.
    if (e.selection.pasting && on_map(e.view.pointer_x, e.view.pointer_y))
        draw_paste(w, map);
    draw_line_preview(e, map);
    if (e.selection.tool_on)
        draw_tool_label(map);
}
