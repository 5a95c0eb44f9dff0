// Editing the document: strokes, fills and rectangles, each one undo step,
// and whether the grid still matches what the file holds.
#include "editor/document/document.h"

#include <algorithm>
#include <utility>

namespace {

bool on_grid(int column, int row) {
    return column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS;
}

// The step that was saved can no longer be reached by undo or redo once a
// new step replaces what redo held above it.
void push_step(document &doc, edit_step step) {
    if (doc.saved_depth > doc.undo_list.size())
        doc.saved_depth_lost = true;
    doc.undo_list.push_back(std::move(step));
    doc.redo_list.clear();
}

// A step that changes nothing is no step: it would make undo do nothing.
void keep_step(document &doc, edit_step step) {
    auto &changes = step.changes;
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const cell_change &c) { return c.before == c.after; }),
                  changes.end());
    if (!changes.empty())
        push_step(doc, std::move(step));
}

// Sets one tile as part of `step`, noting what it was.
void set_tile(document &doc, edit_step &step, int column, int row, std::int16_t code) {
    std::int16_t &tile = doc.grid[row][column];
    if (tile != code)
        step.changes.push_back({column, row, tile, code});
    tile = code;
}

// Any other edit first ends the stroke in progress, so that the history
// stays in the order the edits were made.
void close_stroke(document &doc) {
    if (doc.stroke_open)
        end_stroke(doc);
}

} // namespace

void begin_stroke(document &doc) {
    close_stroke(doc);
    doc.stroke = {};
    doc.stroke_open = true;
}

void paint(document &doc, int column, int row, std::int16_t code) {
    if (!on_grid(column, row))
        return;
    if (!doc.stroke_open) { // a lone click: a stroke of one tile
        begin_stroke(doc);
        paint(doc, column, row, code);
        end_stroke(doc);
        return;
    }
    std::int16_t &tile = doc.grid[row][column];
    if (tile == code)
        return;
    auto &changes = doc.stroke.changes;
    const auto earlier = std::find_if(changes.begin(), changes.end(), [&](const cell_change &c) {
        return c.column == column && c.row == row;
    });
    if (earlier != changes.end())
        earlier->after = code;
    else
        changes.push_back({column, row, tile, code});
    tile = code;
}

void end_stroke(document &doc) {
    if (!doc.stroke_open)
        return;
    doc.stroke_open = false;
    keep_step(doc, std::move(doc.stroke));
    doc.stroke = {};
}

void flood_fill(document &doc, int column, int row, std::int16_t code) {
    close_stroke(doc);
    if (!on_grid(column, row))
        return;
    const std::int16_t old = doc.grid[row][column];
    if (old == code)
        return;
    edit_step step;
    std::vector<std::pair<int, int>> todo{{column, row}};
    set_tile(doc, step, column, row, code);
    while (!todo.empty()) {
        const auto [c, r] = todo.back();
        todo.pop_back();
        const std::pair<int, int> around[] = {{c, r - 1}, {c - 1, r}, {c + 1, r}, {c, r + 1}};
        for (const auto &[nc, nr] : around)
            if (on_grid(nc, nr) && doc.grid[nr][nc] == old) {
                set_tile(doc, step, nc, nr, code);
                todo.push_back({nc, nr});
            }
    }
    keep_step(doc, std::move(step));
}

void fill_rectangle(document &doc, int column0, int row0, int column1, int row1,
                    std::int16_t code) {
    close_stroke(doc);
    const int left = std::max(0, std::min(column0, column1));
    const int right = std::min(MAP_COLUMNS - 1, std::max(column0, column1));
    const int top = std::max(0, std::min(row0, row1));
    const int bottom = std::min(MAP_ROWS - 1, std::max(row0, row1));
    edit_step step;
    for (int r = top; r <= bottom; r++)
        for (int c = left; c <= right; c++)
            set_tile(doc, step, c, r, code);
    keep_step(doc, std::move(step));
}

bool undo(document &doc) {
    close_stroke(doc);
    if (doc.undo_list.empty())
        return false;
    edit_step step = std::move(doc.undo_list.back());
    doc.undo_list.pop_back();
    // Backwards, so that a tile changed twice in one step gets its first code.
    for (auto c = step.changes.rbegin(); c != step.changes.rend(); ++c)
        doc.grid[c->row][c->column] = c->before;
    doc.redo_list.push_back(std::move(step));
    return true;
}

bool redo(document &doc) {
    close_stroke(doc);
    if (doc.redo_list.empty())
        return false;
    edit_step step = std::move(doc.redo_list.back());
    doc.redo_list.pop_back();
    for (const cell_change &c : step.changes)
        doc.grid[c.row][c.column] = c.after;
    doc.undo_list.push_back(std::move(step));
    return true;
}

bool modified(const document &doc) {
    if (doc.stroke_open && std::any_of(doc.stroke.changes.begin(), doc.stroke.changes.end(),
                                       [](const cell_change &c) { return c.before != c.after; }))
        return true;
    return doc.saved_depth_lost || doc.undo_list.size() != doc.saved_depth;
}

// Makes `grid` the document's as one undo step (a reload, a restored
// recovery); no step when it is the grid already.
void replace_grid(document &doc, const maze_grid &grid) {
    close_stroke(doc);
    edit_step step;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            set_tile(doc, step, c, r, grid[r][c]);
    keep_step(doc, std::move(step));
}
