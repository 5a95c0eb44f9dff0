// Play-testing the grid being edited with the game's own world: the game's
// start, its logic step at 100 Hz and its frame, in the editor's window. The
// grid is lent to the game's map for the play and given back untouched.
#pragma once

#include "editor/window.h"

// Starts a play of the grid as it is now.
void start_play_test(editor_window &w);

// Runs every logic step owed since the last call, with the keys as they are.
void run_play_steps(editor_window &w);

// Back to editing: the hero record and the map as they were.
void stop_play_test(editor_window &w);
