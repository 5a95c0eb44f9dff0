// The editor's window: its plain state, and beside it what belongs to the
// library or to a thread (the back buffer, the tile set, the play-test's
// world and images, the analysis and recovery threads). Only the window's thread touches
// any of it.
#pragma once

#include "editor/analysis/analysis_worker.h"
#include "editor/editor.h"
#include "editor/recovery_writer.h"
#include "level_draw/tiles.h"
#include "render/game.h"

struct editor_window {
    editor_state state;
    tile_set tiles;
    bool tiles_failed = false;
    game play; // the play-test's world and images
    BITMAP *buffer = nullptr;
    analysis_worker worker;
    recovery_writer recovery;
};
