// The editor's commands as functions of (state, event): keys, the pointer,
// questions and their answers, saving and quitting, the file watch and the
// recovery file. They change only the editor's plain state and the files,
// and leave in e.orders what the loop must do (draw, analyse, start or stop
// the play-test, quit with an exit status), so a test can script them
// without a window.
#pragma once

#include "editor/editor.h"
#include "editor/input_events.h"

// At the start: the file's reading errors listed, and a recovery file left
// by an editor that did not close offered.
void start_session(editor_state &e);

// At every exit: the claim on the maze let go.
void end_session(editor_state &e);

// One event, at `now`.
void handle_event(editor_state &e, const input_event &event, editor_clock::time_point now);

// The clocks, at `now`: the recovery file written when due, the file on
// disk looked at.
void keep_time(editor_state &e, editor_clock::time_point now);

// A finished analysis (or way): shown when it is for the grid as it is now.
void take_analysis_result(editor_state &e, grid_analysis &&result, std::uint64_t generation);
void take_way_result(editor_state &e, shortest_way &&way, std::uint64_t generation, tile_ref to);
