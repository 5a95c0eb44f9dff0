// The hero's states as the level tool's search numbers them, and one logic
// step of the hero from them, on a grid of the search's own (no global is
// read while it steps).
//
// A state is the hero's position, its targets and its four movement flags.
// A flag only matters while its axis still has the start target: every
// other target was set by a key on its own side, which set that side's flag
// in the same step, and the hero never passes a target. So on each axis the
// target is one of eight local choices: one of the (at most) four tiles
// whose stop point can go with this position, or the start target with one
// of the four settings of the axis's two flags. The states of one position
// are the 64 bits of one word, x's choice in the low three bits of the bit
// number and y's above them: every state a step leads to lies in one of the
// words of the neighbouring positions.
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
    int width = 0;         // high - low + 1
    // Per tile: the positions that can go with its stop point as target.
    std::vector<int> band_low, band_high;
    // Per position - low: the tile of local choice 0 (choices 0 to 3 are it
    // and the next three, where their bands hold the position; 4 to 7 the
    // start target with flags choice - 4: bit 0 toward lower positions, A
    // or W; bit 1 toward higher, D or S), and the choices there are.
    std::vector<int> first_tile;
    std::vector<std::uint8_t> choices; // a bit per choice
    // Per position - low: its zone. Per zone: the first and last tile whose
    // window holds it (-1, -2 for none).
    std::vector<std::uint8_t> zone_at;
    std::vector<int> zone_first, zone_last;
    int zones = 0;
    // Per (position - low) * 8 + choice, per keys of this axis (bit 0 the
    // lower key, bit 1 the higher): the move of a step.
    struct move {
        std::int16_t position; // after the move
        std::int8_t kept;      // the choice there that keeps the target
        std::uint8_t zone;     // of the position after the move
    };
    std::vector<move> moves; // [((position - low) * 8 + choice) * 4 + keys]

    void build(bool across, int start, int start_target);
    // The choice for a target at a position; aborts where there is none.
    int choice_of(int position, int target, bool lower, bool higher) const;
    int target_of(int position, int choice) const;
};

// Every hero state: a word per position, a bit per pair of choices.
struct hero_space {
    hero_axis across, down;
    std::uint32_t start_state = 0;
    std::size_t words = 0; // positions: across.width * down.width

    std::size_t word_of(int x, int y) const {
        return std::size_t(y - down.low) * across.width + (x - across.low);
    }
    int x_of(std::uint32_t s) const { return static_cast<int>(s / 64 % across.width) + across.low; }
    int y_of(std::uint32_t s) const { return static_cast<int>(s / 64 / across.width) + down.low; }
    std::uint32_t state_of(int x, int y, const hero_motion &motion) const;
    void motion_of(std::uint32_t s, int &x, int &y, hero_motion &motion) const;
};

// The space of the game's start (built once, on first use, from start_world).
const hero_space &the_hero_space();

constexpr std::uint32_t keeps_target = 1u << 31;

// A grid made ready for stepping: the aim's answer per zone pair and keys.
struct prepared_grid {
    // [(x zone * y zones + y zone) * 4 + keys]: the tile whose stop point the
    // aim sets, or -1 for none. x: keys bit 0 A, bit 1 D; y: bit 0 W, bit 1 S.
    std::vector<std::int8_t> aim_x, aim_y;
    // Per zone pair: bit t set where some keys of the axis aim at tile t,
    // keeps_target where some keep the target the hero has.
    std::vector<std::uint32_t> aim_tiles_x, aim_tiles_y;
};
prepared_grid prepare_grid(const hero_space &space, const maze_grid &grid);

// The key combination k: bit 0 W, 1 A, 2 S, 3 D.
input_record keys_of_combination(int k);

// The state after one step from `from` with each key combination.
void step_every_way(const hero_space &space, const prepared_grid &grid, std::uint32_t from,
                    std::uint32_t (&to)[16]);

// True where the grid's aim differs from `other`'s somewhere a step from
// that position can read it: only there can a state step otherwise.
std::vector<std::uint8_t> aim_differs_near(const hero_space &space, const prepared_grid &a,
                                           const prepared_grid &b);
