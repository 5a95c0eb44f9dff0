// What the editor's window holds while it runs, as plain data by concern:
// the document, the view (pointer, drag, highlight, scroll, way), the
// question being asked, the recovery clock, the play-test and the analysis
// shown. Nothing here is the library's: the window's bitmaps, the tile set,
// the play's world and the analysis thread live in editor_loop.h, so the
// commands can be run as a script, without a window.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/analysis/analysis.h"
#include "editor/document/document.h"
#include "editor/document/selection.h"
#include "editor/file_chooser.h"
#include "world/game_constants.h"

using editor_clock = std::chrono::steady_clock;

// A question the window waits for an answer to; everything else waits too.
enum class question {
    none,
    quit_unsaved,         // S save and quit, D discard and quit, Esc cancel
    save_reading_errors,  // Y rewrite the file whole, Esc cancel
    save_changed_on_disk, // Y overwrite, R reload, Esc cancel
    reload_changed,       // R reload, K keep my edits
    restore_recovery,     // R restore, D discard
    opened_elsewhere,     // R read-only, A open anyway, Esc quit
    // New, Open and Save As (document_switch.h).
    leave_unsaved,    // S save first, D go on without them, Esc cancel
    choose_file,      // the path line: Enter takes it, Esc cancels
    replace_file,     // the name to save as is taken: Y replace it, Esc choose again
    open_elsewhere,   // the file to open is another editor's: R read-only, A anyway, Esc cancel
    restore_untitled, // an untitled maze's work found: R restore it, D discard it, Esc keep it
};

// What a save asked about leads to once it is done.
enum class after_save { nothing, quit, new_maze, choose_to_open };

// What the left button is doing.
enum class drag { none, painting, rectangle, selecting };

// What the maker sees and points at.
struct view_state {
    std::int16_t current_code = WALL_TILE;
    int last_code = 15; // the highest code the tile set draws whole
    bool overlay_on = true;
    bool all_leaks = false; // every wall the hero steps into, not only those that lead somewhere
    int pointer_x = -1, pointer_y = -1;
    drag dragging = drag::none;
    int drag_x = 0, drag_y = 0; // the last pointer sample of a stroke
    tile_ref rectangle_from{};  // a rectangle's first corner
    int buttons = 0;            // as the last pointer event left them
    int highlighted = -1;       // index into the findings list
    int findings_scroll = 0;

    // The way to the tile under the pointer, while Alt or the middle button
    // is held.
    bool way_wanted = false;
    tile_ref way_tile{};
    bool way_known = false;
    shortest_way way;

    bool grid_on = false; // G: a line round every tile
    bool painted_any = false;
    tile_ref last_painted{}; // where a Shift+click's line starts
    bool shift_held = false; // as the last event found it: the line is shown before the click
};

// The selection tool (M), what was copied, and a paste under way.
struct selection_view {
    bool tool_on = false; // the left button drags a selection instead of painting
    tile_area area;       // what is selected; empty when nothing is
    tile_block copied;    // Ctrl+C, Ctrl+X
    bool pasting = false; // Ctrl+V: the block follows the pointer until a click places it
};

// The question being asked, and what it is about.
struct question_state {
    question asking = question::none;
    after_save then = after_save::nothing; // what the save being asked about leads to
    found_recovery recovered;              // the unsaved work offered at the start
    file_stamp asked_about{};              // the disk change last asked about
    process_owner holder;                  // the other editor that has the file open
    // New, Open and Save As: the path line, what it chose, the file
    // opened but not yet taken (another editor has it), and whether the
    // maker has let the unsaved changes go.
    file_chooser chooser;
    std::string chosen;       // the name to save as, asked about replacing
    bool chosen_held = false; // another editor has that file open
    document incoming;
    bool changes_let_go = false;
};

// When the recovery file is written (recovery_keeping.h), and whose it is.
struct recovery_clock {
    bool pending = false;             // changes the file does not hold yet
    editor_clock::time_point since{}; // the first of them
    int changes = 0;                  // how many
    bool ours = false;                // this editor wrote the file there now
};

struct play_state {
    bool playing = false;
    bool readouts_hidden = false; // R: the map whole, without the game's readouts
};

// The analysis shown over the map, and which grid it belongs to.
struct analysis_state {
    std::uint64_t generation = 1; // one more for every change of the grid
    maze_grid asked_grid{};       // the grid of `generation`, handed to the analysis
    grid_analysis shown;
    std::uint64_t shown_generation = 0;
    std::vector<editor_finding> reading; // the file's own reading errors
};

// What the loop must do once a command has run; it clears each order as it
// carries it out.
struct loop_orders {
    bool draw = true;
    bool analyse = false;         // hand the grid to the analysis
    bool find_way = false;        // ask the way to view.way_tile
    bool write_recovery = false;  // the grid to the recovery file
    bool remove_recovery = false; // the recovery file this editor wrote
    // The document was left for another (New, Open, Save As): its recovery
    // goes, with `leaving`'s record, before anything of the new one.
    bool leave_document = false;
    bool retitle = false; // the window's title names the document anew
    bool start_play = false;
    bool stop_play = false;
    bool quit = false;
    int exit_status = 0;
};

struct editor_state {
    document doc;
    view_state view;
    selection_view selection;
    question_state question;
    recovery_clock recovery;
    play_state play;
    analysis_state analysis;
    document leaving; // the document last left: what its recovery's removal needs
    // Opened beside another editor, to look only: nothing is painted,
    // saved or kept as a recovery, and the file is not claimed.
    bool read_only = false;
    std::string notice; // the last thing the editor has to say
    bool notice_is_error = false;
    editor_clock::time_point next_watch{};
    editor_clock::time_point now{}; // when the event being handled came
    loop_orders orders;
};

// The findings the list shows: the file's reading errors, then the analysis'.
std::vector<const editor_finding *> listed_findings(const editor_state &e);

// The overlay belongs to the grid as it is now.
inline bool analysis_current(const editor_state &e) {
    return e.analysis.shown_generation == e.analysis.generation && !e.doc.stroke_open;
}
