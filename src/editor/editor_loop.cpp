// One pass of the editor: results, input, timers, picture.
#include "editor/editor_loop.h"

#include <allegro.h>

#include "editor/commands.h"
#include "editor/document_switch.h"
#include "editor/fix_key.h"
#include "editor/input_events.h"
#include "editor/layout.h"
#include "editor/play_test.h"
#include "editor/recovery_keeping.h"
#include "editor/window_draw.h"
#include "platform/quit_signals.h"

namespace {

// Each result is taken only if its take call reports one ready. The generation that comes back
// with it is passed on, so the state can tell which grid the result was worked out for; the grid
// may have changed since the question was asked.
void take_results(editor_window &w) {
    std::uint64_t generation;
    grid_analysis fresh;
    if (take_analysis(w.worker, fresh, generation))
        take_analysis_result(w.state, std::move(fresh), generation);
    shortest_way way;
    tile_ref to;
    if (take_way(w.worker, way, generation, to))
        take_way_result(w.state, std::move(way), generation, to);
    std::vector<editor_fix> fixes;
    if (take_fixes(w.worker, fixes, generation))
        take_fixes_result(w.state, std::move(fixes), generation);
    std::string words;
    bool error = false;
    if (take_recovery_news(w.recovery, words, error)) {
        if (error)
            recovery_not_written(w.state, words);
        else
            recovery_written_elsewhere(w.state, words);
    }
}

// What the commands ordered, in the order it matters.
void carry_out(editor_window &w) {
    // Runs after every handled event and again after the timers. Each order is cleared once
    // carried out, so a later call in the same pass does not repeat it.
    editor_state &e = w.state;
    loop_orders &o = e.orders;
    if (o.analyse)
        ask_for_analysis(w.worker, e.doc.grid, e.analysis.generation);
    if (o.find_way)
        ask_for_way(w.worker, e.doc.grid, e.analysis.generation, e.view.way_tile);
    o.analyse = o.find_way = false;
    // The document left: its recovery goes before any of the next one's.
    if (o.leave_document) {
        // With a document left, a removal order means the old document's recovery, so it is asked
        // for with `leaving`. Clearing the order below keeps the later removal step from asking
        // again with the new document.
        if (o.remove_recovery)
            ask_to_remove_recovery(w.recovery, e.leaving);
        finish_recovery_work(w.recovery);
        o.leave_document = o.remove_recovery = false;
        e.leaving = document{};
    }
    if (o.retitle) {
        set_window_title(window_title(e.doc).c_str());
        o.retitle = false;
    }
    // A write goes before a removal, so when both are ordered the removal is asked for last.
    if (o.write_recovery)
        ask_to_write_recovery(w.recovery, e.doc);
    if (o.remove_recovery)
        ask_to_remove_recovery(w.recovery, e.doc);
    o.write_recovery = o.remove_recovery = false;
    // Stop comes before start, so a pass that orders both ends the running play-test before
    // beginning another.
    if (o.stop_play)
        stop_play_test(w);
    if (o.start_play)
        start_play_test(w);
    o.stop_play = o.start_play = false;
}

void take_input(editor_window &w) {
    for (const input_event &event : take_input_events()) {
        // Orders are carried out after each event, not once for the batch: `leaving` holds a
        // single document, and the next event must find the state already settled.
        handle_event(w.state, event, editor_clock::now());
        carry_out(w);
    }
    if (take_close_request()) {
        input_event close{};
        close.what = input_event::close;
        handle_event(w.state, close, editor_clock::now());
        carry_out(w);
    }
}

void show(editor_window &w, BITMAP *map_area) {
    draw_editor(w, w.buffer, map_area);
    blit(w.buffer, screen, 0, 0, 0, 0, EDITOR_WIDTH, EDITOR_HEIGHT);
    w.state.orders.draw = false;
}

} // namespace

int run_editor(editor_window &w) {
    editor_state &e = w.state;
    // A sub-bitmap shares the buffer's pixels, so what is drawn into it is already in the buffer.
    // It has to be destroyed before its parent is.
    BITMAP *map_area = create_sub_bitmap(w.buffer, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    start_session(e);
    carry_out(w);
    e.next_watch = editor_clock::now() + std::chrono::milliseconds(500);

    while (!e.orders.quit) {
        // `draw` starts out true, so the first pass paints the window without sleeping.
        if (!e.orders.draw)
            wait_for_wake(250);
        if (quit_signal() != 0) {
            input_event signal{};
            signal.what = input_event::quit_signal;
            signal.signal = quit_signal();
            handle_event(e, signal, editor_clock::now());
            carry_out(w); // the recovery is written before the exit
            break;
        }
        take_results(w);
        take_input(w);
        if (e.play.playing) {
            run_play_steps(w);
            e.orders.draw = true;
        }
        keep_time(e, editor_clock::now());
        carry_out(w);
        if (e.orders.draw)
            show(w, map_area);
    }
    // The loop can end in the middle of a play-test, and no later pass will carry out a stop
    // order, so the play is ended here.
    if (e.play.playing) {
        e.play.playing = false;
        stop_play_test(w);
    }
    destroy_bitmap(map_area);
    return e.orders.exit_status;
}
