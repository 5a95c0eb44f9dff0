// Painting, picking, filling and the rectangle, on the document's own calls.
#include "editor/tools.h"

#include <cstdlib>
#include <cstring>

#include "editor/layout.h"
#include "editor/line_tool.h"
#include "editor/recovery_keeping.h"
#include "editor/select_tool.h"

namespace {

constexpr int LEFT = 1, RIGHT = 2, MIDDLE = 4;

bool tile_under(int x, int y, tile_ref &t) {
    if (!on_map(x, y))
        return false;
    t = {x / TILE_SIZE, y / TILE_SIZE};
    return true;
}

void paint_along(editor_state &e, int x, int y) {
    const std::size_t before = e.doc.stroke.changes.size();
    for (const tile_ref &t : tiles_crossed(e.view.drag_x, e.view.drag_y, x, y)) {
        paint(e.doc, t.column, t.row, e.view.current_code);
        e.view.painted_any = true;
        e.view.last_painted = t;
    }
    e.view.drag_x = x;
    e.view.drag_y = y;
    if (e.doc.stroke.changes.size() != before)
        note_change(e);
}

void press(editor_state &e, int button, const input_event &ev) {
    tile_ref t;
    const bool map = tile_under(ev.x, ev.y, t);
    if (button == LEFT) {
        const int code = palette_code_at(ev.x, ev.y, e.view.last_code);
        if (code >= 0) {
            e.view.current_code = static_cast<std::int16_t>(code);
            return;
        }
        const int row = findings_row_at(ev.x, ev.y);
        if (row >= 0) {
            const int index = e.view.findings_scroll + row;
            if (index < static_cast<int>(listed_findings(e).size()))
                e.view.highlighted = index;
            return;
        }
        if (!map || selection_press(e, t))
            return;
        if (ev.shift) {
            e.view.dragging = drag::rectangle;
            e.view.rectangle_from = t;
        } else if (ev.fill_key) {
            flood_fill(e.doc, t.column, t.row, e.view.current_code);
            grid_changed(e);
        } else {
            e.view.dragging = drag::painting;
            begin_stroke(e.doc);
            e.view.drag_x = ev.x;
            e.view.drag_y = ev.y;
            paint_along(e, ev.x, ev.y);
        }
    } else if (button == RIGHT && map) {
        e.view.current_code = e.doc.grid[t.row][t.column];
    }
}

void release(editor_state &e, int button, const input_event &ev) {
    if (button != LEFT)
        return;
    if (e.view.dragging == drag::painting && on_map(ev.x, ev.y))
        paint_along(e, ev.x, ev.y);
    if (e.view.dragging != drag::none)
        end_drag(e);
}

} // namespace

std::vector<tile_ref> tiles_crossed(int x0, int y0, int x1, int y1) {
    std::vector<tile_ref> tiles;
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; i++) {
        // One pixel at a time along the line: no tile it passes is skipped.
        const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        tile_ref t;
        if (!tile_under(x, y, t))
            continue;
        if (tiles.empty()) {
            tiles.push_back(t);
            continue;
        }
        const tile_ref last = tiles.back();
        if (last.column == t.column && last.row == t.row)
            continue;
        // Through a corner: the side neighbour it grazes too, so that a
        // stroke of walls has no gap the hero could slip through.
        if (last.column != t.column && last.row != t.row)
            tiles.push_back({t.column, last.row});
        tiles.push_back(t);
    }
    return tiles;
}

void end_drag(editor_state &e) {
    view_state &v = e.view;
    if (v.dragging == drag::painting) {
        end_stroke(e.doc);
        grid_changed(e);
    } else if (v.dragging == drag::rectangle) {
        // Where the pointer is: the rectangle the window shows.
        tile_ref t;
        if (tile_under(v.pointer_x, v.pointer_y, t)) {
            // Shift and a click on one tile: the line there.
            if (t.column == v.rectangle_from.column && t.row == v.rectangle_from.row) {
                draw_line_to(e, t);
            } else {
                fill_rectangle(e.doc, v.rectangle_from.column, v.rectangle_from.row, t.column,
                               t.row, v.current_code);
                grid_changed(e);
            }
        }
    } else if (v.dragging == drag::selecting) {
        end_selection_drag(e);
    }
    v.dragging = drag::none;
    e.selection.pasting = false;
}

void grid_changed(editor_state &e) {
    // A click that changed nothing asks nothing of the analysis; a reload
    // of the very grid here may still have made it the saved one.
    if (std::memcmp(e.doc.grid, e.analysis.asked_grid, sizeof(maze_grid)) == 0) {
        if (!modified(e.doc))
            drop_recovery(e);
        return;
    }
    std::memcpy(e.analysis.asked_grid, e.doc.grid, sizeof(maze_grid));
    // "saved ..." and the like are about the grid before; a failure stays
    // said until something replaces it.
    if (!e.notice_is_error)
        e.notice.clear();
    note_change(e);
    e.analysis.generation++;
    e.orders.analyse = true;
    e.view.way_known = false;
    if (e.view.way_wanted)
        e.orders.find_way = true;
}

void use_pointer(editor_state &e, const input_event &ev) {
    e.view.pointer_x = ev.x;
    e.view.pointer_y = ev.y;
    if (e.view.dragging == drag::painting && (ev.buttons & LEFT) != 0)
        paint_along(e, ev.x, ev.y);
    const int pressed = ev.buttons & ~e.view.buttons;
    const int released = e.view.buttons & ~ev.buttons;
    e.view.buttons = ev.buttons;
    for (int button : {LEFT, RIGHT, MIDDLE}) {
        if ((released & button) != 0)
            release(e, button, ev);
        if ((pressed & button) != 0)
            press(e, button, ev);
    }
}
