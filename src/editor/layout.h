// Where the parts of the editor's window stand: the map at the top left at
// the game's own size, the tile palette and the legend at its right, the
// findings list under it and the status line at the bottom.
#pragma once

#include "world/game_constants.h"

constexpr int EDITOR_WIDTH = 1024;
constexpr int EDITOR_HEIGHT = 768;
constexpr int GLYPH = 8; // the library's built-in font

constexpr int PANEL_X = SCREEN_WIDTH + 8; // the palette, the legend, the keys
constexpr int PANEL_WIDTH = EDITOR_WIDTH - PANEL_X - 4;
constexpr int PALETTE_TOP = 18;
constexpr int PALETTE_COLUMNS = 4;
constexpr int PALETTE_CELL_W = 52; // a tile and its label
constexpr int PALETTE_CELL_H = 64; // a tile and two lines: its name, and wall or floor
constexpr int PALETTE_LABEL_LINE = 10;
constexpr int PALETTE_ROWS = 5; // room for codes 0 to 19; more are chosen with [ and ]

constexpr int FINDINGS_TOP = SCREEN_HEIGHT + 6;
constexpr int FINDINGS_LINE = 11;
constexpr int STATUS_Y = EDITOR_HEIGHT - 12;
constexpr int FINDINGS_LINES = (STATUS_Y - 4 - FINDINGS_TOP - FINDINGS_LINE) / FINDINGS_LINE;

inline bool on_map(int x, int y) {
    return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// The top-left corner of a palette slot (code 0 in slot 0); false when the
// code has no slot.
inline bool palette_slot(int code, int &x, int &y) {
    if (code < 0 || code >= PALETTE_COLUMNS * PALETTE_ROWS)
        return false;
    x = PANEL_X + (code % PALETTE_COLUMNS) * PALETTE_CELL_W;
    y = PALETTE_TOP + (code / PALETTE_COLUMNS) * PALETTE_CELL_H;
    return true;
}

// The code of the palette slot under (x, y), or -1.
inline int palette_code_at(int x, int y, int last_code) {
    if (x < PANEL_X || y < PALETTE_TOP)
        return -1;
    const int column = (x - PANEL_X) / PALETTE_CELL_W;
    const int row = (y - PALETTE_TOP) / PALETTE_CELL_H;
    if (column >= PALETTE_COLUMNS || row >= PALETTE_ROWS)
        return -1;
    const int code = row * PALETTE_COLUMNS + column;
    return code <= last_code ? code : -1;
}

// The findings list row under (x, y), or -1.
inline int findings_row_at(int x, int y) {
    const int first = FINDINGS_TOP + FINDINGS_LINE; // under its heading
    if (x < 0 || x >= SCREEN_WIDTH || y < first || y >= first + FINDINGS_LINES * FINDINGS_LINE)
        return -1;
    return (y - first) / FINDINGS_LINE;
}
