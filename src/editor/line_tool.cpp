// The straight line, painted as one stroke.
#include "editor/line_tool.h"

#include "editor/tools.h"

namespace {

int centre(int tile) {
    return tile * TILE_SIZE + TILE_SIZE / 2;
}

} // namespace

std::vector<tile_ref> line_tiles(tile_ref from, tile_ref to) {
    return tiles_crossed(centre(from.column), centre(from.row), centre(to.column), centre(to.row));
}

void draw_line_to(editor_state &e, tile_ref to) {
    view_state &v = e.view;
    // With nothing painted yet both ends are the same tile, so the line starts and ends on `to`.
    const tile_ref from = v.painted_any ? v.last_painted : to;
    begin_stroke(e.doc);
    for (const tile_ref &t : line_tiles(from, to))
        paint(e.doc, t.column, t.row, v.current_code);
    end_stroke(e.doc);
    // The next Shift+click starts where this line ended, so a chain of clicks draws joined lines.
    v.painted_any = true;
    v.last_painted = to;
    grid_changed(e);
}
