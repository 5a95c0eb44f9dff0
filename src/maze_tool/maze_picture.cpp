// Drawing a maze as the game does, and the level maker's marks over it.
#include "maze_tool/maze_picture.h"

#include <allegro.h>

#include <map>
#include <string>
#include <utility>

#include "game.h"
#include "game_constants.h"
#include "maze_tool/landmarks.h"
#include "render/frame.h"
#include "world/borrowed_world.h"
#include "world/map.h"

namespace {

int legend_background() {
    return makecol(32, 32, 32);
}
int legend_text() {
    return makecol(230, 230, 230);
}
int outline() {
    return makecol(0, 0, 0);
}
int swatch_ground() { // under the cell marks in the legend
    return makecol(96, 96, 96);
}

// The marks, each drawn into a box of the picture, so the legend can show
// them the same way.

void hatch(BITMAP *canvas, int x, int y, int w, int h) {
    hatch_box(canvas, x, y, w, h, mark_colour(mark::unreachable));
}

void dots(BITMAP *canvas, int x, int y, int w, int h) {
    for (int dy = 4; dy < h - 2; dy += 8)
        for (int dx = 4 + (dy / 8 % 2) * 4; dx < w - 2; dx += 8)
            rectfill(canvas, x + dx - 1, y + dy - 1, x + dx + 1, y + dy + 1,
                     mark_colour(mark::after_walking));
}

void cross(BITMAP *canvas, int x, int y, int w, int h) {
    const int colour = mark_colour(mark::wall_entered);
    for (int i = 0; i < 3; i++) {
        line(canvas, x + 4 + i, y + 4, x + w - 5, y + h - 5 - i, colour);
        line(canvas, x + 4, y + 4 + i, x + w - 5 - i, y + h - 5, colour);
        line(canvas, x + w - 5 - i, y + 4, x + 4, y + h - 5 - i, colour);
        line(canvas, x + w - 5, y + 4 + i, x + 4 + i, y + h - 5, colour);
    }
}

void frame(BITMAP *canvas, int x, int y, int w, int h) {
    for (int i = 1; i <= 2; i++)
        rect(canvas, x + i, y + i, x + w - 1 - i, y + h - 1 - i, mark_colour(mark::finding));
}

void hero_mark(BITMAP *canvas, const box &b) {
    hero_start_mark(canvas, b.x, b.y, b.w, b.h);
}

void patrol_mark(BITMAP *canvas, const std::vector<box> &round) {
    for (std::size_t i = 1; i < round.size(); i++)
        thick_line(canvas, round[i - 1].centre_x(), round[i - 1].centre_y(), round[i].centre_x(),
                   round[i].centre_y(), mark_colour(mark::patrol));
}

// The marks over the map, the largest first so that none hides a smaller one.
void draw_marks(BITMAP *canvas, const maze_grid &grid, const maze_analysis &analysis) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const int x = column * TILE_SIZE, y = row * TILE_SIZE;
            if (analysis.out_of_reach(grid, column, row))
                hatch(canvas, x, y, TILE_SIZE, TILE_SIZE);
            else if (analysis.explored && analysis.judged == premises::both &&
                     analysis.after_walking[row][column] && grid[row][column] != WALL_TILE)
                dots(canvas, x, y, TILE_SIZE, TILE_SIZE);
            if (analysis.explored && analysis.wall_entered[row][column])
                cross(canvas, x, y, TILE_SIZE, TILE_SIZE);
            if (analysis.flagged[row][column])
                frame(canvas, x, y, TILE_SIZE, TILE_SIZE);
        }
    const landmarks places = find_landmarks();
    for (const std::vector<box> &round : places.patrols)
        patrol_mark(canvas, round);
    hero_mark(canvas, places.hero_start);
    // Diamonds on one spot get one mark and their number beside it.
    std::map<std::pair<int, int>, int> on_spot;
    for (const box &d : places.diamonds)
        on_spot[{d.centre_x(), d.centre_y()}]++;
    for (const auto &spot : on_spot) {
        const int cx = spot.first.first, cy = spot.first.second;
        diamond_mark(canvas, cx, cy, 8);
        if (spot.second > 1) {
            const std::string count = "x" + std::to_string(spot.second);
            textout_ex(canvas, font, count.c_str(), cx + 11, cy - 3, outline(), -1);
            textout_ex(canvas, font, count.c_str(), cx + 10, cy - 4, mark_colour(mark::diamond),
                       -1);
        }
    }
}

// The legend: each mark drawn small with its words, left to right, on as
// many rows as they need, and what check finds in the maze.
struct legend_entry {
    mark what;
    const char *words;
};
const legend_entry legend_entries[] = {
    {mark::hero_start, "the hero's start"},
    {mark::diamond, "diamond (xN: N on one spot)"},
    {mark::patrol, "the monster's patrol"},
    {mark::unreachable, "floor no play reaches"},
    {mark::after_walking, "floor reached only after a walk before the load"},
    {mark::wall_entered, "a wall the hero passes into"},
    {mark::finding, "a cell with a finding (see check)"},
};

constexpr int legend_margin = 8;
constexpr int legend_row = 24;
constexpr int swatch_w = 28, swatch_h = 18;

void draw_swatch(BITMAP *canvas, mark what, int x, int y) {
    switch (what) {
    case mark::hero_start:
        hero_mark(canvas, {x + (swatch_w - swatch_h) / 2, y, swatch_h, swatch_h});
        break;
    case mark::diamond:
        diamond_mark(canvas, x + swatch_w / 2, y + swatch_h / 2, 7);
        break;
    case mark::patrol:
        thick_line(canvas, x + 2, y + swatch_h / 2, x + swatch_w - 3, y + swatch_h / 2,
                   mark_colour(mark::patrol));
        break;
    case mark::unreachable:
        rectfill(canvas, x, y, x + swatch_w - 1, y + swatch_h - 1, swatch_ground());
        hatch(canvas, x, y, swatch_w, swatch_h);
        break;
    case mark::after_walking:
        rectfill(canvas, x, y, x + swatch_w - 1, y + swatch_h - 1, swatch_ground());
        dots(canvas, x, y, swatch_w, swatch_h);
        break;
    case mark::wall_entered:
        rectfill(canvas, x, y, x + swatch_w - 1, y + swatch_h - 1, swatch_ground());
        cross(canvas, x, y, swatch_w, swatch_h);
        break;
    case mark::finding:
        rectfill(canvas, x, y, x + swatch_w - 1, y + swatch_h - 1, swatch_ground());
        frame(canvas, x, y, swatch_w, swatch_h);
        break;
    }
}

// Lays the legend out from (0, top) across `width`; draws it when `canvas`
// is given. Returns its height.
int lay_out_legend(BITMAP *canvas, int top, int width, const std::string &summary) {
    int x = legend_margin, y = top + legend_margin;
    auto place = [&](int w) {
        if (x > legend_margin && x + w > width - legend_margin) {
            x = legend_margin;
            y += legend_row;
        }
        const int at = x;
        x += w + 2 * legend_margin;
        return at;
    };
    for (const legend_entry &e : legend_entries) {
        const int at = place(swatch_w + 6 + text_length(font, e.words));
        if (canvas != nullptr) {
            draw_swatch(canvas, e.what, at, y);
            textout_ex(canvas, font, e.words, at + swatch_w + 6, y + (swatch_h - 8) / 2,
                       legend_text(), -1);
        }
    }
    const int at = place(text_length(font, summary.c_str()));
    if (canvas != nullptr)
        textout_ex(canvas, font, summary.c_str(), at, y + (swatch_h - 8) / 2, legend_text(), -1);
    return y + swatch_h + legend_margin - top;
}

} // namespace

void hatch_box(BITMAP *canvas, int x, int y, int w, int h, int colour) {
    set_clip_rect(canvas, x, y, x + w - 1, y + h - 1);
    for (int k = -h; k < w; k += 8) {
        line(canvas, x + k, y + h - 1, x + k + h - 1, y, colour);
        line(canvas, x + k + 1, y + h - 1, x + k + h, y, colour);
    }
    set_clip_rect(canvas, 0, 0, canvas->w - 1, canvas->h - 1);
}

void thick_line(BITMAP *canvas, int x1, int y1, int x2, int y2, int colour) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            line(canvas, x1 + dx, y1 + dy, x2 + dx, y2 + dy, colour);
}

void hero_start_mark(BITMAP *canvas, int x, int y, int w, int h) {
    const int colour = mark_colour(mark::hero_start);
    rect(canvas, x, y, x + w - 1, y + h - 1, colour);
    rect(canvas, x + 1, y + 1, x + w - 2, y + h - 2, colour);
    circlefill(canvas, x + w / 2, y + h / 2, 5, outline());
    circlefill(canvas, x + w / 2, y + h / 2, 4, colour);
}

void diamond_mark(BITMAP *canvas, int cx, int cy, int r) {
    const int outer[] = {cx, cy - r - 1, cx + r + 1, cy, cx, cy + r + 1, cx - r - 1, cy};
    const int inner[] = {cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy};
    polygon(canvas, 4, outer, outline());
    polygon(canvas, 4, inner, mark_colour(mark::diamond));
}

void draw_maze_layer(const maze_grid &grid, BITMAP *tiles, BITMAP *canvas) {
    const map_lent lent(grid);
    game g;
    g.tileset = tiles;
    draw_map_layer(g, canvas);
}

int mark_colour(mark m) {
    switch (m) {
    case mark::hero_start:
        return makecol(0, 230, 255);
    case mark::diamond:
        return makecol(60, 255, 60);
    case mark::patrol:
        return makecol(255, 150, 0);
    case mark::unreachable:
        return makecol(255, 40, 40);
    case mark::after_walking:
        return makecol(170, 90, 255);
    case mark::wall_entered:
        return makecol(255, 0, 200);
    case mark::finding:
        return makecol(255, 235, 0);
    }
    return makecol(255, 255, 255);
}

BITMAP *draw_maze_picture(const maze_grid &grid, BITMAP *tiles) {
    BITMAP *picture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (picture != nullptr)
        draw_maze_layer(grid, tiles, picture);
    return picture;
}

BITMAP *draw_marked_maze_picture(const maze_grid &grid, BITMAP *tiles,
                                 const maze_analysis &analysis) {
    tally counted;
    int notes = 0;
    for (const finding &f : analysis.findings) {
        counted.count(f);
        notes += f.level == severity::note;
    }
    // Notes frame their cells too, so they are counted here as well.
    const std::string summary = "check: " + counted.summary() + ", " + std::to_string(notes) +
                                (notes == 1 ? " note" : " notes");
    const int legend = lay_out_legend(nullptr, SCREEN_HEIGHT, SCREEN_WIDTH, summary);
    BITMAP *picture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT + legend);
    BITMAP *map_part = picture != nullptr
                           ? create_sub_bitmap(picture, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
                           : nullptr;
    if (map_part == nullptr) {
        destroy_bitmap(picture);
        return nullptr;
    }
    draw_maze_layer(grid, tiles, map_part);
    draw_marks(map_part, grid, analysis);
    destroy_bitmap(map_part);
    rectfill(picture, 0, SCREEN_HEIGHT, picture->w - 1, picture->h - 1, legend_background());
    lay_out_legend(picture, SCREEN_HEIGHT, SCREEN_WIDTH, summary);
    return picture;
}
