// The level tool's search of where the hero can get, held against the game
// itself: its step, state by state, against the game's step for the hero;
// its reach, maze by maze, against a plain breadth-first search over the
// hero's whole state (position, both targets, all four movement flags, no
// state told apart from another by less) with the game's own step and
// pickup, on random mazes over the whole grid, loaded both ways.
//
// LABIRYNT_ORACLE_SEED and LABIRYNT_ORACLE_MAZES change the random mazes
// (a fixed seed and a few by default; a long run is in docs/performance.md).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "level/explore.h"
#include "level/hero_states.h"
#include "maze_fixtures.h"
#include "world/borrowed_world.h"
#include "world/world.h"

namespace {

using maze_test::picture;

// ---- random mazes over the whole grid ----

enum class shape { walls_anywhere, open_border, pillars, diagonal_stripes };

const char *shape_name(shape s) {
    switch (s) {
    case shape::walls_anywhere:
        return "walls_anywhere";
    case shape::open_border:
        return "open_border";
    case shape::pillars:
        return "pillars";
    case shape::diagonal_stripes:
        return "diagonal_stripes";
    }
    return "?";
}

struct random_maze {
    std::string name;
    maze_grid grid;
};

// Walls everywhere but where the shape opens the grid, floor codes of all
// kinds (negative ones too).
random_maze make_maze(shape kind, std::uint32_t seed) {
    std::mt19937 random(seed);
    const auto chance = [&](int in_100) { return static_cast<int>(random() % 100) < in_100; };
    random_maze m{std::string(shape_name(kind)) + "_" + std::to_string(seed), {}};
    const int density = 65 + static_cast<int>(random() % 25);
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const bool edge =
                row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1;
            // Each shape over random walls, enough of them that the whole
            // search of every state stays quick.
            bool wall = chance(density);
            switch (kind) {
            case shape::walls_anywhere:
                break;
            case shape::open_border:
                wall = edge ? chance(20) : wall;
                break;
            case shape::pillars:
                wall = wall || (row % 2 == 0 && column % 2 == 0);
                break;
            case shape::diagonal_stripes:
                wall = (wall && !edge) || (row + column) % 4 == 0;
                break;
            }
            m.grid[row][column] =
                wall ? WALL_TILE : static_cast<std::int16_t>(static_cast<int>(random() % 40) - 8);
            if (!wall && m.grid[row][column] == WALL_TILE)
                m.grid[row][column] = 0;
        }
    return m;
}

std::uint32_t env_number(const char *name, std::uint32_t fallback) {
    const char *text = std::getenv(name);
    return text != nullptr && *text != '\0'
               ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
               : fallback;
}

// ---- the step, state by state ----

class HeroStep : public ::testing::Test {
  protected:
    void SetUp() override { restore_initial_map(); }
    void TearDown() override { restore_initial_map(); }
};

// A random state the search provides for: a position and, on each axis, a
// choice that goes with it.
std::uint32_t random_state(const hero_space &space, std::mt19937 &random) {
    for (;;) {
        const int x = space.across.low + static_cast<int>(random() % space.across.width);
        const int y = space.down.low + static_cast<int>(random() % space.down.width);
        const int cx = static_cast<int>(random() % 8), cy = static_cast<int>(random() % 8);
        if ((space.across.choices[x - space.across.low] & (1 << cx)) &&
            (space.down.choices[y - space.down.low] & (1 << cy)))
            return static_cast<std::uint32_t>(space.word_of(x, y) * 64 + cy * 8 + cx);
    }
}

TEST_F(HeroStep, IsTheGamesStepForEveryKeyCombination) {
    const hero_space &space = the_hero_space();
    std::mt19937 random(env_number("LABIRYNT_ORACLE_SEED", 16));
    const shape kinds[] = {shape::walls_anywhere, shape::open_border, shape::pillars,
                           shape::diagonal_stripes};
    int compared = 0;
    for (std::uint32_t m = 0; m < 12; m++) {
        const random_maze maze = make_maze(kinds[m % 4], 1000 + m);
        const prepared_grid prepared = prepare_grid(space, maze.grid);
        const hero_kept kept;
        const map_lent lent(maze.grid);
        for (int i = 0; i < 2000; i++) {
            const std::uint32_t state = random_state(space, random);
            std::uint32_t to[16];
            step_every_way(space, prepared, state, to);
            for (int k = 0; k < 16; k++) {
                int x, y;
                hero_motion motion;
                space.motion_of(state, x, y, motion);
                hero.x = static_cast<std::int16_t>(x);
                hero.y = static_cast<std::int16_t>(y);
                step_hero(motion, keys_of_combination(k));
                ASSERT_EQ(to[k], space.state_of(hero.x, hero.y, motion))
                    << maze.name << ": from (" << x << ", " << y << ") choices " << state % 8
                    << ", " << state / 8 % 8 << " with keys " << k;
                compared++;
            }
        }
    }
    EXPECT_EQ(compared, 12 * 2000 * 16);
}

// ---- the oracle: every whole state, by the game's own step ----

std::uint64_t pack(int x, int y, const hero_motion &m) {
    const auto field = [](int v) { return std::uint64_t(v + 1024) & 0x7FFF; };
    return field(x) | field(y) << 15 | field(m.doc_x) << 30 | field(m.doc_y) << 45 |
           std::uint64_t(m.move_up) << 60 | std::uint64_t(m.move_down) << 61 |
           std::uint64_t(m.move_left) << 62 | std::uint64_t(m.move_right) << 63;
}

struct whole_state {
    std::int16_t x, y;
    hero_motion motion;
};

struct every_state {
    std::vector<whole_state> states;
    std::unordered_set<std::uint64_t> seen;
    bool entered[MAP_ROWS][MAP_COLUMNS] = {};
    bool picked_up[SLOT_COUNT] = {};

    void add(const whole_state &s) {
        if (seen.insert(pack(s.x, s.y, s.motion)).second)
            states.push_back(s);
    }
};

// Steps every state from `head` on in the maze in `map`, with every key
// combination, by the game's step for the hero, until nothing new comes.
void closure(every_state &every, std::size_t head = 0) {
    for (; head < every.states.size(); head++) {
        const whole_state s = every.states[head];
        for (int k = 0; k < 16; k++) {
            input_record keys;
            keys.up = k & 1;
            keys.left = k & 2;
            keys.down = k & 4;
            keys.right = k & 8;
            hero.x = s.x;
            hero.y = s.y;
            hero_motion m = s.motion;
            step_hero(m, keys);
            every.add({hero.x, hero.y, m});
        }
    }
}

// What the states reached pick up and enter: the game's own scan, which
// picks up the diamonds of every tile whose window holds the hero.
void tally(every_state &every) {
    world_state w;
    start_world(w);
    std::unordered_set<std::uint64_t> places;
    for (const whole_state &s : every.states) {
        if (!places.insert(pack(s.x, s.y, hero_motion{})).second)
            continue;
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                every.entered[row][column] |= in_tile_window(s.x, s.y, column, row);
        hero.x = s.x;
        hero.y = s.y;
        hero_motion idle;
        scan_hero_tiles(idle, w.objects, input_record{});
    }
    for (int i = 0; i < w.objects.diament_limit; i++)
        every.picked_up[i] = w.objects.diamonds[i]->carried;
}

every_state from_the_start(const maze_grid &grid) {
    const hero_kept kept;
    world_state w;
    start_world(w);
    every_state every;
    every.add({hero.x, hero.y, w.motion});
    const map_lent lent(grid);
    closure(every);
    tally(every);
    return every;
}

// Every state of the built-in room, once.
const every_state &built_in_room() {
    static const every_state room = [] {
        const hero_kept kept;
        world_state w;
        start_world(w);
        every_state every;
        every.add({hero.x, hero.y, w.motion});
        const map_lent lent(initial_map);
        closure(every);
        return every;
    }();
    return room;
}

every_state from_anywhere(const maze_grid &grid) {
    const hero_kept kept;
    every_state every = built_in_room();
    const map_lent lent(grid);
    closure(every);
    tally(every);
    return every;
}

void expect_same(const exploration &e, const every_state &every, const std::string &what) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            EXPECT_EQ(e.entered[row][column], every.entered[row][column])
                << what << ": tile " << column << " x " << row
                << (initial_map[row][column] == WALL_TILE ? "" : "");
    for (int i = 0; i < SLOT_COUNT; i++)
        EXPECT_EQ(e.diamond_reached[i], every.picked_up[i]) << what << ": diamond " << i;
}

class AgainstEveryState : public HeroStep {};

TEST_F(AgainstEveryState, RandomMazesLoadedFromTheStart) {
    const std::uint32_t seed = env_number("LABIRYNT_ORACLE_SEED", 16);
    const std::uint32_t mazes = env_number("LABIRYNT_ORACLE_MAZES", 12);
    const std::uint32_t largest = env_number("LABIRYNT_ORACLE_STATES", 40000);
    const shape kinds[] = {shape::walls_anywhere, shape::open_border, shape::pillars,
                           shape::diagonal_stripes};
    std::uint32_t compared = 0;
    for (std::uint32_t i = 0; compared < mazes && i < 100 * mazes; i++) {
        const random_maze maze = make_maze(kinds[i % 4], seed * 7919 + i);
        // Mazes whose states the whole search takes too long over are left
        // out (LABIRYNT_ORACLE_STATES raises the bound).
        const exploration found = explore_grid(maze.grid, premise::start);
        if (found.states > largest)
            continue;
        expect_same(found, from_the_start(maze.grid), maze.name + " from the start");
        std::printf("%s: %lld states\n", maze.name.c_str(), static_cast<long long>(found.states));
        compared++;
    }
    EXPECT_EQ(compared, mazes);
}

// Every state of the built-in room, by the whole search: millions, more than
// a quick run affords in a sanitized build. Run with LABIRYNT_ORACLE_ANYWHERE
// set to the number of mazes (docs/performance.md has a long run).
TEST_F(AgainstEveryState, RandomMazesLoadedAnywhere) {
    const std::uint32_t seed = env_number("LABIRYNT_ORACLE_SEED", 16);
    const std::uint32_t mazes = env_number("LABIRYNT_ORACLE_ANYWHERE", 0);
    if (mazes == 0)
        GTEST_SKIP() << "set LABIRYNT_ORACLE_ANYWHERE to the number of mazes";
    const shape kinds[] = {shape::open_border, shape::walls_anywhere, shape::diagonal_stripes,
                           shape::pillars};
    for (std::uint32_t i = 0; i < mazes; i++) {
        const random_maze maze = make_maze(kinds[i % 4], seed * 104729 + i);
        const every_state every = from_anywhere(maze.grid);
        expect_same(explore_grid(maze.grid, premise::anywhere), every, maze.name + " anywhere");
        exploration start, anywhere;
        explore_both(maze.grid, start, anywhere);
        expect_same(anywhere, every, maze.name + " anywhere, after the start");
    }
}

// ---- the same states, one at a time ----

// Every state of the search's own numbering reached from `from`, stepped one
// state at a time by step_every_way: what the search must count.
std::int64_t states_one_by_one(const maze_grid &grid, std::vector<std::uint32_t> from) {
    const hero_space &space = the_hero_space();
    const prepared_grid prepared = prepare_grid(space, grid);
    std::vector<bool> seen(space.words * 64);
    std::vector<std::uint32_t> queue;
    for (std::uint32_t s : from)
        if (!seen[s]) {
            seen[s] = true;
            queue.push_back(s);
        }
    for (std::size_t head = 0; head < queue.size(); head++) {
        std::uint32_t to[16];
        step_every_way(space, prepared, queue[head], to);
        for (std::uint32_t s : to)
            if (!seen[s]) {
                seen[s] = true;
                queue.push_back(s);
            }
    }
    return static_cast<std::int64_t>(queue.size());
}

// The search keeps its states in two forms (a word per position, rows of
// positions per pair of target tiles) and steps them many at a time: it
// counts exactly the states that stepping each alone reaches.
TEST_F(HeroStep, CountsTheStatesEachStepAloneReaches) {
    const std::uint32_t seed = env_number("LABIRYNT_ORACLE_SEED", 16);
    const shape kinds[] = {shape::open_border, shape::walls_anywhere, shape::diagonal_stripes,
                           shape::pillars};
    const std::uint32_t start = the_hero_space().start_state;
    for (std::uint32_t i = 0; i < 8; i++) {
        const random_maze maze = make_maze(kinds[i % 4], seed * 131 + i);
        EXPECT_EQ(explore_grid(maze.grid, premise::start).states,
                  states_one_by_one(maze.grid, {start}))
            << maze.name;
    }
    // The open room: the most states a maze gives, every kind of step.
    EXPECT_EQ(explore_grid(initial_map, premise::start).states,
              states_one_by_one(initial_map, {start}));
}

// The check explores both ways at once, the second search starting from
// what the first found: the same states, tiles and diamonds as each alone.
TEST_F(HeroStep, BothWaysAtOnceFindWhatEachFindsAlone) {
    const std::uint32_t seed = env_number("LABIRYNT_ORACLE_SEED", 16);
    const shape kinds[] = {shape::open_border, shape::walls_anywhere, shape::diagonal_stripes,
                           shape::pillars};
    std::vector<random_maze> mazes;
    for (std::uint32_t i = 0; i < 8; i++)
        mazes.push_back(make_maze(kinds[i % 4], seed * 31 + i));
    mazes.push_back({"open_room", {}});
    std::memcpy(mazes.back().grid, initial_map, sizeof(maze_grid));
    for (const random_maze &maze : mazes) {
        exploration start, anywhere;
        explore_both(maze.grid, start, anywhere);
        const exploration alone[] = {explore_grid(maze.grid, premise::start),
                                     explore_grid(maze.grid, premise::anywhere)};
        const exploration *both[] = {&start, &anywhere};
        for (int way = 0; way < 2; way++) {
            const std::string what = maze.name + (way == 0 ? " from the start" : " anywhere");
            EXPECT_EQ(both[way]->states, alone[way].states) << what;
            EXPECT_EQ(
                0, std::memcmp(both[way]->entered, alone[way].entered, sizeof alone[way].entered))
                << what;
            EXPECT_EQ(0, std::memcmp(both[way]->diamond_reached, alone[way].diamond_reached,
                                     sizeof alone[way].diamond_reached))
                << what;
        }
    }
}

} // namespace
