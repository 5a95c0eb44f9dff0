// Drawing the editor's window: the map as the game draws it, the overlay,
// the palette, the legend, the findings and the status line, all into the
// back buffer, which then goes to the screen in one blit.
#pragma once

#include "editor/window.h"

// The whole window into `buffer` (EDITOR_WIDTH x EDITOR_HEIGHT); `map_area`
// is its sub-bitmap over the map.
void draw_editor(const editor_window &w, BITMAP *buffer, BITMAP *map_area);
