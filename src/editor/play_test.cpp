// The play-test: the world borrows this thread's hero and map for its run.
#include "editor/play_test.h"

#include <memory>

#include "editor/input_events.h"
#include "platform/read_input.h"
#include "world/borrowed_world.h"
#include "world/world.h"

namespace {

// What the play borrowed, given back when it ends.
std::unique_ptr<hero_kept> kept_hero;
std::unique_ptr<map_lent> lent_map;

} // namespace

void start_play_test(editor_window &w) {
    kept_hero = std::make_unique<hero_kept>();
    lent_map = std::make_unique<map_lent>(w.state.doc.grid);
    start_world(w.play.world); // as the game starts, with the maze loaded before its first step
    // L loads the grid being tried, as the game loads the file once it is saved.
    w.play.world.source.grid = &w.state.doc.grid;
    w.state.play.playing = true;
    start_step_counter();
}

void run_play_steps(editor_window &w) {
    while (steps_owed.load() > 0) {
        run_tick(w.play.world, read_input());
        steps_owed.fetch_sub(1);
    }
}

void stop_play_test(editor_window &w) {
    stop_step_counter();
    lent_map.reset();
    kept_hero.reset();
    w.state.play.playing = false;
}
