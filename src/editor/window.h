// The editor's window: its plain state, and beside it what belongs to the
// library or to a thread (the back buffer, the tile set, the play-test's
// world and images, the analysis and recovery threads). Only the window's thread touches
// any of it.
#pragma once

#include <string>
#include <vector>

#include "editor/analysis/analysis_worker.h"
#include "editor/editor.h"
#include "editor/recovery_writer.h"
#include "level_draw/tiles.h"
#include "render/game.h"

// The finding picked in the panel, wrapped to its width: kept from frame to
// frame, a long message is not cut into lines again at every one.
struct picked_lines {
    std::string text; // what was wrapped
    std::vector<std::string> lines;
};

struct editor_window {
    editor_state state;
    tile_set tiles;
    bool tiles_failed = false;
    game play; // the play-test's world and images
    BITMAP *buffer = nullptr;
    analysis_worker worker;
    recovery_writer recovery;
    mutable picked_lines picked; // the drawing's own, as the screen is
};
