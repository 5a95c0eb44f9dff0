// The hero's states as the level tool's search numbers them, and one logic
// step of the hero from any of them under all sixteen key combinations at
// once, on a grid of the search's own (no global is read in the search).
//
// A state is the hero's position, its targets and its four movement flags.
// A flag only matters while its axis still has the start target: every
// other target was set by a key on its own side, which set that side's flag
// in the same step, and the hero never passes a target. So each axis is one
// slot: a target (a tile's stop point, or the start target with the axis's
// two flags) and a position in the band of positions that go with it.
//
// The step is the game's own: the move is the game's move, one pixel toward
// the target on each axis the flags allow; the aim is asked of the game's
// aim_hero once per pair of tile-window zones (the stretches of positions
// that lie in the same tiles' windows) and key combination, since the aim
// reads nothing but the tiles whose windows hold the hero and their
// neighbours. The tests hold this step against step_hero state by state.
#pragma once

#include <cstdint>
#include <vector>

#include "world/input.h"
#include "world/maze_reader.h"
#include "world/movement.h"

// One axis: x (columns, keys A and D) or y (rows, keys W and S).
struct hero_axis {
    int tiles = 0;
    int start_position = 0, start_target = 0;
    int low = 0, high = 0; // every position the hero can take on this axis
    // Targets: 0 .. tiles-1 a tile's stop point; tiles + flags the start
    // target, flags bit 0 the flag toward lower positions (A, W), bit 1
    // toward higher (D, S).
    int targets = 0;
    std::vector<int> band_low, band_high, base; // per target
    std::vector<std::int16_t> slot_target, slot_position;
    int slots = 0;
    // Per position - low: its zone. Per zone: the first and last tile whose
    // window holds it (-1, -2 for none).
    std::vector<std::uint8_t> zone_at;
    std::vector<int> zone_first, zone_last;
    int zones = 0;

    void build(bool across, int start, int start_target);
    int slot(int target, int position) const; // aborts outside every band
    int target_position(int target) const {
        return target < tiles ? stop_point(target) : start_target;
    }
};

// Every hero state: its x slot in the low 13 bits, its y slot above them.
struct hero_space {
    hero_axis across, down;
    std::uint32_t start_state = 0;
    std::uint64_t size = 0; // x slots times y slots

    static constexpr int x_bits = 13;
    static std::uint32_t pack(int x_slot, int y_slot) {
        return static_cast<std::uint32_t>(x_slot) | static_cast<std::uint32_t>(y_slot) << x_bits;
    }
    int x_slot(std::uint32_t s) const { return static_cast<int>(s & ((1u << x_bits) - 1)); }
    int y_slot(std::uint32_t s) const { return static_cast<int>(s >> x_bits); }
    // Where the state's bit lies in a table of every state.
    std::uint32_t index(std::uint32_t s) const {
        return static_cast<std::uint32_t>(y_slot(s)) * static_cast<std::uint32_t>(across.slots) +
               static_cast<std::uint32_t>(x_slot(s));
    }
    int x_of(std::uint32_t s) const { return across.slot_position[x_slot(s)]; }
    int y_of(std::uint32_t s) const { return down.slot_position[y_slot(s)]; }

    std::uint32_t state_of(int x, int y, const hero_motion &motion) const;
    void motion_of(std::uint32_t s, int &x, int &y, hero_motion &motion) const;
};

// The space of the game's start (built once, on first use, from start_world).
const hero_space &the_hero_space();

// A grid made ready for stepping: the aim's answer per zone pair and keys.
struct prepared_grid {
    // [(x zone * y zones + y zone) * 4 + keys]: the tile whose stop point the
    // aim sets, or -1 for none. x: keys bit 0 A, bit 1 D; y: bit 0 W, bit 1 S.
    std::vector<std::int8_t> aim_x, aim_y;
    // The same as the slot of that target less the position (base less band
    // start), so that the slot is this plus the position; `kept` for none.
    std::vector<std::int32_t> slot_x, slot_y;
    static constexpr std::int32_t kept = -0x40000000;
};
prepared_grid prepare_grid(const hero_space &space, const maze_grid &grid);

// The key combination k: bit 0 W, 1 A, 2 S, 3 D.
input_record keys_of_combination(int k);

// The state after one step from `from` with each key combination.
void step_every_way(const hero_space &space, const prepared_grid &grid, std::uint32_t from,
                    std::uint32_t (&to)[16]);

// The states a step from `from` leads to, each key combination's at least
// once, fewer where keys lead to the same state: returns how many.
int steps_from(const hero_space &space, const prepared_grid &grid, std::uint32_t from,
               std::uint32_t (&to)[16]);

// True when the grid's aim differs from `other`'s somewhere a step from
// (x, y) can read it: only then can a state there step otherwise.
struct aim_difference {
    std::vector<std::uint8_t> near; // per (y - low) * width + (x - low)
    int width = 0;
};
aim_difference find_aim_difference(const hero_space &space, const prepared_grid &a,
                                   const prepared_grid &b);
