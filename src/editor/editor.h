// Everything the editor's window holds while it runs: the document, what the
// player is doing with the pointer, the analysis shown over the map, the
// question being asked, and the play-test when one runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/analysis/analysis.h"
#include "editor/analysis/analysis_worker.h"
#include "editor/document/document.h"
#include "level_draw/tiles.h"
#include "render/game.h"

// A question the window waits for an answer to; everything else waits too.
enum class question {
    none,
    quit_unsaved,         // S save and quit, D discard and quit, Esc cancel
    save_reading_errors,  // Y rewrite the file whole, Esc cancel
    save_changed_on_disk, // Y overwrite, R reload, Esc cancel
    reload_changed,       // R reload, K keep my edits
    restore_recovery,     // R restore, D discard
};

// What the left button is doing.
enum class drag { none, painting, rectangle };

struct editor {
    document doc;
    std::uint64_t generation = 1; // one more for every change of the grid
    tile_set tiles;
    bool tiles_failed = false;
    game play; // the play-test's world and images
    BITMAP *window_buffer = nullptr;

    std::int16_t current_code = WALL_TILE;
    int last_code = 15; // the highest code the tile set draws whole
    bool overlay_on = true;
    int pointer_x = -1, pointer_y = -1;
    drag dragging = drag::none;
    int drag_x = 0, drag_y = 0; // the last pointer sample of a stroke
    tile_ref rectangle_from{};  // a rectangle's first corner
    int buttons = 0;            // as the last event left them

    // The analysis shown over the map, and which grid it belongs to.
    analysis_worker worker;
    grid_analysis shown;
    std::uint64_t shown_generation = 0;
    std::vector<editor_finding> reading; // the file's own reading errors
    int highlighted = -1;                // index into the findings list
    int findings_scroll = 0;

    // The way to the tile under the pointer, while Alt or the middle button
    // is held.
    bool way_wanted = false;
    tile_ref way_tile{};
    std::uint64_t way_generation = 0;
    bool way_known = false;
    shortest_way way;

    question asking = question::none;
    bool quit_after_save = false; // the save being asked about ends the editor
    found_recovery recovered;     // offered at the start
    file_stamp asked_about{};     // the disk change last asked about
    std::string notice;           // the last thing the editor has to say
    bool notice_is_error = false;

    bool recovery_due = false;
    std::chrono::steady_clock::time_point recovery_at;
    std::chrono::steady_clock::time_point next_watch;

    bool playing = false;
    bool quitting = false;
    bool dirty = true; // the window needs drawing
};

// The findings the list shows: the file's reading errors, then the analysis'.
std::vector<const editor_finding *> listed_findings(const editor &e);

// The overlay belongs to the grid as it is now.
inline bool analysis_current(const editor &e) {
    return e.shown_generation == e.generation && !e.doc.stroke_open;
}
