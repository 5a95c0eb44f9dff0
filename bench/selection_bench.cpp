// A frame of the editor's window while a paste is under way: the whole map
// copied, the block drawn at half strength over every tile, with the grid
// on. It is drawn at every move of the pointer, so it must stay well under
// the 10 ms of a frame at the game's pace; beside it, the same frame with
// nothing lifted.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench_data.h"
#include "editor/layout.h"
#include "editor/window.h"
#include "editor/window_draw.h"
#include "level_draw/tiles.h"
#include "world/map.h"

namespace {

void frame(benchmark::State &state, bool pasting) {
    auto w = std::make_unique<editor_window>();
    w->tiles = find_tile_set(data_path(MAZE_FILE).c_str(), nullptr);
    if (!load_tile_set(w->tiles)) {
        state.SkipWithError("cannot read the tile set");
        return;
    }
    editor_state &e = w->state;
    std::memcpy(e.doc.grid, initial_map, sizeof e.doc.grid);
    e.view.grid_on = true;
    e.view.pointer_x = e.view.pointer_y = TILE_SIZE / 2; // the block's top-left on tile 0 x 0
    e.selection.area = area_between(0, 0, MAP_COLUMNS - 1, MAP_ROWS - 1);
    e.selection.copied = copy_area(e.doc, e.selection.area);
    e.selection.pasting = pasting;
    w->buffer = create_bitmap(EDITOR_WIDTH, EDITOR_HEIGHT);
    BITMAP *map_area = create_sub_bitmap(w->buffer, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    for (auto _ : state)
        draw_editor(*w, w->buffer, map_area);
    destroy_bitmap(map_area);
    destroy_bitmap(w->buffer);
    release_tile_set(w->tiles);
}

void BM_editor_frame_pasting_whole_map(benchmark::State &state) {
    frame(state, true);
}
BENCHMARK(BM_editor_frame_pasting_whole_map)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_editor_frame_selected_whole_map(benchmark::State &state) {
    frame(state, false);
}
BENCHMARK(BM_editor_frame_selected_whole_map)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
