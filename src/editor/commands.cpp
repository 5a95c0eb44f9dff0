// Shortcuts, questions, saving and quitting.
#include "editor/commands.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "editor/command_steps.h"
#include "editor/document/maze_claim.h"
#include "editor/document_switch.h"
#include "editor/fix_key.h"
#include "editor/layout.h"
#include "editor/palette_choice.h"
#include "editor/recent_files.h"
#include "editor/recovery_keeping.h"
#include "editor/select_tool.h"
#include "editor/tools.h"
#include "files/paths.h"

namespace {

// The shortest time between two looks at the file. keep_time counts it from the moment of the
// look, so missed looks are not made up for: a look at 10.0 s allows the next from 10.5 s, and one
// made at 11.2 s moves that to 11.7 s.
constexpr auto watch_interval = std::chrono::milliseconds(500);

std::string name_of(const editor_state &e) {
    return document_name(e.doc);
}

// Raises an order and nothing more: the calling code runs on, so each caller has to return by
// itself.
void quit(editor_state &e) {
    e.orders.quit = true;
}

void refuse_read_only(editor_state &e) {
    tell(e, name_of(e) + " is open read-only: another editor has it open");
}

} // namespace

// There is one notice at a time. New words replace the old ones, and the default for error clears
// the mark an earlier failure left.
void tell(editor_state &e, const std::string &words, bool error) {
    e.notice = words;
    e.notice_is_error = error;
}

// Clears before it looks, so calling it after a save or a reload also empties a list that no
// longer applies. The highlight goes too, since it is an index into a list that may change here.
void read_file_findings(editor_state &e) {
    const document &doc = e.doc;
    e.analysis.reading.clear();
    e.view.highlighted = -1;
    if (!doc.had_reading_errors)
        return;
    // A file too large to read keeps no bytes: its one finding says so.
    if (doc.bytes.empty() && !doc.file_findings.empty()) {
        // No tiles and an empty kind mark a reading error about the whole file.
        e.analysis.reading.push_back(
            {finding_level::error, doc.file_findings.front().message, {}, ""});
        return;
    }
    e.analysis.reading = reading_findings_of(doc.bytes);
}

// A claim that fails costs only the warning to others: the notice tells of it and editing goes on.
void claim(editor_state &e) {
    std::string message;
    if (!e.doc.path.empty() && !claim_maze(e.doc, message))
        tell(e, "another editor opening " + name_of(e) + " will not be warned: " + message, true);
}

// Takes the first recovery whose owner is not running and stops there, since there is room for one
// question. The copy in e.question.recovered is what answer() later restores or discards.
void offer_recovery(editor_state &e) {
    for (const found_recovery &found : find_recoveries(e.doc))
        if (!found.owner_running) {
            e.question.recovered = found;
            e.question.asking = question::restore_recovery;
            return;
        }
}

void restore_found_work(editor_state &e) {
    restore_recovery(e.doc, e.question.recovered);
    grid_changed(e);
    // The file holds the grid now: it is this editor's to keep.
    e.recovery = {};
    // Set after the reset, which would overwrite it.
    e.recovery.ours = true;
    tell(e, "restored the unsaved work (Ctrl+Z takes it back)");
}

void saved(editor_state &e) {
    drop_recovery(e);
    read_file_findings(e);
    tell(e, "saved " + name_of(e));
    // Taken out and cleared before it is acted on, so that the same step does not follow a later
    // save as well.
    const after_save then = e.question.then;
    e.question.then = after_save::nothing;
    if (then == after_save::quit)
        quit(e);
    else
        carry_on_after_save(e, then);
}

// A save without force may end in a question instead of a written file; answer() then calls again
// with force set. e.question.then stays in place meanwhile, so a quit that began with S still
// follows the second try.
void save(editor_state &e, bool force) {
    if (e.doc.path.empty()) {
        ask_for_name_to_save_as(e);
        return;
    }
    std::string message;
    switch (save_document(e.doc, force, message)) {
    case save_outcome::saved:
        saved(e);
        return;
    case save_outcome::changed_on_disk:
        e.question.asking = question::save_changed_on_disk;
        return;
    case save_outcome::needs_confirmation:
        e.question.asking = question::save_reading_errors;
        return;
    case save_outcome::failed:
        // What was to follow is dropped: quitting after a failed write would lose the edits.
        e.question.then = after_save::nothing;
        tell(e, "cannot save " + name_of(e) + ": " + message + " (every edit is kept)", true);
        return;
    }
}

namespace {

void reload(editor_state &e) {
    std::string message;
    if (reload_from_disk(e.doc, message)) {
        read_file_findings(e);
        grid_changed(e);
        tell(e, message.empty() ? name_of(e) + " changed on disk: reloaded" : message);
    } else {
        tell(e, "cannot reload " + name_of(e) + ": " + message, true);
    }
    // Noted after a failure too. Otherwise watch_file would try the same unreadable state again at
    // every look.
    e.question.asked_about = stamp_of(e.doc.path);
}

// Does nothing when no play runs, so ask_to_quit can call it without asking, and the order goes
// out only for a play there is to stop.
void stop_play(editor_state &e) {
    if (!e.play.playing)
        return;
    e.play.playing = false;
    e.orders.stop_play = true;
}

// Ctrl+Q or the close button: asks first when there are unsaved changes.
void ask_to_quit(editor_state &e) {
    stop_play(e);
    // Ends a stroke under way before modified() is asked, so that the answer takes it into
    // account.
    end_drag(e);
    if (modified(e.doc)) {
        e.question.asking = question::quit_unsaved;
    } else {
        drop_recovery(e);
        quit(e);
    }
}

void answer(editor_state &e, int key) {
    question_state &q = e.question;
    const question asked = q.asking;
    // Cleared before the key is handled, because handling it may ask something new: save() can set
    // save_changed_on_disk. Clearing afterwards would wipe that out. A key that means nothing here
    // puts the old question back.
    q.asking = question::none;
    switch (asked) {
    case question::quit_unsaved:
        if (key == KEY_S) {
            // Set before save(), which may reach saved() at once and read it there.
            q.then = after_save::quit;
            save(e, false);
        } else if (key == KEY_D) {
            drop_recovery(e);
            quit(e);
        } else if (key != KEY_ESC) {
            q.asking = asked;
        }
        return;
    case question::save_reading_errors:
    case question::save_changed_on_disk:
        if (key == KEY_Y) {
            // q.then is left alone here, so a quit that was waiting for this save still happens.
            save(e, true);
        } else if (key == KEY_R && asked == question::save_changed_on_disk) {
            // The grid is about to be replaced by the file's, so nothing is saved and a waiting
            // quit is called off.
            q.then = after_save::nothing;
            reload(e);
        } else if (key == KEY_ESC) {
            q.then = after_save::nothing;
            tell(e, "not saved");
        } else {
            q.asking = asked;
        }
        return;
    case question::reload_changed:
        if (key == KEY_R)
            reload(e);
        else if (key == KEY_K || key == KEY_ESC)
            tell(e, "kept the grid here; saving will ask before overwriting " + name_of(e));
        else
            q.asking = asked;
        return;
    case question::restore_recovery:
        if (key == KEY_R) {
            restore_found_work(e);
        } else if (key == KEY_D) {
            discard_recovery(q.recovered);
            e.recovery = {};
            tell(e, "discarded the unsaved work that was found");
        } else {
            q.asking = asked;
        }
        return;
    case question::opened_elsewhere:
        if (key == KEY_R) {
            e.read_only = true;
            refuse_read_only(e);
        } else if (key == KEY_A) {
            // start_session put off the offer of recovery when it found the file claimed; it is
            // made up for here, while the claim stays with the other editor.
            tell(e, "opened although " + owner_name(q.holder) + " has " + name_of(e) + " open");
            offer_recovery(e);
        } else if (key == KEY_ESC) {
            quit(e);
        } else {
            q.asking = asked;
        }
        return;
    case question::leave_unsaved:
    case question::choose_file:
    case question::replace_file:
    case question::open_elsewhere:
    case question::restore_untitled:
        // q.asking is already none by now, so the question travels as an argument.
        answer_file_question(e, asked, key);
        return;
    case question::none:
        return;
    }
}

// Codes outside the range stop at its ends: with last_code 15, 16 becomes 15 and -1 becomes 0. The
// inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
void choose_code(editor_state &e, int code) {
    e.view.current_code =
        static_cast<std::int16_t>(std::clamp(code, 0, std::max(e.view.last_code, 0)));
}

void step_finding(editor_state &e, int by) {
    view_state &v = e.view;
    const int count = static_cast<int>(listed_findings(e).size());
    if (count == 0)
        return;
    // With nothing highlighted, forward starts at the first finding and back at the last.
    // Otherwise the step wraps: of 5 findings, 4 goes on to (4+1+5)%5 = 0, and 0 goes back to
    // (0-1+5)%5 = 4. Adding count keeps the left side from being negative, where % would give a
    // negative row.
    v.highlighted =
        v.highlighted < 0 ? (by > 0 ? 0 : count - 1) : (v.highlighted + by + count) % count;
    if (v.highlighted < v.findings_scroll)
        v.findings_scroll = v.highlighted;
    // Scrolls just far enough to make the row the last one in sight: if 6 lines fit, row 9 gives a
    // scroll of 4, showing rows 4 to 9.
    if (v.highlighted >= v.findings_scroll + FINDINGS_LINES)
        v.findings_scroll = v.highlighted - FINDINGS_LINES + 1;
}

void undo_or_redo(editor_state &e, bool forward) {
    if (e.view.dragging != drag::none)
        return; // the stroke ends first, with the button
    // Both return false when there is no step to take; the grid is then as it was and grid_changed
    // is not called.
    if (forward ? redo(e.doc) : undo(e.doc))
        grid_changed(e);
    else
        tell(e, forward ? "nothing to redo" : "nothing to undo");
}

void control_key(editor_state &e, const input_event &ev) {
    // Asked first, so the keys it takes escape the read-only refusal below. The case for S does
    // not look at Shift, so a Ctrl+Shift+S not taken here would be a plain save.
    if (file_key(e, ev))
        return;
    if (e.read_only && (ev.scancode == KEY_Z || ev.scancode == KEY_Y || ev.scancode == KEY_S)) {
        refuse_read_only(e);
        return;
    }
    switch (ev.scancode) {
    case KEY_Z:
        undo_or_redo(e, ev.shift);
        return;
    case KEY_Y:
        undo_or_redo(e, true);
        return;
    case KEY_S:
        end_drag(e); // the stroke so far is one undo step, and saved
        // Clears a step left over from an earlier question: a plain Ctrl+S must not end in a quit.
        e.question.then = after_save::nothing;
        save(e, false);
        return;
    case KEY_Q:
        ask_to_quit(e);
        return;
    default:
        return;
    }
}

void start_play(editor_state &e) {
    e.play.playing = true;
    e.orders.start_play = true;
}

// A key pressed (or repeated): a shortcut, or the answer to a question.
void press_key(editor_state &e, const input_event &ev) {
    e.question.chooser.typing = false;
    // From here on the order of the tests is the order of precedence: the path line, the play, an
    // open question, the selection, Ctrl, then the plain keys. Each stage returns once it has used
    // the key.
    if (e.question.asking == question::choose_file) {
        chooser_key(e, ev); // Backspace repeats as it is held
        return;
    }
    // Held down, only the keys that step through something repeat: a held
    // P must not start and stop the play, nor a held S answer twice.
    const bool repeats = ev.scancode == KEY_OPENBRACE || ev.scancode == KEY_CLOSEBRACE ||
                         ev.scancode == KEY_N ||
                         (ev.ctrl && (ev.scancode == KEY_Z || ev.scancode == KEY_Y));
    if (ev.repeat && !repeats)
        return;
    // During play no key gets past this block, Ctrl combinations included.
    if (e.play.playing) {
        if (ev.scancode == KEY_ESC || ev.scancode == KEY_P)
            stop_play(e);
        else if (ev.scancode == KEY_R)
            e.play.readouts_hidden = !e.play.readouts_hidden;
        return;
    }
    if (e.question.asking != question::none) {
        // Only the scancode is passed on, so Shift or Ctrl held with the key makes no difference
        // to the answer.
        answer(e, ev.scancode);
        return;
    }
    // Tested before selection_key, which would otherwise have carried out the edit already.
    if (e.read_only && selection_key_edits(ev)) {
        refuse_read_only(e);
        return;
    }
    if (selection_key(e, ev))
        return;
    if (ev.ctrl) {
        control_key(e, ev);
        return;
    }
    // Must come before the digits below, which ignore Shift: a Shift+3 that got that far would
    // choose code 3.
    if (choose_code_past_nine(e, ev))
        return;
    const int k = ev.scancode;
    // Allegro numbers the digit keys in a row, so the difference is the digit itself; choose_code
    // lowers it when the tile set has fewer codes.
    if (k >= KEY_0 && k <= KEY_9)
        choose_code(e, k - KEY_0);
    else if (k == KEY_OPENBRACE)
        choose_code(e, e.view.current_code - 1);
    else if (k == KEY_CLOSEBRACE)
        choose_code(e, e.view.current_code + 1);
    else if (k == KEY_O)
        e.view.overlay_on = !e.view.overlay_on;
    else if (k == KEY_N)
        step_finding(e, ev.shift ? -1 : 1);
    else if (k == KEY_L)
        e.view.all_leaks = !e.view.all_leaks;
    else if (is_fix_key(k) && e.read_only)
        refuse_read_only(e);
    else if (is_fix_key(k))
        apply_picked_fix(e);
    else if (k == KEY_P) {
        // Closes the stroke first, so that play does not begin in the middle of an edit.
        end_drag(e);
        start_play(e);
    } else if (k == KEY_ESC)
        e.view.highlighted = -1;
}

// Alt or the middle button held over a tile asks for the way there.
void follow_way_wish(editor_state &e, const input_event &ev) {
    view_state &v = e.view;
    // The pointer's place comes from the view, not the event, so Alt pressed with the mouse at
    // rest finds its tile too. The bit of value 4 in buttons is the middle button.
    const bool wanted = !e.play.playing && e.question.asking == question::none &&
                        (ev.alt || (ev.buttons & 4) != 0) && on_map(v.pointer_x, v.pointer_y);
    if (!wanted) {
        // Forgetting the wish on release makes the next press ask again, even over the same tile.
        v.way_wanted = false;
        return;
    }
    // Whole-number division turns pixels into a tile: with tiles of 32 pixels, x 70 is column 2.
    // on_map has to be checked first, because -5 would round to column 0 as well.
    const tile_ref t{v.pointer_x / TILE_SIZE, v.pointer_y / TILE_SIZE};
    // Movement within one tile asks nothing new; without this every pointer event would order the
    // search again.
    if (v.way_wanted && t.column == v.way_tile.column && t.row == v.way_tile.row)
        return;
    v.way_wanted = true;
    v.way_tile = t;
    // Whatever way is stored belongs to the previous wish until take_way_result brings the new
    // one.
    v.way_known = false;
    e.orders.find_way = true;
}

// The quit signal ends the editor: unsaved work goes first.
// It removes nothing: a recovery found at the start, not yet answered for,
// stays where it was.
void end_by_signal(editor_state &e, int signal) {
    // Nothing is asked, as the process is about to end. The status follows the shell's custom:
    // SIGTERM, 15, gives 143.
    write_recovery_now(e);
    e.orders.exit_status = 128 + signal;
    quit(e);
}

// Looks whether another program changed the file: reloads an unmodified
// grid, asks about a modified one.
void watch_file(editor_state &e) {
    // A change noticed at a bad moment is only put off: nothing is noted here, so a later look
    // finds it again. The file is looked at last, after the tests that need no disk.
    if (e.question.asking != question::none || e.play.playing || e.view.dragging != drag::none ||
        !disk_content_changed(e.doc))
        return;
    const file_stamp now = stamp_of(e.doc.path);
    if (now == e.question.asked_about)
        return; // asked already; the next save asks again
    e.question.asked_about = now;
    e.orders.draw = true;
    if (!modified(e.doc)) {
        reload(e);
    } else {
        end_drag(e); // a paste under way
        e.question.asking = question::reload_changed;
    }
}

} // namespace

void start_session(editor_state &e) {
    // The list on disk changes only when a file is opened or saved by name:
    // an editor that never does so makes no state directory for it.
    load_recent_files(e.question.chooser);
    remember_file(e.question.chooser, e.doc.absolute_path);
    read_file_findings(e);
    e.question.asked_about = e.doc.disk; // a change is one from what was opened
    // While another editor holds the maze, neither a claim nor an offer of recovery is made; both
    // wait for what the maker answers.
    if (maze_claimed_elsewhere(e.doc, e.question.holder)) {
        e.question.asking = question::opened_elsewhere;
    } else {
        claim(e);
        // May take the one place for a question; untitled work is offered only if it did not.
        offer_recovery(e);
        if (e.question.asking == question::none)
            offer_untitled_work(e);
    }
    // maze_grid is an array type, which cannot be assigned, hence memcpy. The copy records which
    // grid the first analysis is ordered for.
    std::memcpy(e.analysis.asked_grid, e.doc.grid, sizeof(maze_grid));
    e.orders.analyse = true;
}

void end_session(editor_state &e) {
    release_maze(e.doc);
}

void handle_event(editor_state &e, const input_event &ev, editor_clock::time_point now) {
    e.now = now;
    e.orders.draw = true;
    e.view.shift_held = ev.shift;
    switch (ev.what) {
    case input_event::key_down:
        press_key(e, ev);
        break;
    case input_event::key_up:
        // Does nothing itself but still reaches follow_way_wish below, which is how letting go of
        // Alt ends the wish.
        break;
    case input_event::text:
        chooser_text(e, ev.character);
        break;
    case input_event::pointer:
        // Play and open questions keep the pointer from the tools and the wheel from the codes,
        // but its place is still recorded below.
        if (!e.play.playing && e.question.asking == question::none) {
            step_code_by_wheel(e, ev.wheel);
            if (!e.read_only)
                use_pointer(e, ev);
        }
        // Stored after use_pointer, which can therefore still find the previous place in e.view.
        e.view.pointer_x = ev.x;
        e.view.pointer_y = ev.y;
        break;
    case input_event::close:
        // Returns rather than breaks: with the editor about to close or a question just asked, no
        // way is to be looked for.
        ask_to_quit(e);
        return;
    case input_event::quit_signal:
        end_by_signal(e, ev.signal);
        return;
    }
    follow_way_wish(e, ev);
}

void keep_time(editor_state &e, editor_clock::time_point now) {
    e.now = now;
    // Runs on every call, while the look at the file waits for its interval.
    keep_recovery_in_time(e);
    if (now >= e.next_watch) {
        e.next_watch = now + watch_interval;
        watch_file(e);
    }
}

void take_analysis_result(editor_state &e, grid_analysis &&result, std::uint64_t generation) {
    // A result for an older grid is dropped: a newer one is on its way.
    if (generation != e.analysis.generation)
        return;
    e.analysis.shown = std::move(result);
    e.analysis.shown_generation = generation;
    // A shorter list: no row past its end, and its first rows in sight.
    const int count = static_cast<int>(listed_findings(e).size());
    if (e.view.highlighted >= count)
        e.view.highlighted = -1;
    // When the whole list fits, the upper bound is 0: 3 findings on 6 lines give max(0, -3).
    e.view.findings_scroll =
        std::clamp(e.view.findings_scroll, 0, std::max(0, count - FINDINGS_LINES));
    e.orders.draw = true;
}

// Both the grid and the tile must still be the ones asked about: the pointer may have moved on to
// another tile while the search ran, without any change of generation.
void take_way_result(editor_state &e, shortest_way &&way, std::uint64_t generation, tile_ref to) {
    if (generation != e.analysis.generation || to.column != e.view.way_tile.column ||
        to.row != e.view.way_tile.row)
        return;
    e.view.way = std::move(way);
    e.view.way_known = true;
    e.orders.draw = true;
}
