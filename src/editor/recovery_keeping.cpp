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
    if (!modified(e.doc)) {
        r.pending = false;
        return;
    }
    std::string message;
    if (write_recovery(e.doc, message)) {
        r.pending = false;
        r.ours = true;
        return;
    }
    // Tried again a second later: the disk may have room by then.
    r.since = e.now;
    r.changes = 0;
    const std::string said = "cannot write the recovery file: " + message;
    // An error on show (a save that failed) stays in sight beside this one.
    if (e.notice_is_error && !e.notice.empty() && e.notice.find(said) == std::string::npos) {
        e.notice += "; " + said;
    } else if (e.notice != said) {
        e.notice = said;
        e.notice_is_error = true;
    }
}

void drop_recovery(editor_state &e) {
    if (e.recovery.ours)
        remove_recovery(e.doc);
    e.recovery = {};
}
