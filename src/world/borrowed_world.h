// The game keeps its hero record and its map in globals, and its own code
// reads them there. The globals are per thread (see map.h), so a thread that
// runs the world has a world of its own; code that runs the game's rules on a
// maze of its own (the level tool's search, the editor's play-test) borrows
// them on its thread through these, which give them back when they go out of
// scope.
#pragma once

#include <cstring>

#include "world/maze_reader.h"
#include "world/objects.h"

// Puts the hero record back as it was.
class hero_kept {
  public:
    hero_kept() : saved(hero) {}
    ~hero_kept() { hero = saved; }
    hero_kept(const hero_kept &) = delete;
    hero_kept &operator=(const hero_kept &) = delete;

  private:
    hero_record saved;
};

// Lends the game `grid` as its map, and puts the map back as it was.
class map_lent {
  public:
    explicit map_lent(const maze_grid &grid) {
        std::memcpy(saved, map, sizeof saved);
        std::memcpy(map, grid, sizeof map);
    }
    ~map_lent() { std::memcpy(map, saved, sizeof map); }
    map_lent(const map_lent &) = delete;
    map_lent &operator=(const map_lent &) = delete;

  private:
    maze_grid saved;
};
