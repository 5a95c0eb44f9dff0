// The editor's window, drawn from the document and the analysis alone.
#include "editor/window_draw.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "editor/document_switch.h"
#include "editor/findings_words.h"
#include "editor/fix_key.h"
#include "editor/layout.h"
#include "editor/recovery_words.h"
#include "editor/selection_draw.h"
#include "files/paths.h"
#include "level/level.h"
#include "level_draw/maze_layer.h"
#include "level_draw/overlay_marks.h"
#include "level_draw/tile_names.h"
#include "level_draw/way_drawing.h"
#include "render/frame.h"
#include "world/map.h"

namespace {

int text_colour() {
    return makecol(225, 225, 225);
}
// The game's grey, which the tests' screen reader knows.
int readable_grey() {
    return makecol(200, 200, 200);
}

int dim_text() {
    return makecol(150, 150, 150);
}
int panel_colour() {
    return makecol(36, 36, 40);
}
int fix_colour() {
    return makecol(160, 255, 0);
}
// No default: the note's colour is the answer for whatever the switch does not return.
int level_colour(finding_level level) {
    switch (level) {
    case finding_level::error:
        return makecol(255, 90, 90);
    case finding_level::warning:
        return makecol(255, 200, 60);
    case finding_level::note:
        break;
    }
    return makecol(150, 200, 255);
}

// The background of -1 leaves the pixels between the letters as they are, so a caller that needs a
// plain ground fills it first.
void say(BITMAP *b, const std::string &text, int x, int y, int colour) {
    textout_ex(b, font, text.c_str(), x, y, colour, -1);
}

// `text` cut to fit `chars` characters.
std::string fitted(const std::string &text, std::size_t chars) {
    // `chars` must be at least 3, since the subtraction below is unsigned. Cut to 6, "abcdefgh"
    // becomes "abc...", and the dots count towards the limit.
    if (text.size() <= chars)
        return text;
    return text.substr(0, chars - 3) + "...";
}

// Lines of at most `chars` characters, broken at spaces.
std::vector<std::string> wrapped(const std::string &text, std::size_t chars) {
    // Cut by offsets: the rest of a long text is never copied line by line.
    std::vector<std::string> lines;
    // `from` is where the next line starts. `chars` must be above 0, or a text would never get
    // shorter.
    std::size_t from = 0;
    while (text.size() - from > chars) {
        // The search begins one past the last character that fits, because a space there is not
        // printed: "ab cd ef" at 5 finds the space at offset 5 and gives "ab cd", then "ef".
        std::size_t cut = text.rfind(' ', from + chars);
        // No space to break at within this line: a long word is cut at the full width. The second
        // test also rejects a space at `from` itself, which would give an empty line and no
        // progress.
        if (cut == std::string::npos || cut <= from)
            cut = from + chars;
        lines.push_back(text.substr(from, cut - from));
        // The space broken at is dropped, but a word cut in the middle loses no letter.
        from = text[cut] == ' ' ? cut + 1 : cut;
    }
    // Also reached at once by a text that fits, the empty one included, so the result has at least
    // one line.
    lines.push_back(text.substr(from));
    return lines;
}

void frame_tile(BITMAP *b, tile_ref t, int colour, int thickness) {
    const int x = t.column * TILE_SIZE, y = t.row * TILE_SIZE;
    // The rings go inwards from the tile's edge, so a thick frame never spills over a neighbour.
    for (int i = 0; i < thickness; i++)
        rect(b, x + i, y + i, x + TILE_SIZE - 1 - i, y + TILE_SIZE - 1 - i, colour);
}

// Tiles the file does not set: what the game leaves of its built-in room.
void mark_unset(const editor_state &e, BITMAP *map) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            if (e.doc.unset[row][column]) {
                const int x = column * TILE_SIZE, y = row * TILE_SIZE;
                rectfill(map, x + 2, y + 2, x + 12, y + 12, makecol(0, 0, 0));
                textout_ex(map, font, "?", x + 4, y + 4, makecol(255, 255, 255), -1);
            }
}

// A diamond no play picks up: crossed out.
void unreached_diamond_mark(BITMAP *b, int cx, int cy, int r) {
    thick_line(b, cx - r, cy - r, cx + r, cy + r, mark_colour(mark::unreachable));
    thick_line(b, cx - r, cy + r, cx + r, cy - r, mark_colour(mark::unreachable));
}

// A ring round a diamond that lies in a wall: the hero cannot get to it.
void in_wall_mark(BITMAP *b, int x, int y, int r) {
    circle(b, x, y, r, makecol(255, 60, 60));
    circle(b, x, y, r + 1, makecol(255, 60, 60));
}

// Painted from the back forwards: the tiles' marks, the patrols, the hero's start, then the
// diamonds with their crosses and rings, so that the small marks are not hidden by the large ones.
// `grid` serves only to tell which diamonds lie in walls.
void draw_marks(const grid_analysis &a, const maze_grid &grid, bool all_leaks, BITMAP *map) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const int x = column * TILE_SIZE, y = row * TILE_SIZE;
            // Separate tests and not a chain: a tile may carry several of these marks, one over
            // the other.
            if (a.unreached[row][column])
                cell_mark(map, mark::unreachable, x, y, TILE_SIZE, TILE_SIZE);
            if (a.after_walking[row][column])
                cell_mark(map, mark::after_walking, x, y, TILE_SIZE, TILE_SIZE);
            // Every wall entered, or just those where the leak leads on; draw_legend words its
            // entry by the same switch.
            if (all_leaks ? a.wall_entered[row][column] : a.leak_leads[row][column])
                cell_mark(map, mark::wall_entered, x, y, TILE_SIZE, TILE_SIZE);
        }
    // The inner loop joins each point to the one before it, so a round of one point or none draws
    // nothing.
    for (const std::vector<pixel_point> &round : a.patrols)
        for (std::size_t i = 1; i < round.size(); i++)
            thick_line(map, round[i - 1].x, round[i - 1].y, round[i].x, round[i].y,
                       mark_colour(mark::patrol));
    hero_start_mark(map, a.hero_start.x, a.hero_start.y, a.hero_start.w, a.hero_start.h);
    // One centre per diamond in the same order, so that an index into `a.diamonds` also finds its
    // centre and its `diamond_unreached` flag.
    std::vector<std::pair<int, int>> centres;
    for (const mark_box &d : a.diamonds)
        centres.push_back({d.x + d.w / 2, d.y + d.h / 2});
    diamond_marks(map, centres);
    for (std::size_t i = 0; i < a.diamonds.size(); i++)
        if (a.diamond_unreached[i])
            unreached_diamond_mark(map, centres[i].first, centres[i].second, 9);
    for (const auto &[x, y] : centres) {
        const int column = x / TILE_SIZE, row = y / TILE_SIZE;
        // The centre is a pixel position, so its tile is tested against the map before it indexes
        // the grid.
        if (column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS &&
            is_wall(grid[row][column]))
            in_wall_mark(map, x, y, 13);
    }
}

// The last analysis at half strength: it is of the grid before the latest
// change, and stays in sight until the new one comes.
void draw_marks_dimmed(const grid_analysis &a, const maze_grid &grid, bool all_leaks, BITMAP *map) {
    BITMAP *marked = create_bitmap(map->w, map->h);
    if (marked == nullptr)
        return; // out of memory: the small mark alone says an update is coming
    // The marks go on a copy of the map, which is then blended over the original. Where no mark
    // was drawn both are alike and the blend changes nothing; where one was, it shows at 128 of
    // 255, about half.
    blit(map, marked, 0, 0, 0, 0, map->w, map->h);
    draw_marks(a, grid, all_leaks, marked);
    set_trans_blender(0, 0, 0, 128);
    draw_trans_sprite(map, marked, 0, 0);
    destroy_bitmap(marked);
}

void draw_overlay(const editor_state &e, BITMAP *map) {
    const grid_analysis &a = e.analysis.shown;
    if (analysis_current(e)) {
        draw_marks(a, e.doc.grid, e.view.all_leaks, map);
        return;
    }
    // Generation 0 means that no analysis has been shown yet, so there is nothing to dim, and the
    // small "updating..." mark stands alone.
    if (e.analysis.shown_generation != 0)
        draw_marks_dimmed(a, e.doc.grid, e.view.all_leaks, map);
    const char *words = "updating...";
    const int w = text_length(font, words) + 8;
    // The black box keeps the words legible on any tile; it is 8 pixels wider than the text, 4 on
    // each side.
    rectfill(map, 4, SCREEN_HEIGHT - 18, 4 + w, SCREEN_HEIGHT - 6, makecol(0, 0, 0));
    say(map, words, 8, SCREEN_HEIGHT - 16, readable_grey());
}

// Changes the analysis's points into the pairs that the way drawing takes, in the same order.
path_points centres(const std::vector<pixel_point> &path) {
    path_points out;
    for (const pixel_point &p : path)
        out.push_back({p.x, p.y});
    return out;
}

// The hero's way: over the map tile by tile, and the walk before the load
// in the built-in room's small drawing over the palette, which the way's
// key leaves idle.
void draw_way(const editor_state &e, BITMAP *tiles, BITMAP *buffer, BITMAP *map) {
    // `way` is read only once it is known: grid_changed clears `way_known`, so a way through the
    // grid before the change is not drawn. An unreachable tile has no path, and the status line
    // carries the words.
    if (!e.view.way_wanted || !e.view.way_known || !e.view.way.reachable)
        return;
    draw_hero_path(map, centres(e.view.way.hero_path));
    // An empty room path means there is no walk before the load to show, and the palette stays in
    // view.
    if (!e.view.way.room_path.empty())
        draw_room_walk(buffer, tiles, PANEL_X, PALETTE_TOP, centres(e.view.way.room_path));
}

// A fix's tiles framed, each with the code it gives them; the frame lies
// inside the picked finding's own, which a fix's tile often shares.
void draw_fix(BITMAP *map, const editor_fix &fix) {
    for (const tile_code &t : fix.tiles) {
        const int x = t.column * TILE_SIZE, y = t.row * TILE_SIZE;
        // The finding's frame takes the tile's outer 3 pixels, 0 to 2. Black fills pixel 3 and the
        // fix's colour 4 to 6, so that both frames can be told apart on one tile.
        rect(map, x + 3, y + 3, x + TILE_SIZE - 4, y + TILE_SIZE - 4, makecol(0, 0, 0));
        for (int i = 4; i < 7; i++)
            rect(map, x + i, y + i, x + TILE_SIZE - 1 - i, y + TILE_SIZE - 1 - i, fix_colour());
        const std::string code = std::to_string(t.code);
        // The label grows leftwards with the code's digits from a fixed right edge: a two-digit
        // code gets 2 * GLYPH + 3 pixels.
        const int w = static_cast<int>(code.size()) * GLYPH + 3;
        rectfill(map, x + TILE_SIZE - 3 - w, y + TILE_SIZE - 14, x + TILE_SIZE - 4,
                 y + TILE_SIZE - 4, makecol(0, 0, 0));
        say(map, code, x + TILE_SIZE - 2 - w, y + TILE_SIZE - 13, fix_colour());
    }
}

void draw_pointer_marks(const editor_state &e, BITMAP *map) {
    // Null when no finding is picked. This part does not depend on the pointer, so it comes before
    // the return for a pointer off the map.
    if (const editor_finding *picked = picked_finding(e)) {
        for (const tile_ref &t : picked->tiles)
            frame_tile(map, t, mark_colour(mark::finding), 3);
        draw_fix(map, picked->fix);
    }
    if (!on_map(e.view.pointer_x, e.view.pointer_y))
        return;
    const tile_ref under{e.view.pointer_x / TILE_SIZE, e.view.pointer_y / TILE_SIZE};
    if (e.view.dragging == drag::rectangle) {
        // The drag may go in any direction, so the corners are sorted first. From column 5 back to
        // column 2 the box runs from 2 * TILE_SIZE to 6 * TILE_SIZE - 1, four tiles with both ends
        // included.
        const int x0 = std::min(e.view.rectangle_from.column, under.column) * TILE_SIZE;
        const int y0 = std::min(e.view.rectangle_from.row, under.row) * TILE_SIZE;
        const int x1 = (std::max(e.view.rectangle_from.column, under.column) + 1) * TILE_SIZE - 1;
        const int y1 = (std::max(e.view.rectangle_from.row, under.row) + 1) * TILE_SIZE - 1;
        rect(map, x0, y0, x1, y1, makecol(255, 255, 255));
        rect(map, x0 + 1, y0 + 1, x1 - 1, y1 - 1, makecol(0, 0, 0));
    }
    // Last, so that the tile under the pointer stays marked over the frames above.
    frame_tile(map, under, makecol(255, 255, 255), 1);
}

// One code's tile, drawn by the game's own map drawing.
void draw_code_tile(BITMAP *tiles, BITMAP *buffer, int code, int x, int y) {
    // A sub-bitmap shares the buffer's pixels: drawing in the cell draws on the window, clipped to
    // one tile. Destroying it frees only the handle, not the picture.
    BITMAP *cell = create_sub_bitmap(buffer, x, y, TILE_SIZE, TILE_SIZE);
    if (cell == nullptr)
        return;
    draw_code_cell(static_cast<std::int16_t>(code), tiles, cell);
    destroy_bitmap(cell);
}

// "floor" or "wall", and what the bundled tile set draws there when it is
// the one in use: "2 water, floor".
std::string code_words(int code, bool bundled_images) {
    std::string words = std::to_string(code);
    const char *name =
        bundled_images ? bundled_tile_name(static_cast<std::int16_t>(code)) : nullptr;
    // Without a name, from another tile set or for a code that has none, the words are just the
    // number and the kind, such as "2, floor".
    if (name != nullptr)
        words += std::string(" ") + name;
    return words + (is_wall(static_cast<std::int16_t>(code)) ? ", wall" : ", floor");
}

// Each drawn code's tile with its number on it, and under it the name of what
// the bundled tile set draws there and whether the hero walks on it.
void draw_palette(const editor_state &e, const tile_set &tiles, BITMAP *b) {
    say(b, "Tiles: 0-9 Shift+0-9 wheel", PANEL_X, 4, text_colour());
    for (int code = 0; code <= e.view.last_code; code++) {
        int x, y;
        // `x` and `y` hold a position only when palette_slot returns true. At the first code
        // without a slot the palette ends, even if `last_code` is higher.
        if (!palette_slot(code, x, y))
            break;
        draw_code_tile(tiles.bitmap, b, code, x, y);
        const std::string number = std::to_string(code);
        // A black ground as wide as the digits, with a pixel to spare, keeps the number legible on
        // any tile.
        rectfill(b, x, y, x + static_cast<int>(number.size()) * GLYPH + 1, y + GLYPH + 1,
                 makecol(0, 0, 0));
        say(b, number, x + 1, y + 1, makecol(255, 255, 0));
        const bool wall = is_wall(static_cast<std::int16_t>(code));
        const char *name =
            tiles.bundled_images ? bundled_tile_name(static_cast<std::int16_t>(code)) : nullptr;
        if (name != nullptr)
            say(b, name, x, y + TILE_SIZE + 3, readable_grey());
        say(b, wall ? "wall" : "floor", x, y + TILE_SIZE + 3 + PALETTE_LABEL_LINE,
            wall ? makecol(255, 160, 160) : readable_grey());
        // The wall's frame lies 1 pixel outside the tile and the current code's frames 3 and 4
        // outside, so a wall that is also current shows both.
        if (wall)
            rect(b, x - 1, y - 1, x + TILE_SIZE, y + TILE_SIZE, makecol(255, 120, 120));
        if (code == e.view.current_code) {
            rect(b, x - 3, y - 3, x + TILE_SIZE + 2, y + TILE_SIZE + 2, makecol(255, 255, 255));
            rect(b, x - 4, y - 4, x + TILE_SIZE + 3, y + TILE_SIZE + 3, makecol(255, 255, 0));
        }
    }
    const int below = PALETTE_TOP + PALETTE_ROWS * PALETTE_CELL_H;
    const int current = e.view.current_code;
    // The current code need not be in the palette: the right button picks whatever number the grid
    // holds. Such a code gets no tile name and is followed by "(no tile)".
    const bool drawn = current >= 0 && current <= e.view.last_code;
    say(b,
        "current: " + code_words(current, tiles.bundled_images && drawn) +
            (drawn ? "" : " (no tile)"),
        PANEL_X, below, readable_grey());
}

// The overlay's marks with their words, as the level tool's legend has them,
// and the editor's own two: a diamond crossed out, the finding picked.
// Returns where the next part of the panel goes.
int draw_legend(const editor_state &e, BITMAP *b, int top) {
    say(b, e.view.overlay_on ? "Overlay (O hides it):" : "Overlay hidden (O shows it)", PANEL_X,
        top, text_colour());
    constexpr int swatch_w = 20, swatch_h = 12, words_x = PANEL_X + swatch_w + 6;
    // Whole characters between the words' left edge and a 4 pixel margin at the window's right.
    constexpr std::size_t chars = (EDITOR_WIDTH - 4 - words_x) / GLYPH;
    int y = top + 14;
    // Moves `y` down by 12 for each line it writes, so a swatch must be drawn before its entry is
    // called, while `y` is still at the entry's first line.
    const auto entry = [&](const std::string &words) {
        for (const std::string &line : wrapped(words, chars)) {
            say(b, line, words_x, y, dim_text());
            y += 12;
        }
    };
    const mark shown[] = {mark::unreachable, mark::after_walking, mark::wall_entered,
                          mark::hero_start,  mark::diamond,       mark::patrol};
    for (const mark m : shown) {
        draw_swatch(b, m, PANEL_X, y - 2, swatch_w, swatch_h);
        std::string words = mark_words(m);
        if (m == mark::wall_entered)
            words += e.view.all_leaks ? ", every one" : ", where it leads on";
        entry(words);
    }
    diamond_mark(b, PANEL_X + swatch_w / 2, y + 3, 4);
    // Over the diamond just drawn at the same centre, as draw_marks crosses out the real ones.
    unreached_diamond_mark(b, PANEL_X + swatch_w / 2, y + 3, 5);
    entry("diamond never picked up");
    in_wall_mark(b, PANEL_X + swatch_w / 2, y + 3, 5);
    entry("diamond in a wall");
    rect(b, PANEL_X, y - 2, PANEL_X + swatch_w - 1, y + swatch_h - 3, mark_colour(mark::finding));
    entry("the finding picked");
    rect(b, PANEL_X, y - 2, PANEL_X + swatch_w - 1, y + swatch_h - 3, fix_colour());
    entry(std::string("its fix: the new codes (") + FIX_KEY_NAME + " applies it)");
    // `y` is already below the last entry, however many lines the words took; the keys are placed
    // from it.
    return y;
}

// draw_editor counts these lines to place the picked finding below them: one line more moves it
// down by 11 pixels and leaves it less room above the status line.
const std::string key_help[] = {
    "left: paint   right: pick",
    "Shift+drag: rectangle",
    "F+click: fill",
    "Alt/middle: the way there",
    "Ctrl+Z undo  Ctrl+Y redo",
    "Ctrl+S save  Ctrl+Q quit",
    "N/Shift+N: next finding",
    "P: play-test (R: readouts)",
    "M: select; Ctrl+C/X/V, Del",
    "Shift+click: line  G: grid",
    "Ctrl+N new  Ctrl+O open",
    "Ctrl+Shift+S save as",
    FIX_KEY_NAME + std::string(": apply fix  L: all leaks"),
};

void draw_keys(BITMAP *b, int top) {
    int y = top;
    for (const std::string &line : key_help) {
        say(b, line, PANEL_X, y, dim_text());
        // The same 11 pixels are used in draw_editor to work out where this list ends; change both
        // together.
        y += 11;
    }
}

void draw_picked_finding(const editor_window &w, BITMAP *b, int top) {
    const editor_state &e = w.state;
    const std::vector<const editor_finding *> listed = listed_findings(e);
    // Negative when nothing is picked. The index can also lie past the end, since the list gets
    // shorter when the grid changes and the analysis's findings drop out until the new ones come.
    if (e.view.highlighted < 0 || e.view.highlighted >= static_cast<int>(listed.size()))
        return;
    const editor_finding &f = *listed[e.view.highlighted];
    // The fix first: a long message is cut at the panel's foot.
    const std::string text =
        fix_note(f, e.analysis.shown.fixes_known) + level_word(f.level) + ": " + f.message;
    say(b,
        "finding " + std::to_string(e.view.highlighted + 1) + " of " +
            std::to_string(listed.size()) + ":",
        PANEL_X, top, mark_colour(mark::finding));
    // Wrapped once per finding picked, not at every frame.
    picked_lines &cache = w.picked;
    // The whole text is compared, not the index, so the lines are also made anew when the same
    // place in the list holds another finding or the fix note changes.
    if (cache.text != text) {
        cache.text = text;
        cache.lines = wrapped(text, PANEL_WIDTH / GLYPH);
    }
    int y = top + 12;
    for (const std::string &line : cache.lines) {
        // Stops short of the status line; what is left of the message is not drawn.
        if (y > STATUS_Y - 16)
            break;
        say(b, line, PANEL_X, y, text_colour());
        y += 10;
    }
}

void draw_findings(const editor_state &e, BITMAP *b) {
    const std::vector<const editor_finding *> listed = listed_findings(e);
    std::string heading = "Findings";
    // No counts while the analysis is out of date: the list then holds only the reading errors,
    // and a total would mislead.
    if (!analysis_current(e))
        heading += " (updating...)";
    else
        heading += ": " + counts_of(listed);
    if (!e.analysis.reading.empty())
        heading += "; the file had reading errors: the first save rewrites it whole";
    heading += "   (click one, or N / Shift+N)";
    // Cut and not wrapped: the heading has one line, and the rows below start at a fixed height.
    say(b, fitted(heading, SCREEN_WIDTH / GLYPH - 1), 4, FINDINGS_TOP, text_colour());
    const int first = FINDINGS_TOP + FINDINGS_LINE;
    for (int row = 0; row < FINDINGS_LINES; row++) {
        // The same sum as in the press on a row (tools.cpp), so a click picks the finding drawn
        // there. Rows past the list's end stay blank.
        const int index = e.view.findings_scroll + row;
        if (index >= static_cast<int>(listed.size()))
            break;
        const editor_finding &f = *listed[index];
        const int y = first + row * FINDINGS_LINE;
        // The bar is filled before the text, which is then written over it.
        if (index == e.view.highlighted)
            rectfill(b, 0, y - 2, SCREEN_WIDTH - 1, y + FINDINGS_LINE - 3, makecol(70, 70, 20));
        say(b, fitted(finding_row(f), SCREEN_WIDTH / GLYPH - 2), 8, y, level_colour(f.level));
    }
    // An empty list means "none" only when the analysis is of this very grid; before that the
    // findings are just not known yet.
    if (listed.empty() && analysis_current(e))
        say(b, "none: the hero can go everywhere, and the file reads cleanly", 8, first,
            dim_text());
}

// What the question box asks, in one line.
std::string question_summary(question q) {
    switch (q) {
    case question::quit_unsaved:
        return "Unsaved changes: S save and quit, D discard and quit, Esc go on editing";
    case question::save_reading_errors:
        return "The file had reading errors: Y rewrite it whole, Esc do not save";
    case question::save_changed_on_disk:
        return "Changed on disk since it was read: Y overwrite, R reload, Esc do not save";
    case question::reload_changed:
        return "Changed on disk, and unsaved changes here: R reload, K keep the grid here";
    case question::restore_recovery:
        return "Unsaved work was found: R restore it, D discard it";
    case question::opened_elsewhere:
        return "Another editor has it open: R read-only, A open anyway, Esc quit";
    // The empty answer sends status_text on to file_question_summary for these. With no default,
    // each question is named here, and a new one needs a place in this switch and in
    // question_lines.
    case question::leave_unsaved:
    case question::choose_file:
    case question::replace_file:
    case question::open_elsewhere:
    case question::restore_untitled:
    case question::none:
        break;
    }
    return "";
}

std::string status_text(const editor_state &e) {
    // The first that applies wins: a question, the play-test, the way asked for, and only then the
    // ordinary line. The order matches what the keys act on, since a question takes the input.
    if (e.question.asking != question::none) {
        const std::string summary = question_summary(e.question.asking);
        return summary.empty() ? file_question_summary(e) : summary;
    }
    if (e.play.playing)
        return std::string("Play-testing the grid as it is: W/A/S/D walk; R ") +
               (e.play.readouts_hidden ? "shows" : "hides") +
               " the readouts; Esc or P returns to editing (the file is not touched)";
    if (e.view.way_wanted) {
        // Between asking for the way and its arrival, and again after each change of the grid,
        // which makes the way unknown.
        if (!e.view.way_known)
            return tile_name(e.view.way_tile.column, e.view.way_tile.row) +
                   ": finding the hero's shortest way there...";
        return e.view.way.words;
    }
    std::string s;
    // Off the map there is no tile to index the grid with, and a dash stands in its place.
    if (on_map(e.view.pointer_x, e.view.pointer_y)) {
        const int column = e.view.pointer_x / TILE_SIZE, row = e.view.pointer_y / TILE_SIZE;
        s += tile_name(column, row) + "  code " + std::to_string(e.doc.grid[row][column]);
    } else {
        s += "-";
    }
    // The star marks unsaved changes, by the same modified() that lets grid_changed drop the
    // recovery.
    s += "    " + document_name(e.doc) + (modified(e.doc) ? " *" : "");
    if (e.read_only)
        s += " (read-only)";
    if (analysis_current(e)) {
        s += "    " + counts_of(listed_findings(e));
    } else {
        s += "    checking...";
    }
    // The notice comes last, after the parts that are always there, so their order does not shift
    // with it.
    if (!e.notice.empty())
        s += "    " + e.notice;
    return s;
}

void draw_status(const editor_state &e, BITMAP *b) {
    const std::string text = status_text(e);
    const std::vector<std::string> lines = wrapped(text, EDITOR_WIDTH / GLYPH - 1);
    // The line grows upwards: the last line stays at STATUS_Y and each one more lifts the top by
    // 10, so three lines start at STATUS_Y - 20.
    const int top = STATUS_Y - (static_cast<int>(lines.size()) - 1) * 10;
    // Something went wrong (a save, the recovery file): the line turns red.
    const bool alarm = e.notice_is_error && !e.view.way_wanted &&
                       e.question.asking == question::none && !e.play.playing;
    // Filled before the text and after the findings are drawn, so a status of several lines covers
    // what lies beneath it.
    rectfill(b, 0, top - 3, EDITOR_WIDTH - 1, EDITOR_HEIGHT - 1,
             alarm ? makecol(130, 20, 20) : makecol(20, 20, 60));
    int y = top;
    for (const std::string &line : lines) {
        say(b, line, 4, y, readable_grey());
        y += 10;
    }
}

// The box's text, an empty string being a blank line. The result is empty when nothing is asked,
// and draw_question then draws no box.
std::vector<std::string> question_lines(const editor_state &e) {
    const std::string name = document_name(e.doc);
    switch (e.question.asking) {
    case question::quit_unsaved:
        return {name + " has unsaved changes.", "",
                "S: save and quit    D: discard them and quit    Esc: go on editing"};
    case question::save_reading_errors:
        return {name + " had reading errors when it was opened.",
                "Saving rewrites it whole: 15 lines of 20 numbers.", "",
                "Y: save it so    Esc: do not save"};
    case question::save_changed_on_disk:
        return {name + " was changed on disk by another program", "since the editor read it.", "",
                "Y: overwrite it with the grid here    R: reload it (edits stay undoable)",
                "Esc: do not save"};
    case question::reload_changed:
        return {name + " was changed on disk by another program,",
                "and the grid here has unsaved changes.", "",
                "R: reload it (your edits stay undoable)    K: keep the grid here"};
    case question::restore_recovery: {
        std::vector<std::string> lines{"Unsaved work on " + name + " was found"};
        // What recovery_words returns sits between the heading and the keys; it may be one line or
        // more, and the box grows to fit.
        for (const std::string &line : recovery_words(e.question.recovered, name))
            lines.push_back(line);
        lines.push_back("");
        lines.push_back("R: restore it    D: discard it");
        return lines;
    }
    case question::opened_elsewhere:
        return {"another editor (" + owner_name(e.question.holder) + ") has " + name + " open.",
                "Two editors saving one file lose each other's work.", "",
                "R: open it read-only    A: open it anyway    Esc: quit"};
    case question::leave_unsaved:
    case question::choose_file:
    case question::replace_file:
    case question::open_elsewhere:
    case question::restore_untitled:
        return file_question_lines(e);
    case question::none:
        break;
    }
    return {};
}

void draw_question(const editor_state &e, BITMAP *b) {
    const std::vector<std::string> lines = question_lines(e);
    if (lines.empty())
        return;
    std::size_t widest = 0;
    for (const std::string &l : lines)
        widest = std::max(widest, l.size());
    // The 32 is a margin of 16 on the left and right, and the 24 below one of 12 above and
    // beneath: four lines make a box 4 * 12 + 24 = 72 pixels high. The text offsets further down
    // must match.
    const int w = static_cast<int>(widest) * GLYPH + 32;
    const int h = static_cast<int>(lines.size()) * 12 + 24;
    // Centred on the map's part of the screen, not on the whole window with its panel.
    const int x = (SCREEN_WIDTH - w) / 2, y = (SCREEN_HEIGHT - h) / 2;
    rectfill(b, x, y, x + w - 1, y + h - 1, makecol(20, 20, 20));
    rect(b, x, y, x + w - 1, y + h - 1, makecol(255, 255, 0));
    rect(b, x + 1, y + 1, x + w - 2, y + h - 2, makecol(255, 255, 0));
    int ty = y + 12;
    for (const std::string &l : lines) {
        say(b, l, x + 16, ty, text_colour());
        ty += 12;
    }
}

} // namespace

// The reading errors come first, then the analysis's findings if they are of the current grid.
// `highlighted` and `findings_scroll` count in this order, so drawing and clicking must both use
// this list. The pointers lead into `e.analysis` and hold only until its vectors change, so ask
// for the list anew and do not store it.
std::vector<const editor_finding *> listed_findings(const editor_state &e) {
    std::vector<const editor_finding *> listed;
    for (const editor_finding &f : e.analysis.reading)
        listed.push_back(&f);
    if (analysis_current(e))
        for (const editor_finding &f : e.analysis.shown.findings)
            listed.push_back(&f);
    return listed;
}

void draw_editor(const editor_window &w, BITMAP *buffer, BITMAP *map_area) {
    const editor_state &e = w.state;
    // The whole frame is painted afresh, back to front, so nothing of the last one needs to be
    // erased.
    clear_to_color(buffer, panel_colour());
    if (e.play.playing) {
        (e.play.readouts_hidden ? compose_scene : compose_frame)(
            w.play, map_area, {e.view.pointer_x, e.view.pointer_y});
    } else {
        // The tiles are the ground; the marks that follow are laid over them, and the pointer's
        // come last to stay visible.
        draw_maze_layer(e.doc.grid, w.tiles.bitmap, map_area);
        mark_unset(e, map_area);
        if (e.view.overlay_on)
            draw_overlay(e, map_area);
        draw_selection_marks(w, map_area);
        draw_pointer_marks(e, map_area);
    }
    draw_palette(e, w.tiles, buffer);
    // After the palette, because the walk in the built-in room is drawn over it; the other way
    // round the palette would hide it.
    if (!e.play.playing)
        draw_way(e, w.tiles.bitmap, buffer, map_area);
    const int legend_top = PALETTE_TOP + PALETTE_ROWS * PALETTE_CELL_H + 16;
    // The legend's height depends on how its words wrap, so what follows is placed from the height
    // it returns.
    const int keys_top = draw_legend(e, buffer, legend_top) + 6;
    draw_keys(buffer, keys_top);
    draw_picked_finding(w, buffer, keys_top + static_cast<int>(std::size(key_help)) * 11 + 8);
    draw_findings(e, buffer);
    draw_status(e, buffer);
    // Last, so that the box lies over everything else in the window.
    draw_question(e, buffer);
}
