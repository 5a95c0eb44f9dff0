// The exact search of every state the hero can get into.
//
// A hero state is its position and its motion: the targets and the four
// movement flags. A flag only matters while its axis still has the start
// target: every other target was set by a key on its own side, which set that
// side's flag in the same step, and the hero never passes a target. So a
// state keeps the flags of an axis only while that axis has its start target,
// which halves the states to tell apart, and every state gets a place in one
// dense bit table (position along x fastest, so the states a step leads to
// mostly lie a few bytes from the one it left).
#include "maze_tool/explore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "world/borrowed_world.h"
#include "world/diamonds.h"
#include "world/maze_reader.h"
#include "world/movement.h"
#include "world/world.h"

namespace {

// One axis of the hero's state: its position and its target together, with
// the two flags of the axis while the target is the start target.
//
// A target other than the start target is a tile's stop point, and the hero
// is never far from it: a target is set from where the hero stands, and the
// hero then only walks toward it. So for each tile the positions that go
// with its stop point are a short band, found by asking the game's own aim
// (aim_hero, on a maze with no walls) which targets it sets from each
// position. Only the start target goes with every position.
class axis {
  public:
    // `across`: the x axis (columns), else the y axis (rows).
    axis(bool across, int start_position, int start_target)
        : across(across), tiles(across ? MAP_COLUMNS : MAP_ROWS), start_target(start_target) {
        // The hero only ever walks toward a target: between the start, the
        // start target and the outermost stop points.
        low = std::min({start_position, start_target, stop_point(0), stop_point(tiles - 1)});
        high = std::max({start_position, start_target, stop_point(0), stop_point(tiles - 1)});
        tile_at.assign(high - low + 1, -1);
        for (int tile = 0; tile < tiles; tile++) {
            stops.push_back(stop_point(tile));
            tile_at[stop_point(tile) - low] = tile;
        }
        find_bands();
        for (int tile = 0; tile < tiles; tile++) {
            base.push_back(static_cast<int>(slot_tile.size()));
            for (int p = band_low[tile]; p <= band_high[tile]; p++) {
                slot_tile.push_back(tile);
                slot_position.push_back(p);
            }
        }
        start_base = static_cast<int>(slot_tile.size());
        for (int flags = 0; flags < 4; flags++) {
            for (int p = low; p <= high; p++) {
                slot_tile.push_back(tiles + flags);
                slot_position.push_back(p);
            }
        }
    }

    int size() const { return static_cast<int>(slot_tile.size()); }
    int low_position() const { return low; }
    int high_position() const { return high; }

    // The slot of a position, a target and the axis's two flags (toward
    // lower, toward higher positions).
    int slot(int position, int target, bool toward_lower, bool toward_higher) const {
        if (target == start_target && position >= low && position <= high)
            return start_base + (toward_lower + 2 * toward_higher) * (high - low + 1) +
                   (position - low);
        const int tile = target < low || target > high ? -1 : tile_at[target - low];
        if (tile < 0 || position < band_low[tile] || position > band_high[tile]) {
            std::fprintf(stderr,
                         "labirynt-maze: internal error: the hero at %d with the target %d lies "
                         "outside every state the search provides for\n",
                         position, target);
            std::abort();
        }
        return base[tile] + position - band_low[tile];
    }

    // The position, target and flags of a slot. Away from the start target
    // both flags are set: the hero walks toward the target as it would with
    // only the one it needs.
    void state_of(int slot, int &position, int &target, bool &toward_lower,
                  bool &toward_higher) const {
        position = slot_position[slot];
        const int tile = slot_tile[slot];
        if (tile < tiles) {
            target = stops[tile];
            toward_lower = toward_higher = true;
        } else {
            target = start_target;
            toward_lower = (tile - tiles) & 1;
            toward_higher = (tile - tiles) & 2;
        }
    }

  private:
    // For each tile, the positions from which the aim sets its stop point,
    // and the stop point itself. Asked of the aim one tile at a time, with
    // that tile's whole column (or row) open and every other cell a wall, so
    // that no other tile's target can take its place.
    void find_bands() {
        band_low.assign(tiles, 0);
        band_high.assign(tiles, 0);
        const std::int16_t floor = WALL_TILE == 0 ? 1 : 0;
        // Along the other axis, a place in the middle of the grid.
        const int middle = stop_point((across ? MAP_ROWS : MAP_COLUMNS) / 2);
        for (int tile = 0; tile < tiles; tile++) {
            band_low[tile] = band_high[tile] = stop_point(tile);
            maze_grid open_line;
            for (int row = 0; row < MAP_ROWS; row++)
                for (int column = 0; column < MAP_COLUMNS; column++)
                    open_line[row][column] = (across ? column : row) == tile ? floor : WALL_TILE;
            const map_lent lent(open_line);
            for (int p = low; p <= high; p++) {
                for (int lower = 0; lower < 2; lower++) {
                    input_record keys;
                    hero_motion motion;
                    motion.doc_x = motion.doc_y = low - 1; // below every stop point
                    if (across) {
                        (lower ? keys.left : keys.right) = true;
                        hero.x = static_cast<std::int16_t>(p);
                        hero.y = static_cast<std::int16_t>(middle);
                    } else {
                        (lower ? keys.up : keys.down) = true;
                        hero.x = static_cast<std::int16_t>(middle);
                        hero.y = static_cast<std::int16_t>(p);
                    }
                    aim_hero(motion, keys);
                    if ((across ? motion.doc_x : motion.doc_y) == stop_point(tile)) {
                        band_low[tile] = std::min(band_low[tile], p);
                        band_high[tile] = std::max(band_high[tile], p);
                    }
                }
            }
        }
    }

    bool across;
    int tiles;
    int start_target;
    int low, high;
    std::vector<int> stops;               // per tile: its stop point
    std::vector<int> tile_at;             // per position - low: the tile stopping there, or -1
    std::vector<int> band_low, band_high; // per tile
    std::vector<int> base;                // per tile: its first slot
    int start_base;                       // the first slot of the start target
    std::vector<int> slot_tile;           // per slot: the target's tile, or tiles + flags
    std::vector<int> slot_position;       // per slot: the position
};

// Every hero state has a number below `size`: the slot on the x axis runs
// fastest, so a step that moves the hero a pixel sideways stays within a word
// or two of the table.
struct state_space {
    axis across, down;
    std::uint64_t size;

    state_space(const hero_record &start, const hero_motion &motion)
        : across(true, start.x, motion.doc_x), down(false, start.y, motion.doc_y) {
        size = std::uint64_t(across.size()) * std::uint64_t(down.size());
    }

    std::uint32_t index(int x, int y, const hero_motion &m) const {
        return static_cast<std::uint32_t>(
            std::uint64_t(down.slot(y, m.doc_y, m.move_up, m.move_down)) * across.size() +
            across.slot(x, m.doc_x, m.move_left, m.move_right));
    }

    void state_of(std::uint32_t index, int &x, int &y, hero_motion &m) const {
        across.state_of(static_cast<int>(index % across.size()), x, m.doc_x, m.move_left,
                        m.move_right);
        down.state_of(static_cast<int>(index / across.size()), y, m.doc_y, m.move_up, m.move_down);
    }
};

input_record keys(int combination) {
    input_record input;
    input.up = combination & 1;
    input.left = combination & 2;
    input.down = combination & 4;
    input.right = combination & 8;
    return input;
}

constexpr std::uint32_t never = 0xFFFFFFFFu;

} // namespace

exploration explore_maze(int column, int row) {
    const hero_kept kept;
    world_state start; // the world as the game sets it up
    start_world(start);
    const hero_record start_hero = hero;
    const state_space space(start_hero, start.motion);
    hero = start_hero;
    if (space.size > never) {
        std::fprintf(stderr, "labirynt-maze: internal error: %llu hero states do not fit\n",
                     static_cast<unsigned long long>(space.size));
        std::abort();
    }

    std::vector<std::uint64_t> seen((space.size + 63) / 64);
    std::vector<std::uint32_t> queue;     // every state reached, in the order of the search
    std::vector<std::uint32_t> came_from; // per state: the one before it
    std::vector<std::uint8_t> keys_held;  // per state: the keys of the step into it
    // Room for the states of an open room: a grown vector copies them all.
    constexpr std::size_t expected_states = std::size_t{1} << 22;
    queue.reserve(expected_states);
    came_from.reserve(expected_states);
    keys_held.reserve(expected_states);
    // Per position: the hero stands there in some state.
    const int left = space.across.low_position(), top = space.down.low_position();
    const int width = space.across.high_position() - left + 1;
    const int height = space.down.high_position() - top + 1;
    std::vector<std::uint8_t> stands(std::size_t(width) * height);

    const auto reach = [&](std::uint32_t state, std::uint32_t from, int combination) {
        std::uint64_t &word = seen[state / 64];
        const std::uint64_t bit = std::uint64_t{1} << (state % 64);
        if (word & bit)
            return;
        word |= bit;
        queue.push_back(state);
        came_from.push_back(from);
        keys_held.push_back(static_cast<std::uint8_t>(combination));
    };
    reach(space.index(hero.x, hero.y, start.motion), never, 0);

    // In Gray-code order: each combination differs from the one before it
    // by one key, so combinations that make no difference tend to follow one
    // another.
    input_record inputs[16];
    for (int k = 0; k < 16; k++)
        inputs[k] = keys(k ^ (k >> 1));
    for (std::size_t head = 0; head < queue.size(); head++) {
        int x, y;
        hero_motion motion;
        space.state_of(queue[head], x, y, motion);
        stands[std::size_t(y - top) * width + (x - left)] = 1;
        // Keys that make no difference lead to the same state: such a state
        // is told from the one before it without working out its number.
        hero_record last_hero{};
        hero_motion last{};
        for (int k = 0; k < 16; k++) {
            hero.x = static_cast<std::int16_t>(x);
            hero.y = static_cast<std::int16_t>(y);
            hero_motion next = motion;
            step_hero(next, inputs[k]);
            if (k > 0 && hero.x == last_hero.x && hero.y == last_hero.y &&
                next.doc_x == last.doc_x && next.doc_y == last.doc_y &&
                next.move_up == last.move_up && next.move_down == last.move_down &&
                next.move_left == last.move_left && next.move_right == last.move_right)
                continue;
            last_hero = hero;
            last = next;
            reach(space.index(hero.x, hero.y, next), static_cast<std::uint32_t>(head), k);
        }
    }

    exploration result;
    result.states = static_cast<std::int64_t>(queue.size());
    // The tiles the hero enters, and the places inside a wall tile.
    std::vector<std::uint8_t> in_a_wall(stands.size());
    bool walls_entered = false;
    for (int y = top; y < top + height; y++) {
        for (int x = left; x < left + width; x++) {
            const std::size_t at = std::size_t(y - top) * width + (x - left);
            if (!stands[at])
                continue;
            for_each_tile_holding(x, y, [&](int column, int row) {
                result.entered[row][column] = true;
                if (map[row][column] == WALL_TILE)
                    in_a_wall[at] = 1, walls_entered = true;
            });
        }
    }
    // The first state in a wall (or in the tile asked for), in the order of
    // the search: the one the fewest steps lead to. Its way back gives the
    // keys to get there.
    const auto way_to = [&](std::uint32_t state) {
        std::vector<input_record> way;
        for (std::uint32_t s = state; came_from[s] != never; s = came_from[s])
            way.push_back(inputs[keys_held[s]]);
        std::reverse(way.begin(), way.end());
        return way;
    };
    const bool tile_asked = column >= 0 && row >= 0 && result.entered[row][column];
    bool tile_found = false;
    for (std::size_t i = 0; (walls_entered || tile_asked) && i < queue.size(); i++) {
        int x, y;
        hero_motion motion;
        space.state_of(queue[i], x, y, motion);
        if (tile_asked && !tile_found && in_tile_window(x, y, column, row)) {
            tile_found = true;
            result.path_into_the_tile = way_to(static_cast<std::uint32_t>(i));
        }
        if (walls_entered && in_a_wall[std::size_t(y - top) * width + (x - left)]) {
            walls_entered = false; // the first is the one
            for_each_tile_holding(x, y, [&](int c, int r) {
                if (!result.enters_a_wall && map[r][c] == WALL_TILE) {
                    result.enters_a_wall = true;
                    result.wall_column = c;
                    result.wall_row = r;
                }
            });
            result.path_into_the_wall = way_to(static_cast<std::uint32_t>(i));
        }
        if (!walls_entered && (!tile_asked || tile_found))
            break;
    }

    // The game's own pickup, for every tile the hero enters.
    for (int column = 0; column < MAP_COLUMNS; column++)
        for (int row = 0; row < MAP_ROWS; row++)
            if (result.entered[row][column])
                pick_up_diamonds(start.objects, column, row);
    for (int i = 0; i < start.objects.diament_limit; i++)
        result.diamond_reached[i] = start.objects.diamonds[i]->carried;
    return result;
}
