// Drawing a way: the path tile by tile, the built-in room's walk apart.
#include "level_draw/way_drawing.h"

#include <allegro.h>

#include <algorithm>

#include "level_draw/maze_layer.h"
#include "level_draw/overlay_marks.h"
#include "world/borrowed_world.h"
#include "world/game_constants.h"
#include "world/map.h"
#include "world/world.h"

namespace {

// Turns a hero's recorded way into lines on an Allegro bitmap. paths_of builds the centre points
// and cuts them at the step that loads the maze. draw_hero_path draws a path at full size,
// clipping each step through segment_in_tile, while draw_room_walk draws one scaled down on a
// panel of its own. Both lay the whole dark pass before the light one, since a later dark stroke
// would cover light pixels already drawn.
int floor_div(int a, int b) {
    // Rounds down for a negative a too, where plain division rounds towards zero: with b = 10, a =
    // -1 gives -((1 + 9) / 10) = -1, so a point just left of 0 does not fall in tile 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The segment from a to b drawn only inside the tile holding `inside`.
void segment_in_tile(BITMAP *canvas, std::pair<int, int> a, std::pair<int, int> b,
                     std::pair<int, int> inside, int colour, bool thick) {
    int cl, ct, cr, cb;
    get_clip_rect(canvas, &cl, &ct, &cr, &cb);
    const int x = floor_div(inside.first, TILE_SIZE) * TILE_SIZE;
    const int y = floor_div(inside.second, TILE_SIZE) * TILE_SIZE;
    // Intersected with the caller's clip, which stays in force; the edges given here are
    // inclusive, hence the - 1.
    set_clip_rect(canvas, std::max(cl, x), std::max(ct, y), std::min(cr, x + TILE_SIZE - 1),
                  std::min(cb, y + TILE_SIZE - 1));
    // The bitmap's own cr and cb lie one past the last pixel, so this holds only when at least one
    // pixel is left to draw on.
    if (canvas->cl <= canvas->cr - 1 && canvas->ct <= canvas->cb - 1) {
        if (thick)
            thick_line(canvas, a.first, a.second, b.first, b.second, colour);
        else
            line(canvas, a.first, a.second, b.first, b.second, colour);
    }
    set_clip_rect(canvas, cl, ct, cr, cb);
}

} // namespace

way_paths paths_of(const hero_way &way) {
    way_paths out;
    if (!way.found)
        return out;
    const int half = HERO_CENTRE_OFFSET;
    path_points all;
    {
        // The path starts where the game puts the hero.
        const hero_kept kept;
        world_state start;
        start_world(start);
        all.push_back({hero.x + half, hero.y + half});
    }
    for (const hero_place &p : way.places)
        all.push_back({p.x + half, p.y + half});
    // Point i + 1 is where the hero stands after record i; the step that
    // holds L moves it in the built-in room and loads the maze last.
    const std::size_t load = way.load_step + 1;
    bool moved = false;
    // Each point is compared with the start, not just the last one, so a walk that comes back to
    // where it began still counts as moving.
    for (std::size_t i = 1; i <= load && i < all.size(); i++)
        moved = moved || all[i] != all[0];
    // With load_step 2 and five places, `all` has six points and load is 3: the room gets points 0
    // to 3 and the maze points 3 to 5, the point of the load being in both.
    if (moved)
        out.in_room.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(load + 1));
    out.in_maze.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(load, all.size() - 1)),
                       all.end());
    return out;
}

int way_line_colour() {
    return makecol(255, 255, 255);
}

int way_edge_colour() {
    return makecol(0, 0, 0);
}

// Each step is drawn once clipped to the tile of either end, so a step over a tile border comes
// out whole, but a third tile it cuts across stays clear. A path of fewer than two points draws
// nothing.
void draw_hero_path(BITMAP *canvas, const path_points &path) {
    // The dark edge goes down whole first: the steps are a pixel apart.
    for (const bool edge : {true, false})
        for (std::size_t i = 1; i < path.size(); i++)
            for (const auto &inside : {path[i - 1], path[i]})
                segment_in_tile(canvas, path[i - 1], path[i], inside,
                                edge ? way_edge_colour() : way_line_colour(), edge);
}

void draw_room_walk(BITMAP *canvas, BITMAP *tiles, int x, int y, const path_points &walk) {
    // Must agree with the panel's size: 200 by 150 pixels at a quarter stand for 800 by 600 game
    // pixels, so the point (400, 300) lands at (x + 100, top + 75).
    constexpr int shrink = 4;
    rectfill(canvas, x, y, x + ROOM_WALK_WIDTH - 1, y + 11, makecol(0, 0, 0));
    textout_ex(canvas, font, "before L: built-in room", x + 2, y + 2, makecol(200, 200, 200), -1);
    const int top = y + 12;
    BITMAP *room = draw_maze_picture(initial_map, tiles);
    if (room != nullptr) {
        stretch_blit(room, canvas, 0, 0, room->w, room->h, x, top, ROOM_WALK_WIDTH,
                     ROOM_WALK_HEIGHT - 12);
        destroy_bitmap(room);
    }
    rect(canvas, x, top, x + ROOM_WALK_WIDTH - 1, y + ROOM_WALK_HEIGHT - 1, way_edge_colour());
    const auto at = [&](std::pair<int, int> p) {
        return std::pair<int, int>{x + p.first / shrink, top + p.second / shrink};
    };
    for (std::size_t i = 1; i < walk.size(); i++) {
        const auto a = at(walk[i - 1]), b = at(walk[i]);
        thick_line(canvas, a.first, a.second, b.first, b.second, way_edge_colour());
    }
    for (std::size_t i = 1; i < walk.size(); i++) {
        const auto a = at(walk[i - 1]), b = at(walk[i]);
        line(canvas, a.first, a.second, b.first, b.second, way_line_colour());
    }
    // The walk is empty when the hero does not move before the load, and back() needs a point.
    if (!walk.empty()) {
        const auto end = at(walk.back());
        circle(canvas, end.first, end.second, 4, way_edge_colour());
        circle(canvas, end.first, end.second, 3, way_line_colour());
    }
}
