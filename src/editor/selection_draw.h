// Drawing the selection tool's marks over the map: the tile grid (G), the
// selection's outline, the block being pasted under the pointer, and the
// line a Shift+click would paint.
#pragma once

#include "editor/window.h"

// Over `map` (the map's area), after the tiles and the overlay.
void draw_selection_marks(const editor_window &w, BITMAP *map);
