// Painting, picking, filling and the rectangle, on the document's own calls.
#include "editor/tools.h"

#include <cstdlib>

#include "editor/layout.h"

namespace {

constexpr int LEFT = 1, RIGHT = 2, MIDDLE = 4;

bool tile_under(int x, int y, tile_ref &t) {
    if (!on_map(x, y))
        return false;
    t = {x / TILE_SIZE, y / TILE_SIZE};
    return true;
}

void paint_along(editor &e, int x, int y) {
    for (const tile_ref &t : tiles_crossed(e.drag_x, e.drag_y, x, y))
        paint(e.doc, t.column, t.row, e.current_code);
    e.drag_x = x;
    e.drag_y = y;
}

void press(editor &e, int button, const input_event &ev) {
    tile_ref t;
    const bool map = tile_under(ev.x, ev.y, t);
    if (button == LEFT) {
        const int code = palette_code_at(ev.x, ev.y, e.last_code);
        if (code >= 0) {
            e.current_code = static_cast<std::int16_t>(code);
            return;
        }
        const int row = findings_row_at(ev.x, ev.y);
        if (row >= 0) {
            const int index = e.findings_scroll + row;
            if (index < static_cast<int>(listed_findings(e).size()))
                e.highlighted = index;
            return;
        }
        if (!map)
            return;
        if (ev.shift) {
            e.dragging = drag::rectangle;
            e.rectangle_from = t;
        } else if (ev.fill_key) {
            flood_fill(e.doc, t.column, t.row, e.current_code);
            grid_changed(e);
        } else {
            e.dragging = drag::painting;
            begin_stroke(e.doc);
            e.drag_x = ev.x;
            e.drag_y = ev.y;
            paint(e.doc, t.column, t.row, e.current_code);
            e.generation++; // the overlay no longer matches
        }
    } else if (button == RIGHT && map) {
        e.current_code = e.doc.grid[t.row][t.column];
    }
}

void release(editor &e, int button, const input_event &ev) {
    if (button != LEFT)
        return;
    if (e.dragging == drag::painting) {
        if (on_map(ev.x, ev.y))
            paint_along(e, ev.x, ev.y);
        end_stroke(e.doc);
        grid_changed(e);
    } else if (e.dragging == drag::rectangle) {
        tile_ref t;
        if (tile_under(ev.x, ev.y, t)) {
            fill_rectangle(e.doc, e.rectangle_from.column, e.rectangle_from.row, t.column, t.row,
                           e.current_code);
            grid_changed(e);
        }
    }
    e.dragging = drag::none;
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

void grid_changed(editor &e) {
    e.generation++;
    ask_for_analysis(e.worker, e.doc.grid, e.generation);
    e.recovery_due = true;
    e.recovery_at = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    e.way_known = false;
    if (e.way_wanted)
        ask_for_way(e.worker, e.doc.grid, e.generation, e.way_tile);
}

void use_pointer(editor &e, const input_event &ev) {
    e.pointer_x = ev.x;
    e.pointer_y = ev.y;
    if (e.dragging == drag::painting && (ev.buttons & LEFT) != 0) {
        const int before = static_cast<int>(e.doc.stroke.changes.size());
        paint_along(e, ev.x, ev.y);
        if (static_cast<int>(e.doc.stroke.changes.size()) != before)
            e.generation++;
    }
    const int pressed = ev.buttons & ~e.buttons;
    const int released = e.buttons & ~ev.buttons;
    e.buttons = ev.buttons;
    for (int button : {LEFT, RIGHT, MIDDLE}) {
        if ((released & button) != 0)
            release(e, button, ev);
        if ((pressed & button) != 0)
            press(e, button, ev);
    }
}
