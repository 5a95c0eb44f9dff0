// Small mazes whose walls the hero steps into, for the tests of how the
// level tool judges them.
#pragma once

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

} // namespace leak_test
