// The level tool's search of where the hero can get, held against the game
// itself: a room behind a single wall is entered by the game's own logic
// step along the way the search gives, a double wall holds, and on small
// mazes the search reaches exactly what a plain breadth-first search over
// the hero's whole state (position, both targets, all four movement flags)
// reaches with the game's full logic step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "maze_fixtures.h"
#include "maze_tool/explore.h"
#include "world/world.h"

namespace {

using maze_test::picture;

// The hero starts in the tile at column 10, row 3 (from 0). Both rooms lie
// right of it, at row 2, out of the way of the hero's first walk, which
// heads left, toward where the game starts it aiming.
//
// A single wall: the start tile's open neighbours above and to the right
// meet at the wall tile (11, 2), which the hero cuts into diagonally, and
// from which it walks on right into the room (12..13, 2).
const picture single_wall = {{
    "####################",
    "####################",
    "##########.#..######",
    "##########..########",
}};
// The same with a second wall tile, (12, 2), before the room (13..14, 2).
const picture double_wall = {{
    "####################",
    "####################",
    "##########.##..#####",
    "##########..########",
}};

class Exploration : public ::testing::Test {
  protected:
    void SetUp() override { restore_initial_map(); }
    void TearDown() override { restore_initial_map(); }

    void load(const picture &p) { maze_test::grid_of(p, map); }
};

// Which floor tiles a flood fill over tiles (four neighbours, walls stop it)
// reaches from the hero's start tile.
void flood_fill(bool (&reached)[MAP_ROWS][MAP_COLUMNS]) {
    std::memset(reached, 0, sizeof reached);
    std::vector<std::pair<int, int>> todo{{10, 3}};
    reached[3][10] = true;
    while (!todo.empty()) {
        const auto [column, row] = todo.back();
        todo.pop_back();
        const int next[4][2] = {
            {column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
        for (const auto &n : next) {
            if (map_cell(n[0], n[1]) == WALL_TILE || reached[n[1]][n[0]])
                continue;
            reached[n[1]][n[0]] = true;
            todo.push_back({n[0], n[1]});
        }
    }
}

TEST_F(Exploration, RoomBehindASingleWallIsEnteredAlongTheWayFound) {
    load(single_wall);
    bool flooded[MAP_ROWS][MAP_COLUMNS];
    flood_fill(flooded);
    ASSERT_FALSE(flooded[2][13]) << "the room is not sealed by the walls of its tiles";

    const exploration e = explore_maze(13, 2);
    EXPECT_TRUE(e.entered[2][12]);
    EXPECT_TRUE(e.entered[2][13]);
    ASSERT_FALSE(e.path_into_the_tile.empty());

    // The game's own logic step, from the game's own start, given those
    // records one after the other, walks the hero through the wall into the
    // far tile of the room, at the last of them: the way is a shortest one.
    world_state world;
    start_world(world);
    bool through_the_wall = false;
    std::size_t steps = 0, inside_after = 0;
    for (const input_record &keys : e.path_into_the_tile) {
        EXPECT_FALSE(keys.reload);
        run_tick(world, keys);
        steps++;
        through_the_wall = through_the_wall || in_tile_window(hero.x, hero.y, 11, 2);
        if (inside_after == 0 && in_tile_window(hero.x, hero.y, 13, 2))
            inside_after = steps;
    }
    EXPECT_TRUE(through_the_wall);
    EXPECT_EQ(inside_after, e.path_into_the_tile.size())
        << "the hero ends at " << hero.x << ", " << hero.y;
}

// The whole state of the hero as the game keeps it, packed.
std::uint64_t pack(int x, int y, const hero_motion &m) {
    const auto field = [](int v) {
        EXPECT_TRUE(v >= -1024 && v < 31744) << v;
        return std::uint64_t(v + 1024) & 0x7FFF;
    };
    return field(x) | field(y) << 15 | field(m.doc_x) << 30 | field(m.doc_y) << 45 |
           std::uint64_t(m.move_up) << 60 | std::uint64_t(m.move_down) << 61 |
           std::uint64_t(m.move_left) << 62 | std::uint64_t(m.move_right) << 63;
}

struct full_search {
    std::size_t states = 0;            // whole hero states reached
    std::size_t states_told_apart = 0; // the same, an axis's flags dropped off its start target
    bool entered[MAP_ROWS][MAP_COLUMNS] = {};
    bool diamond_picked_up[SLOT_COUNT] = {};
};

// Every state the hero can get into from the game's start, under every
// combination of W, A, S and D, by the game's full logic step (run_tick),
// each state whole in a hash set; a tile is entered when its window holds
// the hero in some state, a diamond reached when the step picks it up.
full_search search_every_state() {
    world_state world;
    start_world(world);
    const hero_motion start = world.motion;
    struct state {
        int x, y;
        hero_motion motion;
    };
    std::vector<state> queue{{hero.x, hero.y, start}};
    std::unordered_set<std::uint64_t> seen{pack(hero.x, hero.y, start)};
    std::unordered_set<std::uint64_t> positions;
    for (std::size_t head = 0; head < queue.size(); head++) {
        const state s = queue[head];
        positions.insert(pack(s.x, s.y, hero_motion{}));
        for (int k = 0; k < 16; k++) {
            input_record keys;
            keys.up = k & 1;
            keys.left = k & 2;
            keys.down = k & 4;
            keys.right = k & 8;
            hero.x = static_cast<std::int16_t>(s.x);
            hero.y = static_cast<std::int16_t>(s.y);
            world.motion = s.motion;
            run_tick(world, keys);
            if (seen.insert(pack(hero.x, hero.y, world.motion)).second)
                queue.push_back({hero.x, hero.y, world.motion});
        }
    }

    full_search found;
    found.states = queue.size();
    std::unordered_set<std::uint64_t> told_apart;
    for (const state &s : queue) {
        hero_motion m = s.motion;
        if (m.doc_x != start.doc_x)
            m.move_left = m.move_right = true;
        if (m.doc_y != start.doc_y)
            m.move_up = m.move_down = true;
        told_apart.insert(pack(s.x, s.y, m));
        if (positions.erase(pack(s.x, s.y, hero_motion{})) == 0)
            continue; // this position is done
        for (int row = 0; row < MAP_ROWS; row++)
            for (int column = 0; column < MAP_COLUMNS; column++)
                found.entered[row][column] |= in_tile_window(s.x, s.y, column, row);
    }
    found.states_told_apart = told_apart.size();
    for (int i = 0; i < world.objects.diament_limit; i++)
        found.diamond_picked_up[i] = world.objects.diamonds[i]->carried;
    return found;
}

struct small_maze {
    const char *name;
    maze_grid grid;
};

// Walls at random in a small patch around the start, columns 9 to 12 and
// rows 2 to 4 (everything else a wall), from a fixed seed; the start tile
// always floor.
small_maze random_patch(const char *name, unsigned seed, int walls_in_8) {
    small_maze m{name, {}};
    for (auto &row : m.grid)
        for (auto &cell : row)
            cell = WALL_TILE;
    for (int row = 2; row <= 4; row++) {
        for (int column = 9; column <= 12; column++) {
            seed = seed * 1103515245u + 12345u;
            const bool wall = static_cast<int>((seed >> 16) % 8) < walls_in_8;
            m.grid[row][column] = wall ? WALL_TILE : static_cast<std::int16_t>((seed >> 8) % 16);
            if (m.grid[row][column] == WALL_TILE && !wall)
                m.grid[row][column] = 0;
        }
    }
    m.grid[3][10] = 15;
    return m;
}

void PrintTo(const small_maze &m, std::ostream *out) {
    *out << m.name;
}

small_maze from_picture(const char *name, const picture &p) {
    small_maze m{name, {}};
    maze_test::grid_of(p, m.grid);
    return m;
}

std::vector<small_maze> small_mazes() {
    return {
        from_picture("single_wall", single_wall),
        // Nothing but walls: the hero starts inside one.
        from_picture("all_walls", {{}}),
        // The start tile boxed in: only the first walk, through the walls.
        from_picture("boxed_in", {{
                                     "####################",
                                     "####################",
                                     "####################",
                                     "##########.#########",
                                 }}),
        // Up a corridor to the tile of the diamond that lies in the top row.
        from_picture("up_to_a_diamond", {{
                                            "####################",
                                            "##########.#########",
                                            "##########.#########",
                                            "##########..########",
                                        }}),
        from_picture("corners", {{
                                    "####################",
                                    "####################",
                                    "#########.#.########",
                                    "#########...########",
                                }}),
        random_patch("random_37", 37, 5),
        random_patch("random_4", 4, 4),
        random_patch("random_5", 5, 5),
    };
}

void expect_same_reach(const exploration &e, const full_search &every) {
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            EXPECT_EQ(e.entered[row][column], every.entered[row][column])
                << "row " << row << ", column " << column;
    for (int i = 0; i < SLOT_COUNT; i++)
        EXPECT_EQ(e.diamond_reached[i], every.diamond_picked_up[i]) << "diamond " << i;
    // The search tells states apart by everything but the flags of an axis
    // whose target is no longer the start target; it reaches exactly the
    // states that the whole search reaches, told apart that way. (A search
    // that tells states apart otherwise must change this, and argue anew
    // why it loses nothing.)
    EXPECT_EQ(e.states, static_cast<std::int64_t>(every.states_told_apart));
    EXPECT_LE(every.states_told_apart, every.states);
}

TEST_F(Exploration, DoubleWallHolds) {
    load(double_wall);
    const full_search every = search_every_state();
    EXPECT_FALSE(every.entered[2][13]);
    EXPECT_FALSE(every.entered[2][14]);
    EXPECT_TRUE(every.entered[2][11]) << "the hero no longer cuts into the first wall";
    expect_same_reach(explore_maze(), every);
}

class SearchAgainstEveryState : public Exploration,
                                public ::testing::WithParamInterface<small_maze> {};

TEST_P(SearchAgainstEveryState, ReachesTheSameTilesAndDiamonds) {
    std::memcpy(map, GetParam().grid, sizeof map);
    const full_search every = search_every_state();
    expect_same_reach(explore_maze(), every);
}

INSTANTIATE_TEST_SUITE_P(SmallMazes, SearchAgainstEveryState, ::testing::ValuesIn(small_mazes()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
