// The cost of a frame, against a floor that makes only the library calls a
// frame needs: the clear, 300 tile copies, nine masked sprites, one turned
// sprite, twelve text lines and the copy of the whole picture.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "render/frame.h"
#include "render/game.h"
#include "world/game_constants.h"
#include "world/geometry.h"
#include "world/input.h"
#include "world/map.h"
#include "world/world.h"

namespace {

// Down and to the right of the hero, so the turned hero is drawn at a slant
// (the library's general rotation path).
constexpr pointer_position pointer{600, 400};

// The game at its start, with the real images, the canvas that stands in for
// the back buffer and a second bitmap that stands in for the screen.
struct frame_fixture {
    game g;
    BITMAP *screen_copy = nullptr;

    bool ready() const {
        return g.buffer && g.hero_sprite && g.diament_sprite && g.tileset && screen_copy;
    }
    ~frame_fixture() {
        destroy_bitmap(g.buffer);
        destroy_bitmap(g.hero_sprite);
        destroy_bitmap(g.diament_sprite);
        destroy_bitmap(g.tileset);
        destroy_bitmap(screen_copy);
    }
};

BITMAP *load_image(const char *file_name) {
    return load_bmp(data_path(file_name).c_str(), default_palette);
}

// The game as it starts. The other benchmarks move the hero and change the
// map, so every run starts here.
void reset_game(frame_fixture &f) {
    restore_initial_map();
    start_world(f.g.world);
    input_record input;
    input.pointer = pointer;
    run_tick(f.g.world, input); // the readouts show a real angle
}

void set_up(frame_fixture &f) {
    f.g.buffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    f.screen_copy = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    f.g.hero_sprite = load_image(HERO_IMAGE_FILE);
    f.g.diament_sprite = load_image(DIAMOND_IMAGE_FILE);
    f.g.tileset = load_image(TILESET_IMAGE_FILE);
    reset_game(f);
}

// Everything a frame would draw, worked out once from the same game state:
// where each tile and sprite comes from and goes, the angle, the values the
// text lines print.
struct frame_calls {
    int tile_source_x[MAP_ROWS][MAP_COLUMNS];
    int tile_source_y[MAP_ROWS][MAP_COLUMNS];
    int sprite_x[9];
    int sprite_y[9];
    bool sprite_is_diament[9];
    fixed angle;
    int background, text, hero_x, hero_y, doc_x, doc_y;
    double direction, hero_speed;
    int monster_count, monster_limit, diament_count, diament_limit;
    int tile_column, tile_row, tile_code;
};

frame_calls plan_frame(const game &g) {
    frame_calls c{};
    for (int r = 0; r < MAP_ROWS; r++) {
        for (int col = 0; col < MAP_COLUMNS; col++) {
            c.tile_source_x[r][col] = (map[r][col] % TILESET_COLUMNS) * TILE_SIZE;
            c.tile_source_y[r][col] = (map[r][col] / TILESET_COLUMNS) * TILE_SIZE;
        }
    }
    const object_tables &o = g.world.objects;
    c.sprite_x[0] = hero.x;
    c.sprite_y[0] = hero.y;
    c.sprite_is_diament[0] = false;
    for (int i = 0; i < 4; i++) {
        c.sprite_x[1 + 2 * i] = o.monsters[i]->x;
        c.sprite_y[1 + 2 * i] = o.monsters[i]->y;
        c.sprite_is_diament[1 + 2 * i] = false;
        c.sprite_x[2 + 2 * i] = o.diamonds[i]->x;
        c.sprite_y[2 + 2 * i] = o.diamonds[i]->y;
        c.sprite_is_diament[2 + 2 * i] = true;
    }
    c.angle = itofix(static_cast<int>(
        point_direction(hero.x, hero.y, pointer.x, pointer.y, HERO_CENTRE_OFFSET) * 0.71));
    c.background = makecol(150, 150, 150);
    c.text = makecol(200, 200, 200);
    c.hero_x = hero.x;
    c.hero_y = hero.y;
    c.doc_x = g.world.motion.doc_x;
    c.doc_y = g.world.motion.doc_y;
    c.direction = g.world.direction;
    c.hero_speed = g.world.hero_speed / 4.0;
    c.monster_count = o.monster_count;
    c.monster_limit = o.monster_limit;
    c.diament_count = o.diament_count;
    c.diament_limit = o.diament_limit;
    // The hero's one tile at the start position.
    c.tile_column = (hero.x + TILE_WINDOW_REACH) / TILE_SIZE;
    c.tile_row = (hero.y + TILE_WINDOW_REACH) / TILE_SIZE;
    c.tile_code = map[c.tile_row][c.tile_column];
    return c;
}

void draw_floor(const frame_fixture &f, const frame_calls &c, BITMAP *canvas) {
    BITMAP *const hero_sprite = f.g.hero_sprite;
    BITMAP *const diament_sprite = f.g.diament_sprite;
    clear_to_color(canvas, c.background);
    for (int col = 0; col < MAP_COLUMNS; col++)
        for (int r = 0; r < MAP_ROWS; r++)
            blit(f.g.tileset, canvas, c.tile_source_x[r][col], c.tile_source_y[r][col],
                 col * TILE_SIZE, r * TILE_SIZE, TILE_SIZE, TILE_SIZE);
    for (int i = 0; i < 9; i++) {
        BITMAP *sprite = c.sprite_is_diament[i] ? diament_sprite : hero_sprite;
        masked_blit(sprite, canvas, 0, 0, c.sprite_x[i], c.sprite_y[i], sprite->w, sprite->h);
    }
    rotate_sprite(canvas, hero_sprite, c.hero_x, c.hero_y, c.angle);
    // The same twelve lines, formats and values as the game's readouts.
    const int left = READOUT_LEFT_X, right = READOUT_RIGHT_X;
    textprintf_ex(canvas, font, left, readout_line_y(0), c.text, -1, "hero x = %d", c.hero_x);
    textprintf_ex(canvas, font, left, readout_line_y(1), c.text, -1, "hero y = %d", c.hero_y);
    textprintf_ex(canvas, font, left, readout_line_y(2), c.text, -1, "Direction = %f", c.direction);
    textprintf_ex(canvas, font, left, readout_line_y(3), c.text, -1, "Mouse dir = %f", c.direction);
    textprintf_ex(canvas, font, left, readout_line_y(4), c.text, -1, "Speed = %f", c.hero_speed);
    textprintf_ex(canvas, font, left, readout_line_y(5), c.text, -1, "doc pos x = %d", c.doc_x);
    textprintf_ex(canvas, font, left, readout_line_y(6), c.text, -1, "doc pos y = %d", c.doc_y);
    textprintf_ex(canvas, font, left, readout_line_y(8), c.text, -1, "monster number = %d / %d",
                  c.monster_count, c.monster_limit);
    textprintf_ex(canvas, font, left, readout_line_y(9), c.text, -1, "diament number = %d / %d",
                  c.diament_count, c.diament_limit);
    textprintf_ex(canvas, font, right, readout_line_y(0), c.text, -1, "kafel = %d x %d",
                  c.tile_column, c.tile_row);
    textprintf_ex(canvas, font, right, readout_line_y(1), c.text, -1, "kafel = %d x %d",
                  c.tile_column * TILE_SIZE, c.tile_row * TILE_SIZE);
    textprintf_ex(canvas, font, right, readout_line_y(2), c.text, -1, "kafel = %d", c.tile_code);
    blit(canvas, f.screen_copy, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

// The floor must draw the game's own picture, all but the outline of the
// hero's tile, or the ratio would compare two different pictures.
bool floor_draws_the_frame(const frame_fixture &f, const frame_calls &c) {
    BITMAP *game_picture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    BITMAP *floor_picture = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    bool same = game_picture && floor_picture;
    if (same) {
        compose_frame(f.g, game_picture, pointer);
        draw_floor(f, c, floor_picture);
        const int left = c.tile_column * TILE_SIZE, top = c.tile_row * TILE_SIZE;
        const int right = left + TILE_SIZE, bottom = top + TILE_SIZE;
        for (int y = 0; y < SCREEN_HEIGHT && same; y++) {
            for (int x = 0; x < SCREEN_WIDTH && same; x++) {
                const bool on_outline = ((x == left || x == right) && y >= top && y <= bottom) ||
                                        ((y == top || y == bottom) && x >= left && x <= right);
                same = on_outline || getpixel(game_picture, x, y) == getpixel(floor_picture, x, y);
            }
        }
    }
    destroy_bitmap(game_picture);
    destroy_bitmap(floor_picture);
    return same;
}

// Both benchmarks draw with the same bitmaps, made once: where a fresh
// 800x600 bitmap lands in memory, and the page faults of its first use, move
// a frame's time by several per cent, more than the game adds to the floor.
struct shared_frame {
    frame_fixture f;
    frame_calls calls;
    const char *error = nullptr;
};

shared_frame &frame_setting() {
    static shared_frame s;
    static bool made = false;
    if (!made) {
        made = true;
        set_up(s.f);
        if (!s.f.ready()) {
            s.error = "cannot load the images or make the bitmaps";
        } else {
            s.calls = plan_frame(s.f.g);
            if (!floor_draws_the_frame(s.f, s.calls))
                s.error = "the floor no longer draws the game's picture";
        }
    }
    return s;
}

void draw_game_frame(frame_fixture &f) {
    compose_frame(f.g, f.g.buffer, pointer);
    blit(f.g.buffer, f.screen_copy, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

void BM_draw_frame(benchmark::State &state) {
    shared_frame &s = frame_setting();
    if (s.error != nullptr) {
        state.SkipWithError(s.error);
        return;
    }
    reset_game(s.f);
    draw_game_frame(s.f); // untimed: bitmaps and images into the caches
    for (auto _ : state) {
        draw_game_frame(s.f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_draw_frame);

void BM_frame_floor(benchmark::State &state) {
    shared_frame &s = frame_setting();
    if (s.error != nullptr) {
        state.SkipWithError(s.error);
        return;
    }
    draw_floor(s.f, s.calls, s.f.g.buffer); // untimed, as for the frame
    for (auto _ : state) {
        draw_floor(s.f, s.calls, s.f.g.buffer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_frame_floor);

} // namespace
