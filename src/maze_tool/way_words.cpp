// Telling a way in a player's words, walked with the game's own step.
#include "maze_tool/way_words.h"

#include <algorithm>

#include "maze_tool/finding_list.h"
#include "world/borrowed_world.h"
#include "world/movement.h"
#include "world/world.h"

namespace {

// Where a way takes the hero from the start.
hero_record walk(const std::vector<input_record> &way) {
    const hero_kept kept;
    world_state w;
    start_world(w);
    for (const input_record &in : way)
        step_hero(w.motion, in);
    return hero;
}

// The shortest way in steps often lets go of a key just before the hero
// arrives and presses it again: a player would keep holding it. Stretches
// of the way take the keys of the stretch before or after them wherever
// the hero still ends in the same place.
std::vector<input_record> smoothed(std::vector<input_record> way) {
    const hero_record goal = walk(way);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < way.size();) {
            std::size_t j = i;
            while (j < way.size() && keys_of(way[j]) == keys_of(way[i]))
                j++;
            const input_record *neighbours[] = {i > 0 ? &way[i - 1] : nullptr,
                                                j < way.size() ? &way[j] : nullptr};
            for (const input_record *keys : neighbours) {
                if (keys == nullptr)
                    continue;
                std::vector<input_record> tried = way;
                std::fill(tried.begin() + i, tried.begin() + j, *keys);
                const hero_record end = walk(tried);
                if (end.x == goal.x && end.y == goal.y) {
                    way = std::move(tried);
                    changed = true;
                    break;
                }
            }
            i = j;
        }
    }
    return way;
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

std::string way_in_words(const std::vector<input_record> &shortest) {
    const std::vector<input_record> way = smoothed(shortest);
    std::size_t from = 0;
    int rest_column = -1, rest_row = -1;
    {
        const hero_kept kept;
        world_state w;
        start_world(w);
        for (std::size_t i = 0; i + 1 < way.size(); i++) {
            step_hero(w.motion, way[i]);
            // Still: a step with no key held would leave the hero where it is.
            const hero_record here = hero;
            hero_motion idle = w.motion;
            step_hero(idle, input_record{});
            const bool still = hero.x == here.x && hero.y == here.y;
            hero = here;
            if (still) {
                from = i + 1;
                for_each_tile_holding(hero.x, hero.y, [&](int c, int r) {
                    rest_column = c;
                    rest_row = r;
                });
            }
        }
    }
    std::string text = rest_row < 0
                           ? "from the start, "
                           : "standing still in " + cell_name(rest_row, rest_column) + ", ";
    int segments = 0;
    for (std::size_t i = from; i < way.size();) {
        std::size_t j = i;
        while (j < way.size() && keys_of(way[j]) == keys_of(way[i]))
            j++;
        if (segments == 8) {
            text += ", and so on";
            break;
        }
        const std::string keys = keys_of(way[i]);
        text += std::string(segments > 0 ? ", then " : "") +
                (keys.empty() ? "let go" : "hold " + keys) + " for " + std::to_string(j - i) +
                (j - i == 1 ? " step" : " steps");
        segments++;
        i = j;
    }
    return text;
}
