// The recovery file's clock and count, and whose file it is.
#include "editor/recovery_keeping.h"

void note_change(editor_state &e) {
    recovery_clock &r = e.recovery;
    if (!modified(e.doc)) {
        drop_recovery(e);
        return;
    }
    if (!r.pending) {
        r.pending = true;
        r.since = e.now;
        r.changes = 0;
    }
    r.changes++;
}

void keep_recovery_in_time(editor_state &e) {
    const recovery_clock &r = e.recovery;
    if (r.pending && (e.now - r.since >= RECOVERY_DELAY || r.changes >= RECOVERY_CHANGES))
        write_recovery_now(e);
}

void write_recovery_now(editor_state &e) {
    recovery_clock &r = e.recovery;
    r.pending = false;
    if (!modified(e.doc))
        return;
    r.ours = true;
    e.orders.write_recovery = true;
    e.orders.remove_recovery = false;
}

void recovery_not_written(editor_state &e, const std::string &why) {
    recovery_clock &r = e.recovery;
    // Tried again a second later: the disk may have room by then.
    if (!r.pending && modified(e.doc)) {
        r.pending = true;
        r.since = e.now;
        r.changes = 0;
    }
    e.orders.draw = true;
    const std::string said = "cannot write the recovery file: " + why;
    // An error on show (a save that failed) stays in sight beside this one.
    if (e.notice_is_error && !e.notice.empty() && e.notice.find(said) == std::string::npos) {
        e.notice += "; " + said;
    } else if (e.notice != said) {
        e.notice = said;
        e.notice_is_error = true;
    }
}

void recovery_written_elsewhere(editor_state &e, const std::string &where) {
    e.orders.draw = true;
    e.notice = where;
    e.notice_is_error = false;
}

void drop_recovery(editor_state &e) {
    if (e.recovery.ours) {
        e.orders.remove_recovery = true;
        e.orders.write_recovery = false;
    }
    e.recovery = {};
}
