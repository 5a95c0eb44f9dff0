// Drawing the tile set's sheet: every tile by the game's own map drawing.
#include "maze_tool/palette.h"

#include <allegro.h>

#include <algorithm>

#include "level_draw/maze_layer.h"
#include "level_draw/tiles.h"
#include "world/game_constants.h"

namespace {

// Lays out and draws the tile set's sheet: three heading lines, then a grid of cells placed by
// code. The constants fix the geometry, and palette_tile_place turns a code into a position with
// them, so drawing and any caller agree on where a tile lies. draw_palette sizes the sheet from
// palette_codes, then draws each code that has any picture through the game's own cell drawing and
// adds its label. The caller owns the sheet it gets back.
constexpr int margin = 12;
constexpr int line_height = 12;
constexpr int heading_lines = 3;
// 12 + 3 * 12 + 8 = 56, the first row of cells.
constexpr int grid_top = margin + heading_lines * line_height + 8;
constexpr int cell_width = 80;
// The 32 pixels beyond the tile hold the gap of 6 above it and the label 10 below it; the wall's
// frame reaches 4 pixels out and so touches neither the label nor the cell's edge.
constexpr int cell_height = TILE_SIZE + 32;
constexpr int tile_left = (cell_width - TILE_SIZE) / 2; // in its cell
constexpr int tile_top = 6;

// A function and not a constant, since makecol packs the colour for the depth in force when it is
// called.
int background() {
    return makecol(40, 40, 40);
}
int text_colour() {
    return makecol(230, 230, 230);
}

// What the codes are, for the lines under the title.
std::string whole_codes(int last_whole) {
    return last_whole < 0 ? "no code has a whole tile"
                          : "codes 0 to " + std::to_string(last_whole) + " have whole tiles";
}

} // namespace

// With four columns, code 5 falls in column 1 of row 1: x is 12 + 80 + tile_left, y is 56 +
// cell_height + 6.
void palette_tile_place(int code, int &x, int &y) {
    x = margin + (code % TILESET_COLUMNS) * cell_width + tile_left;
    y = grid_top + (code / TILESET_COLUMNS) * cell_height + tile_top;
}

int palette_wall_colour() {
    return makecol(255, 60, 60);
}

int palette_codes(BITMAP *tiles) {
    return std::min(tile_set_room(tiles), PALETTE_MOST_CODES);
}

BITMAP *draw_palette(BITMAP *tiles, const std::string &name) {
    const int codes = palette_codes(tiles);
    const int last_whole = last_whole_code(tiles);
    const std::string lines[heading_lines] = {
        name + ": " + std::to_string(tiles->w) + " x " + std::to_string(tiles->h) + " pixels",
        whole_codes(last_whole),
        std::to_string(WALL_TILE) + " is the wall, every other code floor"};
    // Rounded up, so that a last row only partly filled gets its space: 17 codes in four columns
    // take 5 rows.
    const int rows = (codes + TILESET_COLUMNS - 1) / TILESET_COLUMNS;
    int width = 2 * margin + TILESET_COLUMNS * cell_width;
    // A long file name widens the sheet instead of being cut off.
    for (const std::string &line : lines)
        width = std::max(width, 2 * margin + text_length(font, line.c_str()));
    BITMAP *sheet = create_bitmap(width, grid_top + rows * cell_height + margin);
    if (sheet == nullptr)
        return nullptr;
    clear_to_color(sheet, background());
    for (int i = 0; i < heading_lines; i++)
        textout_ex(sheet, font, lines[i].c_str(), margin, margin + i * line_height, text_colour(),
                   -1);

    for (int code = 0; code < codes; code++) {
        const tile_cover cover = cover_of(tiles, static_cast<std::int16_t>(code));
        // The place stays empty and later codes do not move up, since the position comes from the
        // code.
        if (cover == tile_cover::none)
            continue;
        int x, y;
        palette_tile_place(code, x, y);
        // Shares the sheet's pixels: the cell is drawn at its own 0, 0 and clipped to the tile. It
        // has to be destroyed before the sheet is.
        BITMAP *place = create_sub_bitmap(sheet, x, y, TILE_SIZE, TILE_SIZE);
        if (place == nullptr) {
            // The caller gets only null and could not free the half-drawn sheet.
            destroy_bitmap(sheet);
            return nullptr;
        }
        draw_code_cell(static_cast<std::int16_t>(code), tiles, place);
        destroy_bitmap(place);

        const bool wall = code == WALL_TILE;
        const int colour = wall ? palette_wall_colour() : text_colour();
        if (wall)
            for (int i = 2; i <= 4; i++)
                rect(sheet, x - i, y - i, x + TILE_SIZE - 1 + i, y + TILE_SIZE - 1 + i, colour);
        // For the wall, " wall" wins over " part", even when the set holds only part of its tile.
        const std::string label = std::to_string(code) + (wall                        ? " wall"
                                                          : cover == tile_cover::part ? " part"
                                                                                      : "");
        textout_centre_ex(sheet, font, label.c_str(), x + TILE_SIZE / 2, y + TILE_SIZE + 10, colour,
                          -1);
    }
    return sheet;
}
