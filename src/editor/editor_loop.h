// The editor's loop: sleep until something happens, take the analysis'
// results, the input and the timers in turn, carry out what the commands
// ordered, then draw the window if it changed. Idle, it sleeps on the
// semaphore of input_events.h and wakes four times a second to look at the
// file on disk and for a quit signal.
#pragma once

#include "editor/window.h"

// Opens the window's session on the document in `w.state` (opened by the
// caller, who has started the analysis thread): offers a recovery file, asks
// for the analysis, and runs until the player quits or a quit signal comes. Draws into w.buffer.
// The analysis thread may still be at work: stop_analysis_worker waits for it. Returns the exit
// status.
int run_editor(editor_window &w);
