// Shift+click: a straight line of the current code from the last tile
// painted to the one clicked.
#pragma once

#include <vector>

#include "editor/editor.h"

// The tiles of a straight line between two tiles' centres, ends included,
// with no diagonal gap the hero could slip through.
std::vector<tile_ref> line_tiles(tile_ref from, tile_ref to);

// Paints the line from the last painted tile to `to` as one undo step (`to`
// alone when nothing was painted yet); `to` is then the last painted tile.
void draw_line_to(editor_state &e, tile_ref to);
