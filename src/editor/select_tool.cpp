// Selecting, copying, cutting, pasting and filling a rectangle of tiles
// from the window, on the document's selection calls.
#include "editor/select_tool.h"

#include <allegro.h>

#include <algorithm>
#include <string>

#include "editor/layout.h"
#include "editor/tools.h"

namespace {

// Also ends the red of an earlier failure, which draw_status takes from `notice_is_error`.
void say(editor_state &e, const std::string &words) {
    e.notice = words;
    e.notice_is_error = false;
}

std::string size_words(int columns, int rows) {
    return std::to_string(columns) + " x " + std::to_string(rows) + " tiles";
}

// Both edges belong to the area: columns 2 to 4 are 3 tiles, hence the + 1.
std::string size_words(const tile_area &a) {
    return size_words(a.right - a.left + 1, a.bottom - a.top + 1);
}

// The pointer's tile, kept on the map when the pointer has left it.
tile_ref pointer_tile(const view_state &v) {
    // Clamped after the division, so that a pointer beyond an edge gives the nearest tile there
    // and the result can index the grid.
    return {std::clamp(v.pointer_x / TILE_SIZE, 0, MAP_COLUMNS - 1),
            std::clamp(v.pointer_y / TILE_SIZE, 0, MAP_ROWS - 1)};
}

// False, and the maker told how to select, when nothing is. A selection
// being dragged ends first: what the window shows is what is taken.
bool something_selected(editor_state &e) {
    // end_drag also drops a paste under way, so copying, cutting or filling puts a lifted block
    // down unplaced.
    end_drag(e);
    if (!area_empty(e.selection.area))
        return true;
    say(e, "nothing selected: M, then drag over the tiles");
    return false;
}

void toggle_tool(editor_state &e) {
    if (e.view.dragging != drag::none)
        return; // the drag under way ends first, with the button
    selection_view &s = e.selection;
    // The selection already made is kept when the tool goes off, and can still be copied, cut or
    // filled.
    s.tool_on = !s.tool_on;
    say(e, s.tool_on ? "selecting: drag a rectangle (M paints again)" : "painting (M selects)");
}

void copy(editor_state &e) {
    if (!something_selected(e))
        return;
    selection_view &s = e.selection;
    s.copied = copy_area(e.doc, s.area);
    say(e, "copied " + size_words(s.area) + ": Ctrl+V pastes them");
}

void cut(editor_state &e) {
    if (!something_selected(e))
        return;
    selection_view &s = e.selection;
    s.copied = cut_area(e.doc, s.area, e.view.current_code);
    // Before the words below: grid_changed clears a notice that is not an error, and would wipe
    // them out.
    grid_changed(e);
    say(e, "cut " + size_words(s.area) + ": Ctrl+V pastes them");
}

void fill_selection(editor_state &e) {
    if (!something_selected(e))
        return;
    fill_area(e.doc, e.selection.area, e.view.current_code);
    grid_changed(e);
}

void lift_paste(editor_state &e) {
    selection_view &s = e.selection;
    if (s.copied.codes.empty()) {
        say(e, "nothing copied yet: select with M, then Ctrl+C");
        return;
    }
    end_drag(e); // the stroke under way is a step of its own
    // Must follow end_drag, which sets `pasting` to false.
    s.pasting = true;
    say(e, "pasting " + size_words(s.copied.columns, s.copied.rows) +
               ": a click places them, Esc drops them");
}

// One press undoes one thing, the paste before the selection. With neither open it returns false,
// leaving Esc to the caller. The copied block stays, so Ctrl+V can lift it again.
bool escape(editor_state &e) {
    selection_view &s = e.selection;
    if (s.pasting) {
        s.pasting = false;
        say(e, "paste dropped");
        return true;
    }
    if (!area_empty(s.area) && e.view.dragging == drag::none) {
        s.area = {};
        return true;
    }
    return false;
}

} // namespace

bool selection_key_edits(const input_event &ev) {
    // Ctrl+V counts although it only lifts the block, since the click that follows changes the
    // grid. Ctrl+C changes nothing and is left out. A new key in selection_key that edits must be
    // added here too.
    if (ev.ctrl)
        return ev.scancode == KEY_X || ev.scancode == KEY_V;
    return ev.scancode == KEY_DEL || ev.scancode == KEY_DEL_PAD;
}

bool selection_key(editor_state &e, const input_event &ev) {
    // With Ctrl down the plain keys below are never reached: Ctrl+G does not toggle the grid.
    if (ev.ctrl) {
        switch (ev.scancode) {
        case KEY_C:
            copy(e);
            return true;
        case KEY_X:
            cut(e);
            return true;
        case KEY_V:
            lift_paste(e);
            return true;
        default:
            return false;
        }
    }
    switch (ev.scancode) {
    case KEY_M:
        toggle_tool(e);
        return true;
    case KEY_G:
        e.view.grid_on = !e.view.grid_on;
        return true;
    case KEY_DEL:
    case KEY_DEL_PAD:
        fill_selection(e);
        return true;
    case KEY_ESC:
        return escape(e);
    default:
        return false;
    }
}

bool selection_press(editor_state &e, tile_ref t) {
    selection_view &s = e.selection;
    // Tested before the tool, so that a paste is placed whether or not M is on. No drag begins,
    // and releasing the button does nothing more.
    if (s.pasting) {
        s.pasting = false;
        const tile_area written = paste_block(e.doc, s.copied, t.column, t.row);
        grid_changed(e);
        // Selected where it landed: Ctrl+X and Ctrl+V move it on.
        s.area = written;
        say(e, "pasted " + size_words(written));
        return true;
    }
    if (!s.tool_on)
        return false;
    e.view.dragging = drag::selecting;
    e.view.rectangle_from = t;
    // The press alone selects its one tile. Until the drag ends this stored area stays that tile,
    // and shown_selection works out the growing rectangle from the pointer.
    s.area = area_between(t.column, t.row, t.column, t.row);
    return true;
}

// Called by end_drag while `rectangle_from` still holds the pressed tile. It uses the same two
// corners as shown_selection, so the area kept is the one last shown.
void end_selection_drag(editor_state &e) {
    const tile_ref from = e.view.rectangle_from, to = pointer_tile(e.view);
    e.selection.area = area_between(from.column, from.row, to.column, to.row);
    say(e, "selected " + size_words(e.selection.area) +
               ": Ctrl+C copy, Ctrl+X cut, Delete fill with the current code");
}

tile_area shown_selection(const editor_state &e) {
    if (e.view.dragging == drag::selecting) {
        const tile_ref from = e.view.rectangle_from, to = pointer_tile(e.view);
        return area_between(from.column, from.row, to.column, to.row);
    }
    return e.selection.area;
}

// Clamped to the map, so a caller that must know whether the pointer is really there has to test
// it itself.
tile_ref paste_corner(const editor_state &e) {
    return pointer_tile(e.view);
}
