// Where the hero can get in a maze, found by running the game's own step for
// the hero (see hero_states.h) under every combination of W/A/S/D, step
// after step, over every state the hero can get into. Exact: no flood fill
// over tiles, which the diagonal walk into a wall tile would fool.
//
// Two ways a player can load a maze (hold L):
// - from the start: at the first step, with no key held, so the hero stands
//   where the game starts it, with the game's start targets;
// - anywhere: at any step of any walk in the built-in room the game starts
//   on, with any keys held in that step: from every state the hero can get
//   into in the built-in room (found once, as that room never changes).
//   The load is the last action of a step, so the step it ends still aims
//   in the built-in room.
#pragma once

#include <cstdint>

#include "world/maze_reader.h"
#include "world/objects.h"

enum class premise { start, anywhere };

struct exploration {
    // A tile is entered when its window holds the hero in some reachable
    // state: the readouts outline it, and diamonds in it are picked up.
    bool entered[MAP_ROWS][MAP_COLUMNS] = {};
    // Per diamond slot, below the limit create_objects sets: picked up in
    // some reachable state (before the load too, from anywhere).
    bool diamond_reached[SLOT_COUNT] = {};
    std::int64_t states = 0; // hero states reached with the maze loaded
};

struct start_walk; // first_walk.h

// Explores `grid` loaded the given way. Safe on any thread: it reads no
// global but the hero record and map of its own thread, which it borrows
// and gives back. Given `walk`, tells there the first walk from the start
// (from the start only).
exploration explore_grid(const maze_grid &grid, premise from, start_walk *walk = nullptr);

// Explores `grid` loaded both ways, as explore_grid does each, sooner: the
// states found from the start need no second step when loaded anywhere.
void explore_both(const maze_grid &grid, exploration &start, exploration &anywhere,
                  start_walk *walk = nullptr);

// The maze in this thread's `map`, loaded from the start.
exploration explore_maze();
