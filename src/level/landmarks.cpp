// The start of play and one round of the patrol, by the world's own code.
#include "level/landmarks.h"

#include <algorithm>
#include <utility>

#include "world/borrowed_world.h"
#include "world/objects.h"
#include "world/patrol.h"
#include "world/world.h"

namespace {

// A round that never comes back ends here; the patrol's takes some hundreds.
constexpr int longest_round = 1000000;

struct monster_state {
    int x, y, patrol_state, patrol_target_x;
    bool operator==(const monster_state &o) const {
        return x == o.x && y == o.y && patrol_state == o.patrol_state &&
               patrol_target_x == o.patrol_target_x;
    }
};

std::vector<monster_state> states_of(const object_tables &objects) {
    std::vector<monster_state> states;
    for (int i = 0; i < objects.monster_limit; i++) {
        const monster &m = *objects.monsters[i];
        states.push_back({m.x, m.y, m.patrol_state, m.patrol_target_x});
    }
    return states;
}

} // namespace

landmarks find_landmarks() {
    const hero_kept kept;
    world_state world;
    start_world(world);
    landmarks found;
    found.hero_start = {hero.x, hero.y, hero.w, hero.h};

    object_tables &objects = world.objects;
    for (int i = 0; i < objects.diament_limit; i++) {
        const diament &d = *objects.diamonds[i];
        found.diamonds.push_back({d.x, d.y, d.w, d.h});
    }

    // The patrol step, run until every monster is back in the state it
    // started in: the places each one passes through.
    std::vector<std::vector<box>> rounds(objects.monster_limit);
    const std::vector<monster_state> start = states_of(objects);
    bool closed = false;
    for (int step = 0; step < longest_round && !closed; step++) {
        for (int i = 0; i < objects.monster_limit; i++) {
            const monster &m = *objects.monsters[i];
            rounds[i].push_back({m.x, m.y, m.w, m.h});
        }
        patrol_monster(objects);
        closed = states_of(objects) == start;
    }
    for (std::vector<box> &round : rounds) {
        const box first = round.front();
        const bool moves = std::any_of(round.begin(), round.end(), [&](const box &b) {
            return b.x != first.x || b.y != first.y;
        });
        if (!moves)
            continue;
        if (closed)
            round.push_back(first); // back where it started
        found.patrols.push_back(std::move(round));
    }
    return found;
}
