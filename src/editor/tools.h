// The editing tools: what the pointer does to the document. Each turns one
// pointer event into document calls; the window only draws the result.
#pragma once

#include "editor/editor.h"
#include "editor/input_events.h"

// A pointer event: a move, a press or a release of a button.
void use_pointer(editor_state &e, const input_event &event);

// Ends a stroke or a rectangle in progress as one undo step, a selection
// being dragged where the pointer is, and drops a paste under way (before a
// question, a save or a quit takes the input); nothing paints again until
// the button is pressed anew.
void end_drag(editor_state &e);

// After every change of the grid: a new generation, the analysis asked for,
// the recovery file due.
void grid_changed(editor_state &e);

// The tiles a straight move of the pointer from (x0, y0) to (x1, y1) passes
// over, in order, each once: a drag paints every tile it crosses, however
// far apart the pointer's samples are.
std::vector<tile_ref> tiles_crossed(int x0, int y0, int x1, int y1);
