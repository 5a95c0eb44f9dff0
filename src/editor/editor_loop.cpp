// One pass of the editor: results, input, timers, picture.
#include "editor/editor_loop.h"

#include <allegro.h>

#include "editor/commands.h"
#include "editor/input_events.h"
#include "editor/layout.h"
#include "editor/play_test.h"
#include "editor/tools.h"
#include "editor/window_draw.h"
#include "platform/quit_signals.h"

namespace {

using clock_type = std::chrono::steady_clock;
constexpr auto watch_interval = std::chrono::milliseconds(500);

void take_results(editor &e) {
    std::uint64_t generation;
    grid_analysis fresh;
    // A result for an older grid is dropped: a newer one is on its way.
    if (take_analysis(e.worker, fresh, generation) && generation == e.generation) {
        e.shown = std::move(fresh);
        e.shown_generation = generation;
        if (e.highlighted >= static_cast<int>(listed_findings(e).size()))
            e.highlighted = -1;
        e.dirty = true;
    }
    shortest_way way;
    tile_ref to;
    if (take_way(e.worker, way, generation, to) && generation == e.generation &&
        to.column == e.way_tile.column && to.row == e.way_tile.row) {
        e.way = std::move(way);
        e.way_known = true;
        e.dirty = true;
    }
}

void take_input(editor &e) {
    for (const input_event &event : take_input_events()) {
        e.dirty = true;
        if (event.what == input_event::key_down)
            press_key(e, event);
        else if (event.what == input_event::pointer && !e.playing && e.asking == question::none)
            use_pointer(e, event);
        if (event.what == input_event::pointer) {
            e.pointer_x = event.x;
            e.pointer_y = event.y;
        }
        follow_way_wish(e, event);
    }
    if (take_close_request()) {
        e.dirty = true;
        ask_to_quit(e);
    }
}

void keep_time(editor &e) {
    const auto now = clock_type::now();
    if (e.recovery_due && now >= e.recovery_at) {
        e.recovery_due = false;
        keep_recovery(e);
    }
    if (now >= e.next_watch) {
        e.next_watch = now + watch_interval;
        watch_file(e);
    }
}

void show(editor &e, BITMAP *map_area) {
    draw_editor(e, e.window_buffer, map_area);
    blit(e.window_buffer, screen, 0, 0, 0, 0, EDITOR_WIDTH, EDITOR_HEIGHT);
    e.dirty = false;
}

} // namespace

void run_editor(editor &e) {
    BITMAP *map_area = create_sub_bitmap(e.window_buffer, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    e.worker.tiles = &e.tiles;
    e.worker.tiles_failed = e.tiles_failed;
    e.worker.wake = wake_editor;
    start_analysis_worker(e.worker);
    ask_for_analysis(e.worker, e.doc.grid, e.generation);
    offer_recovery(e);
    e.next_watch = clock_type::now() + watch_interval;

    while (!e.quitting) {
        if (!e.dirty)
            wait_for_wake(250);
        if (quit_signal() != 0) {
            keep_recovery(e); // the signal ends the editor: unsaved work goes first
            break;
        }
        take_results(e);
        take_input(e);
        if (e.playing) {
            run_play_steps(e);
            e.dirty = true;
        }
        keep_time(e);
        if (e.dirty)
            show(e, map_area);
    }
    if (e.playing)
        stop_play_test(e);
    destroy_bitmap(map_area);
}
