// Telling a way in a player's words, checked by replaying it with the game's
// own step.
#include "level/way_words.h"

#include <algorithm>
#include <cstdlib>

#include "level/cells.h"
#include "level/way_timing.h"
#include "world/game_constants.h"
#include "world/map.h"

namespace {

using stretch = way_part;

std::vector<stretch> stretches_of(const std::vector<input_record> &records) {
    return parts_of(records);
}

bool same_places(const std::vector<hero_place> &a, const std::vector<hero_place> &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto &p, auto &q) {
               return p.x == q.x && p.y == q.y;
           });
}

// The shortest way often lets go of a key and taps it again, where a player
// would hold it: a stretch takes the keys of the stretch before or after it
// wherever the hero still goes exactly the same way.
void hold_on(const maze_grid &grid, hero_way &way) {
    for (bool changed = true; changed;) {
        changed = false;
        const std::vector<stretch> parts = stretches_of(way.records);
        for (std::size_t i = 0; i < parts.size() && !changed; i++) {
            const stretch &s = parts[i];
            if (way.records[s.from].reload)
                continue;
            for (const std::size_t n : {i - 1, i + 1}) {
                if (n >= parts.size() || way.records[parts[n].from].reload)
                    continue;
                const input_record keys = way.records[parts[n].from];
                std::vector<input_record> tried = way.records;
                std::fill(tried.begin() + static_cast<std::ptrdiff_t>(s.from),
                          tried.begin() + static_cast<std::ptrdiff_t>(s.to), keys);
                if (same_places(replay_way(grid, tried), way.places)) {
                    way.records = std::move(tried);
                    changed = true;
                    break;
                }
            }
        }
    }
}

// A key that changes nothing where it is held is let go of there.
void drop_idle_keys(const maze_grid &grid, hero_way &way) {
    for (const stretch &s : stretches_of(way.records)) {
        bool input_record::*keys[] = {&input_record::up, &input_record::left, &input_record::down,
                                      &input_record::right};
        for (bool input_record::*key : keys) {
            if (!(way.records[s.from].*key))
                continue;
            std::vector<input_record> tried = way.records;
            for (std::size_t i = s.from; i < s.to; i++)
                tried[i].*key = false;
            const std::vector<hero_place> places = replay_way(grid, tried);
            if (same_places(places, way.places))
                way.records = std::move(tried);
        }
    }
}

int exact_count(const std::vector<bool> &exact) {
    return static_cast<int>(std::count(exact.begin(), exact.end(), true));
}

// Where the hero stands still when it lets go after the first `steps`
// records: the tile a hold takes it to.
hero_place rest_after(const maze_grid &grid, const hero_way &way, std::size_t steps) {
    constexpr std::size_t walk_on = 2 * (SCREEN_WIDTH + SCREEN_HEIGHT);
    std::vector<input_record> records(way.records.begin(),
                                      way.records.begin() + static_cast<std::ptrdiff_t>(steps));
    records.resize(records.size() + walk_on, input_record{});
    return replay_way(grid, records).back();
}

// The tile a position lies in, the first the tile scan meets.
std::string tile_at(const hero_place &p) {
    int column = -1, row = -1;
    for_each_tile_holding(p.x, p.y, [&](int c, int r) {
        if (column < 0)
            column = c, row = r;
    });
    if (column < 0)
        return "off the grid, at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    return tile_name(column, row);
}

std::string move_words(const maze_grid &grid, const hero_way &way, const stretch &s, bool exact,
                       const hero_place &before, int column, int row) {
    const std::size_t steps = s.to - s.from;
    const std::string keys = keys_of(way.records[s.from]);
    const bool still = steps >= 2 && way.places[s.to - 1].x == way.places[s.to - 2].x &&
                       way.places[s.to - 1].y == way.places[s.to - 2].y;
    if (keys.empty() && still && !exact)
        return "let go until the hero stops";
    const hero_place after = rest_after(grid, way, s.to);
    // Tiles walked: from the tile whose stop point lies nearest, to the same
    // after the stretch, or, at the end of the way, to the tile asked for.
    const auto nearest = [](int p) { return floor_tiles(p + 5 + TILE_SIZE / 2); };
    const bool last = s.to == way.records.size();
    const int tiles = std::max(std::abs((last ? column : nearest(after.x)) - nearest(before.x)),
                               std::abs((last ? row : nearest(after.y)) - nearest(before.y)));
    const std::string tile_count = std::to_string(tiles) + (tiles == 1 ? " tile" : " tiles");
    const std::string step_count =
        std::to_string(steps) + (steps == 1 ? " step" : " steps") + (exact ? ", step-exact" : "");
    if (keys.empty())
        return "let go for " + step_count;
    if (steps == 1)
        return "tap " + keys + (exact ? " (one step, step-exact)" : "");
    if (s.to == way.records.size() && !exact)
        return "hold " + keys + " for " + tile_count;
    if (still && !exact)
        return "hold " + keys + " until the hero stops (" + tile_count + ")";
    if (tiles == 0)
        return "hold " + keys + " for " + step_count;
    return "hold " + keys + " for " + tile_count + (exact ? " (" + step_count + ")" : "");
}

} // namespace

std::string keys_of(const input_record &in) {
    std::string keys;
    const std::pair<bool, const char *> held[] = {
        {in.up, "W"}, {in.left, "A"}, {in.down, "S"}, {in.right, "D"}};
    for (const auto &k : held)
        if (k.first)
            keys += (keys.empty() ? "" : "+") + std::string(k.second);
    return keys;
}

std::string way_in_words(const maze_grid &grid, hero_way &way, int column, int row) {
    // Tidied as a player would hold the keys, unless that asks for more
    // exact timing.
    way.step_exact = exact_parts(grid, way.records, column, row);
    hero_way tidied = way;
    drop_idle_keys(grid, tidied);
    hold_on(grid, tidied);
    drop_idle_keys(grid, tidied);
    tidied.step_exact = exact_parts(grid, tidied.records, column, row);
    if (exact_count(tidied.step_exact) <= exact_count(way.step_exact))
        way = std::move(tidied);
    std::string text;
    std::vector<stretch> parts = stretches_of(way.records);
    // Letting go at the end is no move: the hero walks on there by itself.
    if (parts.size() > 1 && keys_of(way.records[parts.back().from]).empty() &&
        !way.records[parts.back().from].reload && !way.step_exact.back())
        parts.pop_back();
    for (std::size_t i = 0; i < parts.size(); i++) {
        const stretch &s = parts[i];
        const input_record &in = way.records[s.from];
        std::string words;
        if (in.reload) {
            const std::string keys = keys_of(in);
            words = (s.from == 0 ? "hold L before any other key"
                                 : "then hold L" + (keys.empty() ? "" : " with " + keys)) +
                    ": the maze loads with the hero in " + tile_at(way.places[s.from]);
        } else {
            words = move_words(grid, way, s, way.step_exact[i], rest_after(grid, way, s.from),
                               column, row);
            if (s.from == 0)
                words = "in the built-in room, " + words;
        }
        text += (text.empty() ? "" : ", ") + words;
    }
    return text + "; the hero is then in " + tile_name(column, row);
}
