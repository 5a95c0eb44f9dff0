// The selection tool and its stamps: M turns the left button into a
// rectangle selection; Ctrl+C copies it, Ctrl+X cuts it, Delete fills it
// with the current code; Ctrl+V lifts the copied block, which follows the
// pointer until a click places it (Esc drops it). G shows a grid over the
// tiles. Each change of the grid is one undo step.
#pragma once

#include "editor/editor.h"
#include "editor/input_events.h"

// Handles the keys above (Esc only while a paste or a selection is open);
// false for any other key.
bool selection_key(editor_state &e, const input_event &event);

// Those of the keys that change the grid: refused in a read-only editor.
bool selection_key_edits(const input_event &event);

// A left press on tile `t` of the map: places the paste under way, or with
// the tool on begins a selection. False when the painting tools take it.
bool selection_press(editor_state &e, tile_ref t);

// The selection's drag ends: the rectangle from its first corner to the
// pointer's tile.
void end_selection_drag(editor_state &e);

// The rectangle the window shows selected: the one being dragged, or the
// one made.
tile_area shown_selection(const editor_state &e);

// Where the pasted block's top-left tile goes: the tile under the pointer.
tile_ref paste_corner(const editor_state &e);
