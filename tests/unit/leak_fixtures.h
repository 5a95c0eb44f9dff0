// Small mazes whose walls the hero steps into, for the tests of how the
// level tool judges them.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "maze_fixtures.h"

namespace leak_test {

using maze_test::picture;

// Two rooms and a corridor, as a new level maker draws them: the start
// (tile 10 x 3) in the right room, the wall left of it, so the first walk
// from the start crosses the wall between the rooms into the left one,
// which the corridor reaches too.
inline const picture two_rooms = {{
    "####################",
    "#....#####.........#",
    "#....#####.........#",
    "#....#####.........#",
    "#....#####.........#",
    "#...........########",
}};

// A corner the hero cuts from the start tile into the wall at tile 11 x 2,
// and through it into tile 12 x 2, which nothing else reaches.
inline const picture room_behind_a_corner = {{
    "####################",
    "#..........#########",
    "#..........#.#######",
    "#...........########",
}};

// The first walk crosses two walls into a room nothing else reaches.
inline const picture room_behind_the_first_walk = {{
    "####################",
    "#..........#########",
    "##########.#########",
    "###.....##.#########",
}};

// A corridor down from the start; at its foot the first walk crosses six
// walls into a room that nothing else reaches, six walls from any other
// floor: no change of three tiles joins them.
inline const picture room_beyond_the_bound = {{
    "####################",
    "##########.#########",
    "##########.#########",
    "##########.#########",
    "##########.#########",
    "##########.#########",
    "##########.#########",
    "##########.#########",
    "##########.#########",
    "#...######.#########",
    "#...######.#########",
    "#...################",
}};

// A corridor up from the start that turns right: the hero cuts into the
// wall inside the turn (tile 11 x 2), which leads nowhere new; A beside
// the corridor's walls starts the first walk.
inline const picture corridor_turn = {{
    "####################",
    "##########...#######",
    "##########.#########",
    "##########.#########",
    "##########.#########",
}};

// An L-shaped room: the wall at its inner corner (tile 11 x 2) leaks.
inline const picture l_shaped_room = {{
    "####################",
    "#..........#########",
    "#..........#########",
    "#...........########",
    "#...........########",
}};

struct maze {
    std::string name;
    maze_grid grid;
};

inline maze maze_of(const char *name, const picture &p) {
    maze m{name, {}};
    maze_test::grid_of(p, m.grid);
    return m;
}

// Random rooms: enough floor for corners, few enough states for a
// sanitized build. The start tile is floor.
inline maze random_maze(std::uint32_t seed) {
    std::mt19937 random(seed);
    maze m{"random_" + std::to_string(seed), {}};
    const int density = 55 + static_cast<int>(random() % 15);
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++) {
            const bool edge =
                row == 0 || row == MAP_ROWS - 1 || column == 0 || column == MAP_COLUMNS - 1;
            const bool wall = edge || static_cast<int>(random() % 100) < density;
            m.grid[row][column] = wall ? WALL_TILE : 15;
        }
    m.grid[3][10] = 15;
    return m;
}

// The fixtures with walls the hero steps into, and two random mazes.
inline std::vector<maze> fixture_mazes() {
    std::vector<maze> out = {maze_of("clean_room", maze_test::clean_room),
                             maze_of("corner_cut", maze_test::corner_cut),
                             maze_of("closed_room", maze_test::closed_room),
                             maze_of("two_rooms", two_rooms),
                             maze_of("room_behind_a_corner", room_behind_a_corner),
                             maze_of("room_behind_the_first_walk", room_behind_the_first_walk)};
    for (std::uint32_t seed = 1; seed <= 2; seed++)
        out.push_back(random_maze(seed));
    return out;
}

} // namespace leak_test
