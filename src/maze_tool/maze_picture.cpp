// The picture `render --overlay` draws: the maze with the level maker's marks
// over it and a legend under it.
#include "maze_tool/maze_picture.h"

#include <allegro.h>

#include <string>
#include <utility>
#include <vector>

#include "level_draw/maze_layer.h"
#include "level_draw/overlay_marks.h"

namespace {

int legend_background() {
    return makecol(32, 32, 32);
}
int legend_text() {
    return makecol(230, 230, 230);
}

// The marks over the map, the largest first so that none hides a smaller one.
void draw_marks(BITMAP *canvas, const maze_grid &grid, const maze_analysis &analysis,
                bool all_leaks) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const int x = column * TILE_SIZE, y = row * TILE_SIZE;
            if (analysis.out_of_reach(grid, column, row))
                cell_mark(canvas, mark::unreachable, x, y, TILE_SIZE, TILE_SIZE);
            else if (analysis.reached_only_after_walking(grid, column, row))
                cell_mark(canvas, mark::after_walking, x, y, TILE_SIZE, TILE_SIZE);
            if (analysis.leak_drawn(column, row, all_leaks))
                cell_mark(canvas, mark::wall_entered, x, y, TILE_SIZE, TILE_SIZE);
            if (analysis.flagged[row][column])
                cell_mark(canvas, mark::finding, x, y, TILE_SIZE, TILE_SIZE);
        }
    const landmarks places = find_landmarks();
    for (const std::vector<box> &round : places.patrols)
        for (std::size_t i = 1; i < round.size(); i++)
            thick_line(canvas, round[i - 1].centre_x(), round[i - 1].centre_y(),
                       round[i].centre_x(), round[i].centre_y(), mark_colour(mark::patrol));
    const box &start = places.hero_start;
    hero_start_mark(canvas, start.x, start.y, start.w, start.h);
    std::vector<std::pair<int, int>> diamonds;
    for (const box &d : places.diamonds)
        diamonds.push_back({d.centre_x(), d.centre_y()});
    diamond_marks(canvas, diamonds);
}

// The legend: each mark drawn small with its words, left to right, on as
// many rows as they need, and what check finds in the maze.
constexpr int legend_margin = 8;
constexpr int legend_row = 24;
constexpr int swatch_w = 28, swatch_h = 18;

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
    for (const mark m : every_mark) {
        const char *words = mark_words(m);
        const int at = place(swatch_w + 6 + text_length(font, words));
        if (canvas != nullptr) {
            draw_swatch(canvas, m, at, y, swatch_w, swatch_h);
            textout_ex(canvas, font, words, at + swatch_w + 6, y + (swatch_h - 8) / 2,
                       legend_text(), -1);
        }
    }
    const int at = place(text_length(font, summary.c_str()));
    if (canvas != nullptr)
        textout_ex(canvas, font, summary.c_str(), at, y + (swatch_h - 8) / 2, legend_text(), -1);
    return y + swatch_h + legend_margin - top;
}

} // namespace

BITMAP *draw_marked_maze_picture(const maze_grid &grid, BITMAP *tiles,
                                 const maze_analysis &analysis, bool all_leaks) {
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
    draw_marks(map_part, grid, analysis, all_leaks);
    destroy_bitmap(map_part);
    rectfill(picture, 0, SCREEN_HEIGHT, picture->w - 1, picture->h - 1, legend_background());
    lay_out_legend(picture, SCREEN_HEIGHT, SCREEN_WIDTH, summary);
    return picture;
}
