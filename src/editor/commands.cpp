// Shortcuts, questions, saving and quitting.
#include "editor/commands.h"

#include <allegro.h>

#include <algorithm>

#include "editor/layout.h"
#include "editor/play_test.h"
#include "editor/tools.h"
#include "files/paths.h"

namespace {

void tell(editor &e, const std::string &words, bool error = false) {
    e.notice = words;
    e.notice_is_error = error;
}

std::string name_of(const editor &e) {
    return file_name_of(e.doc.path);
}

// The file's own reading errors are listed until a save rewrites it.
void read_file_findings(editor &e) {
    e.reading =
        e.doc.had_reading_errors ? reading_findings_of(e.doc.bytes) : std::vector<editor_finding>{};
    e.highlighted = -1;
}

void saved(editor &e) {
    remove_recovery(e.doc);
    e.recovery_due = false;
    read_file_findings(e);
    tell(e, "saved " + name_of(e));
    if (e.quit_after_save)
        e.quitting = true;
}

void save(editor &e, bool force) {
    std::string message;
    switch (save_document(e.doc, force, message)) {
    case save_outcome::saved:
        saved(e);
        return;
    case save_outcome::changed_on_disk:
        e.asking = question::save_changed_on_disk;
        return;
    case save_outcome::needs_confirmation:
        e.asking = question::save_reading_errors;
        return;
    case save_outcome::failed:
        e.quit_after_save = false;
        tell(e, "cannot save " + name_of(e) + ": " + message + " (every edit is kept)", true);
        return;
    }
}

void reload(editor &e) {
    std::string message;
    if (reload_from_disk(e.doc, message)) {
        read_file_findings(e);
        grid_changed(e);
        tell(e, message.empty() ? name_of(e) + " changed on disk: reloaded" : message);
    } else {
        tell(e, "cannot reload " + name_of(e) + ": " + message, true);
    }
    e.asked_about = stamp_of(e.doc.path);
}

void answer(editor &e, int key) {
    const question asked = e.asking;
    e.asking = question::none;
    switch (asked) {
    case question::quit_unsaved:
        if (key == KEY_S) {
            e.quit_after_save = true;
            save(e, false);
        } else if (key == KEY_D) {
            remove_recovery(e.doc);
            e.recovery_due = false;
            e.quitting = true;
        } else if (key != KEY_ESC) {
            e.asking = asked;
        }
        return;
    case question::save_reading_errors:
    case question::save_changed_on_disk:
        if (key == KEY_Y) {
            save(e, true);
        } else if (key == KEY_R && asked == question::save_changed_on_disk) {
            e.quit_after_save = false;
            reload(e);
        } else if (key == KEY_ESC) {
            e.quit_after_save = false;
            tell(e, "not saved");
        } else {
            e.asking = asked;
        }
        return;
    case question::reload_changed:
        if (key == KEY_R)
            reload(e);
        else if (key == KEY_K || key == KEY_ESC)
            tell(e, "kept the grid here; saving will ask before overwriting " + name_of(e));
        else
            e.asking = asked;
        return;
    case question::restore_recovery:
        if (key == KEY_R) {
            restore_recovery(e.doc, e.recovered);
            grid_changed(e);
            tell(e, "restored the unsaved work (Ctrl+Z takes it back)");
        } else if (key == KEY_D) {
            discard_recovery(e.recovered);
            tell(e, "discarded the unsaved work that was found");
        } else {
            e.asking = asked;
        }
        return;
    case question::none:
        return;
    }
}

void choose_code(editor &e, int code) {
    e.current_code = static_cast<std::int16_t>(std::clamp(code, 0, std::max(e.last_code, 0)));
}

void step_finding(editor &e, int by) {
    const int count = static_cast<int>(listed_findings(e).size());
    if (count == 0)
        return;
    e.highlighted =
        e.highlighted < 0 ? (by > 0 ? 0 : count - 1) : (e.highlighted + by + count) % count;
    if (e.highlighted < e.findings_scroll)
        e.findings_scroll = e.highlighted;
    if (e.highlighted >= e.findings_scroll + FINDINGS_LINES)
        e.findings_scroll = e.highlighted - FINDINGS_LINES + 1;
}

void undo_or_redo(editor &e, bool forward) {
    if (e.dragging != drag::none)
        return; // the stroke ends first, with the button
    if (forward ? redo(e.doc) : undo(e.doc))
        grid_changed(e);
    else
        tell(e, forward ? "nothing to redo" : "nothing to undo");
}

void control_key(editor &e, const input_event &ev) {
    switch (ev.scancode) {
    case KEY_Z:
        undo_or_redo(e, ev.shift);
        return;
    case KEY_Y:
        undo_or_redo(e, true);
        return;
    case KEY_S:
        e.quit_after_save = false;
        save(e, false);
        return;
    case KEY_Q:
        ask_to_quit(e);
        return;
    default:
        return;
    }
}

void play_key(editor &e, const input_event &ev) {
    if (ev.scancode == KEY_ESC || ev.scancode == KEY_P)
        stop_play_test(e);
}

} // namespace

void press_key(editor &e, const input_event &ev) {
    // Held down, only the keys that step through something repeat: a held
    // P must not start and stop the play, nor a held S answer twice.
    const bool repeats = ev.scancode == KEY_OPENBRACE || ev.scancode == KEY_CLOSEBRACE ||
                         ev.scancode == KEY_N ||
                         (ev.ctrl && (ev.scancode == KEY_Z || ev.scancode == KEY_Y));
    if (ev.repeat && !repeats)
        return;
    if (e.playing) {
        play_key(e, ev);
        return;
    }
    if (e.asking != question::none) {
        answer(e, ev.scancode);
        return;
    }
    if (ev.ctrl) {
        control_key(e, ev);
        return;
    }
    const int k = ev.scancode;
    if (k >= KEY_0 && k <= KEY_9)
        choose_code(e, k - KEY_0);
    else if (k == KEY_OPENBRACE)
        choose_code(e, e.current_code - 1);
    else if (k == KEY_CLOSEBRACE)
        choose_code(e, e.current_code + 1);
    else if (k == KEY_O)
        e.overlay_on = !e.overlay_on;
    else if (k == KEY_N)
        step_finding(e, ev.shift ? -1 : 1);
    else if (k == KEY_P && e.dragging == drag::none)
        start_play_test(e);
    else if (k == KEY_ESC)
        e.highlighted = -1;
}

void follow_way_wish(editor &e, const input_event &ev) {
    const bool wanted = !e.playing && e.asking == question::none &&
                        (ev.alt || (ev.buttons & 4) != 0) && on_map(e.pointer_x, e.pointer_y);
    if (!wanted) {
        e.way_wanted = false;
        return;
    }
    const tile_ref t{e.pointer_x / TILE_SIZE, e.pointer_y / TILE_SIZE};
    if (e.way_wanted && t.column == e.way_tile.column && t.row == e.way_tile.row)
        return;
    e.way_wanted = true;
    e.way_tile = t;
    e.way_known = false;
    ask_for_way(e.worker, e.doc.grid, e.generation, t);
}

void ask_to_quit(editor &e) {
    if (e.playing)
        stop_play_test(e);
    if (modified(e.doc))
        e.asking = question::quit_unsaved;
    else
        e.quitting = true;
}

void keep_recovery(editor &e) {
    if (!modified(e.doc)) {
        remove_recovery(e.doc);
        return;
    }
    std::string message;
    if (write_recovery(e.doc, message))
        return;
    const std::string said = "cannot write the recovery file: " + message;
    // An error on show (a save that failed) stays in sight beside this one.
    if (e.notice_is_error && !e.notice.empty() && e.notice.find(said) == std::string::npos)
        tell(e, e.notice + "; " + said, true);
    else if (e.notice != said)
        tell(e, said, true);
}

void watch_file(editor &e) {
    if (e.asking != question::none || e.playing || e.dragging != drag::none ||
        !disk_content_changed(e.doc))
        return;
    const file_stamp now = stamp_of(e.doc.path);
    if (now == e.asked_about)
        return; // asked already; the next save asks again
    e.asked_about = now;
    e.dirty = true;
    if (!modified(e.doc))
        reload(e);
    else
        e.asking = question::reload_changed;
}

void offer_recovery(editor &e) {
    read_file_findings(e);
    e.asked_about = e.doc.disk; // a change is one from what was opened
    for (const found_recovery &found : find_recoveries(e.doc))
        if (!found.owner_running) {
            e.recovered = found;
            e.asking = question::restore_recovery;
            break;
        }
}
