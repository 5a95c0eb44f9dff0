// New, Open and Save As, and the questions they ask.
#include "editor/document_switch.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "editor/command_steps.h"
#include "editor/document/maze_claim.h"
#include "editor/recent_files.h"
#include "editor/recovery_keeping.h"
#include "editor/recovery_words.h"
#include "editor/tools.h"
#include "files/links.h"
#include "files/paths.h"

namespace {

using purpose = file_chooser::purpose;

// Starts the path line with `line` already in it and makes it the question being asked.
void choose(editor_state &e, purpose wanted, const std::string &line) {
    start_choosing(e.question.chooser, wanted, line);
    e.question.asking = question::choose_file;
}

// The path line again, saying why the last path was turned down.
void choose_again(editor_state &e, const std::string &why) {
    // Only the complaint changes, so the typed path and the purpose stay for correcting. The
    // question must be set again because chooser_key cleared it before handing the line on.
    e.question.chooser.complaint = why;
    e.question.asking = question::choose_file;
}

// What the window shows of a document begins anew with the next one.
void show_anew(editor_state &e) {
    // Runs when e.doc is already the next document: the grid, the findings and the disk stamp
    // below are all taken from it.
    view_state &v = e.view;
    v.dragging = drag::none;
    v.highlighted = -1;
    v.findings_scroll = 0;
    v.way_wanted = v.way_known = false;
    v.painted_any = false; // a line starts in this maze, not the last one
    // The block copied stays, to be pasted into this maze.
    e.selection.area = {};
    e.selection.pasting = false;
    // Nothing found in the last maze may be shown for this one. The generation moves on with the
    // fresh copy of the grid, so that a result for the former grid can be told from one for this
    // grid.
    e.analysis.shown = grid_analysis{};
    e.analysis.shown_generation = 0;
    e.analysis.generation++;
    std::memcpy(e.analysis.asked_grid, e.doc.grid, sizeof(maze_grid));
    e.orders.analyse = true;
    e.orders.retitle = true;
    e.recovery = {};
    read_file_findings(e);
    e.question.asked_about = e.doc.disk;
}

// Leaves the document as a clean close leaves it, for `next`: the recovery
// this editor wrote goes (once the writes handed over before it are done),
// and so does its claim.
void take(editor_state &e, document &&next) {
    // The recovery and the claim belong to the document still in e.doc, so both must go before it
    // is moved away. Afterwards the old document is kept in e.leaving, with leave_document
    // ordered, instead of being overwritten.
    drop_recovery(e);
    e.orders.leave_document = true;
    release_maze(e.doc);
    e.leaving = std::move(e.doc);
    e.doc = std::move(next);
    // Every new document starts out writable; take_opened sets read_only again after this call
    // when it is wanted.
    e.read_only = false;
    e.question.changes_let_go = false;
    show_anew(e);
}

void make_new_maze(editor_state &e) {
    // Built apart from e.doc, which stays whole until take has let go of its recovery and claim.
    document fresh;
    start_untitled(fresh);
    take(e, std::move(fresh));
    tell(e, "a new maze: the built-in room, untitled until Ctrl+S names it");
}

// The file opened and waiting in e.question.incoming becomes the document.
void take_opened(editor_state &e, bool read_only) {
    take(e, std::move(e.question.incoming));
    // A moved-from document has no dependable contents, so the waiting place is given a fresh one.
    e.question.incoming = document{};
    note_recent_file(e.question.chooser, e.doc.absolute_path);
    // Set after take, which clears it. The return keeps the plain "opened" message from replacing
    // this one.
    if (read_only) {
        e.read_only = true;
        tell(e, document_name(e.doc) + " is open read-only: another editor has it open");
        return;
    }
    tell(e, "opened " + document_name(e.doc));
}

void open_chosen(editor_state &e, const std::string &path) {
    question_state &q = e.question;
    std::string message;
    // The file is read into q.incoming and not into e.doc, so a refused path costs nothing of the
    // maze being edited. A path with no file is turned down as well, although open_document can
    // report it as a new file.
    switch (open_document(path, q.incoming, message)) {
    case open_outcome::refused:
        choose_again(e, message);
        return;
    case open_outcome::new_file:
        choose_again(e, "'" + path + "' does not exist (Ctrl+N starts a new maze)");
        return;
    case open_outcome::opened:
        break;
    }
    // Asked before take, while the current document still has its recovery and claim, so that Esc
    // can go back to it unchanged. The opened file waits in q.incoming for the answer.
    if (maze_claimed_elsewhere(q.incoming, q.holder)) {
        q.asking = question::open_elsewhere;
        return;
    }
    // The order matters: take_opened releases the old claim and puts the new document in e.doc,
    // which then is claimed, and only then is its recovery looked for, as that may ask a question
    // of its own.
    take_opened(e, false);
    claim(e);
    offer_recovery(e);
}

// With after_save::nothing neither branch runs. Choosing to open only shows the path line; the
// current document is left when a file has really been opened.
void go_on(editor_state &e, after_save next) {
    if (next == after_save::new_maze)
        make_new_maze(e);
    else if (next == after_save::choose_to_open)
        choose(e, purpose::open, "");
}

// Ctrl+N and Ctrl+O: unsaved changes are asked about first.
void ask_to_leave(editor_state &e, after_save next) {
    // A drag under way is ended before the changes are looked at, so that none is left open while
    // a question stands.
    end_drag(e);
    if (!modified(e.doc)) {
        go_on(e, next);
        return;
    }
    // Remembered for the answer: D takes it and goes on at once, S leaves it set while the save is
    // made.
    e.question.then = next;
    e.question.asking = question::leave_unsaved;
}

bool same_file_as_document(const editor_state &e, const std::string &path) {
    // An untitled document has no file, so no path is the same as its own.
    return !e.doc.path.empty() && absolute_path_of(path) == e.doc.absolute_path;
}

// The name is chosen and, when a file is there, its replacing agreed to.
void save_as_chosen(editor_state &e, const std::string &path) {
    // The document's own name is an ordinary save: the claim is kept and nothing is renamed.
    if (same_file_as_document(e, path)) {
        save(e, false);
        return;
    }
    std::string message;
    // On failure the claim is still held, as it is released only further down. The path line is
    // started again with the path just tried, since this is also reached from the replace
    // question, and the reason is added after that.
    if (save_document_as(e.doc, path, message) != save_outcome::saved) {
        choose(e, purpose::save_as, path);
        choose_again(e, "cannot save there: " + message + " (every edit is kept)");
        return;
    }
    // The claim follows the name, as the recovery does (saved drops it).
    release_maze(e.doc);
    e.read_only = false;
    process_owner holder;
    // Asked once the save has succeeded and the old claim is gone. claim_maze is meant only for a
    // maze that no other running editor holds, so when one does, its claim is left in place and
    // the maker is told instead.
    const bool held = maze_claimed_elsewhere(e.doc, holder);
    if (!held)
        claim(e);
    e.question.asked_about = e.doc.disk;
    e.orders.retitle = true;
    note_recent_file(e.question.chooser, e.doc.absolute_path);
    saved(e);
    if (held && !e.orders.quit)
        tell(e, "saved " + document_name(e.doc) + "; " + owner_name(holder) + " has it open too",
             true);
}

void save_as_typed(editor_state &e, const std::string &path) {
    std::string why;
    // This must come before the stat below: stat follows links, so a link to a missing file would
    // give ENOENT and look like a free name.
    if (dangling_link(path, why)) {
        choose_again(e, "cannot save as '" + path + "': " + why);
        return;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        // ENOENT can mean a missing file or a missing directory, and the second stat tells which.
        // For "levels/new.txt" the save goes ahead when "levels" is a directory; otherwise the
        // path line comes back with the reason.
        if (errno == ENOENT && ::stat(directory_of(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            save_as_chosen(e, path);
        else
            choose_again(e, "cannot save as '" + path + "': " +
                                (errno == ENOENT ? "its directory does not exist"
                                                 : std::string(std::strerror(errno))));
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        choose_again(e, "'" + path + "' is a directory: type a file's name in it (Tab lists them)");
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        choose_again(e, "'" + path + "' is not a regular file: the game reads only those");
        return;
    }
    // The document's own file needs no question about replacing it.
    if (same_file_as_document(e, path)) {
        save_as_chosen(e, path);
        return;
    }
    question_state &q = e.question;
    // The path is kept apart from the chooser's line, for the answer to use. The claim check gets
    // a document with only its two paths filled in, so the file there is not read; if it is held,
    // q.holder names the editor for the question's text.
    q.chosen = path;
    document there;
    there.path = path;
    there.absolute_path = absolute_path_of(path);
    q.chosen_held = maze_claimed_elsewhere(there, q.holder);
    q.asking = question::replace_file;
}

void take_line(editor_state &e) {
    const file_chooser &c = e.question.chooser;
    if (c.line.empty()) {
        choose_again(e, "type a file's path (Tab completes it)");
        return;
    }
    // A copy, because the calls below can start the chooser again and so change c.line while the
    // path is still in use.
    const std::string path = c.line;
    if (c.wanted == purpose::open)
        open_chosen(e, path);
    else
        save_as_typed(e, path);
}

void cancel_choice(editor_state &e) {
    question_state &q = e.question;
    if (q.chooser.wanted == purpose::save_as)
        tell(e, "not saved");
    // Nothing may stay waiting from the cancelled choice: neither a New or Open that was to follow
    // the save, nor the leave given to drop unsaved changes.
    q.then = after_save::nothing;
    q.changes_let_go = false;
}

// The tail of a long path, so that what is being typed stays in sight.
std::string tail_of(const std::string &line, std::size_t chars) {
    // The dots count towards the width: 100 characters cut to 64 give "..." and the last 61.
    // `chars` must be at least 3, or the unsigned subtraction would wrap round.
    return line.size() <= chars ? line : "..." + line.substr(line.size() - (chars - 3));
}

} // namespace

std::string document_name(const document &doc) {
    return doc.path.empty() ? "untitled" : file_name_of(doc.path);
}

std::string window_title(const document &doc) {
    return "labirynt-edit: " + document_name(doc);
}

// Returns false for a key that is not one of these, plain S without Shift among them, so that the
// caller can treat it otherwise.
bool file_key(editor_state &e, const input_event &key) {
    if (key.scancode == KEY_N) {
        ask_to_leave(e, after_save::new_maze);
    } else if (key.scancode == KEY_O) {
        ask_to_leave(e, after_save::choose_to_open);
    } else if (key.scancode == KEY_S && key.shift) {
        // A Save As asked for by itself leads to nothing afterwards. It is cleared here because
        // ask_for_name_to_save_as leaves a remembered step alone.
        e.question.then = after_save::nothing;
        ask_for_name_to_save_as(e);
    } else {
        return false;
    }
    return true;
}

void offer_untitled_work(editor_state &e) {
    // Serves only to look: with no path, find_recoveries searches just the "untitled" place in the
    // state directory. It returns recoveries without a running owner first, newest first, so the
    // first one accepted here is the newest that may be offered.
    document untitled;
    start_untitled(untitled);
    for (const found_recovery &found : find_recoveries(untitled))
        if (!found.owner_running) {
            e.question.recovered = found;
            e.question.asking = question::restore_untitled;
            return;
        }
}

void ask_for_name_to_save_as(editor_state &e) {
    // The line starts with the present path, ready to be edited, and is empty for an untitled
    // maze.
    end_drag(e);
    choose(e, purpose::save_as, e.doc.path);
}

void carry_on_after_save(editor_state &e, after_save then) {
    go_on(e, then);
}

void answer_file_question(editor_state &e, question asked, int key) {
    // Each branch that does not know the key sets q.asking back to `asked`, so the caller is
    // expected to have cleared it; an answer that asks something new sets it itself.
    question_state &q = e.question;
    switch (asked) {
    case question::leave_unsaved:
        if (key == KEY_S) {
            save(e, false);
        } else if (key == KEY_D) {
            // Copied before it is cleared, since go_on still needs it.
            const after_save next = q.then;
            q.then = after_save::nothing;
            // The changes are let go but not yet gone: with Open the document stays while a path
            // is typed. take clears this once the document is left, and cancelling the path line
            // or the opening withdraws it.
            q.changes_let_go = true;
            go_on(e, next);
        } else if (key == KEY_ESC) {
            q.then = after_save::nothing;
        } else {
            q.asking = asked;
        }
        return;
    case question::replace_file:
        // Y saves over the file. Esc and N return to the path line with the chosen path in it, so
        // that it can be altered.
        if (key == KEY_Y)
            save_as_chosen(e, q.chosen);
        else if (key == KEY_ESC || key == KEY_N)
            choose(e, purpose::save_as, q.chosen);
        else
            q.asking = asked;
        return;
    case question::open_elsewhere:
        if (key == KEY_R) {
            // No claim is made here or for A, so the other editor's claim stays in place.
            // Read-only also offers no recovery.
            take_opened(e, true);
        } else if (key == KEY_A) {
            take_opened(e, false);
            // Told after take_opened, whose own "opened" message it replaces.
            tell(e, "opened although " + owner_name(q.holder) + " has " + document_name(e.doc) +
                        " open");
            offer_recovery(e);
        } else if (key == KEY_ESC) {
            // The file read for opening is dropped; e.doc was never touched.
            q.incoming = document{};
            q.changes_let_go = false;
            tell(e, "still editing " + document_name(e.doc));
        } else {
            q.asking = asked;
        }
        return;
    case question::restore_untitled:
        if (key == KEY_R) {
            // Nothing is changed yet in the file opened at the start.
            document fresh;
            // An untitled document takes over first, so that the work is not restored into the
            // file opened at the start. The restoring must follow take, whose show_anew resets
            // e.recovery.
            start_untitled(fresh);
            take(e, std::move(fresh));
            restore_found_work(e);
        } else if (key == KEY_D) {
            // discard_recovery looks at the file again and leaves it if it was replaced since it
            // was found.
            discard_recovery(q.recovered);
            tell(e, "discarded the untitled maze's unsaved work");
        } else if (key == KEY_ESC) {
            tell(e,
                 "the untitled maze's work stays in '" + q.recovered.path + "' for the next start");
        } else {
            q.asking = asked;
        }
        return;
    case question::choose_file: // its keys come through chooser_key
    default:
        q.asking = asked;
        return;
    }
}

void chooser_key(editor_state &e, const input_event &key) {
    file_chooser &c = e.question.chooser;
    // While this is false chooser_text drops characters, so text arriving before the chooser's
    // first key does not end up in the path.
    c.typing = true;
    const int k = key.scancode;
    if (k == KEY_ESC) {
        e.question.asking = question::none;
        cancel_choice(e);
    } else if ((k == KEY_ENTER || k == KEY_ENTER_PAD) && !key.repeat) {
        // Cleared before take_line, which may ask the next question or the same one again;
        // clearing it afterwards would wipe that out. A repeated Enter is ignored, so holding the
        // key does not send the line again and again.
        e.question.asking = question::none;
        take_line(e);
    } else if (k == KEY_BACKSPACE) {
        erase_character(c);
    } else if (k == KEY_U && key.ctrl) {
        clear_line(c);
    } else if (k == KEY_TAB) {
        complete_line(c);
    } else if (k == KEY_UP || k == KEY_DOWN) {
        step_recent(c, k == KEY_UP ? -1 : 1);
    }
}

void chooser_text(editor_state &e, int character) {
    file_chooser &c = e.question.chooser;
    // Characters count only for the path line; the other questions are answered by keys through
    // answer_file_question.
    if (e.question.asking == question::choose_file && c.typing)
        type_character(c, character);
}

std::vector<std::string> file_question_lines(const editor_state &e) {
    const question_state &q = e.question;
    const std::string name = document_name(e.doc);
    // The keys named in these texts are the ones answer_file_question and chooser_key act on, so
    // they must change together. A question not listed here gives no lines.
    switch (q.asking) {
    case question::leave_unsaved:
        return {name + " has unsaved changes.", "",
                "S: save them first    D: go on without them    Esc: go on editing"};
    case question::replace_file: {
        std::vector<std::string> lines{"'" + tail_of(q.chosen, 60) + "' already exists."};
        if (q.chosen_held)
            lines.push_back("Another editor (" + owner_name(q.holder) +
                            ") has it open: replacing it loses that editor's work.");
        lines.push_back("");
        lines.push_back("Y: replace it    Esc: choose another name");
        return lines;
    }
    case question::open_elsewhere:
        return {"another editor (" + owner_name(q.holder) + ") has " + document_name(q.incoming) +
                    " open.",
                "Two editors saving one file lose each other's work.", "",
                "R: open it read-only    A: open it anyway    Esc: go on with " + name};
    case question::restore_untitled: {
        std::vector<std::string> lines{"Unsaved work on an untitled maze was found"};
        for (const std::string &line : recovery_words(q.recovered, "untitled"))
            lines.push_back(line);
        lines.push_back("");
        lines.push_back("R: restore it as a new maze    D: discard it    Esc: keep it for later");
        return lines;
    }
    case question::choose_file: {
        const file_chooser &c = q.chooser;
        const bool open = c.wanted == purpose::open;
        std::vector<std::string> lines{
            open ? "Open a maze file (a path from the editor's directory):"
                 : "Save " + name + " as (a path from the editor's directory):",
            "> " + tail_of(c.line, 64) + "_"};
        // One line serves both: a complaint hides the matches of a completion. Of many matches
        // only the last 70 characters are shown, so the earlier names drop off first.
        if (!c.complaint.empty()) {
            lines.push_back(tail_of(c.complaint, 70));
        } else if (!c.matches.empty()) {
            std::string names;
            for (const std::string &m : c.matches)
                names += (names.empty() ? "" : "  ") + m;
            lines.push_back(tail_of(names, 70));
        }
        lines.push_back("");
        if (!c.recent.empty())
            lines.push_back("Up/Down: the recent files (" + std::to_string(c.recent.size()) + ")");
        lines.push_back(std::string(open ? "Enter: open" : "Enter: save") +
                        "    Tab: complete    Esc: cancel");
        return lines;
    }
    default:
        return {};
    }
}

std::string file_question_summary(const editor_state &e) {
    const question_state &q = e.question;
    // The same questions as in file_question_lines, each in a single line; one that is not listed
    // gives an empty string.
    switch (q.asking) {
    case question::leave_unsaved:
        return "Unsaved changes: S save first, D go on without them, Esc go on editing";
    case question::replace_file:
        return file_name_of(q.chosen) + " exists: Y replace it, Esc choose another name";
    case question::open_elsewhere:
        return "Another editor has it open: R read-only, A open anyway, Esc cancel";
    case question::restore_untitled:
        return "Unsaved work on an untitled maze was found: R restore it, D discard it, Esc keep "
               "it";
    case question::choose_file: {
        const file_chooser &c = q.chooser;
        return std::string(c.wanted == purpose::open ? "Open: " : "Save as: ") + c.line + "_    " +
               (c.complaint.empty() ? "Enter, Tab completes, Esc cancels" : c.complaint);
    }
    default:
        return "";
    }
}
