// Whether a way survives a person's timing, replayed with the game's step.
#include "level/way_timing.h"

#include <algorithm>

#include "world/game_constants.h"
#include "world/map.h"

namespace {

// Reload is compared too, so a wait doesn't absorb a record whose only input is L.
bool same_keys(const input_record &a, const input_record &b) {
    return a.up == b.up && a.left == b.left && a.down == b.down && a.right == b.right &&
           a.reload == b.reload;
}

// L counts as input, so rank_of counts the load as an instruction.
bool idle(const input_record &in) {
    return !in.up && !in.left && !in.down && !in.right && !in.reload;
}

} // namespace

// Splits the records into half-open runs that follow on from each other without gaps. W, W, W,
// none, none, L gives {0, 3}, {3, 5}, {5, 6}; no records give no parts. A reload is a part of its
// own, even next to another.
std::vector<way_part> parts_of(const std::vector<input_record> &records) {
    std::vector<way_part> out;
    for (std::size_t i = 0; i < records.size();) {
        std::size_t j = i + 1;
        while (!records[i].reload && j < records.size() && same_keys(records[j], records[i]))
            j++;
        out.push_back({i, j});
        i = j;
    }
    return out;
}

// Passing through the window at any step is enough; the hero needn't stop there. The records are
// taken by value because the replay needs idle steps added at the end.
bool gets_there(const maze_grid &grid, std::vector<input_record> records, int column, int row) {
    // Long enough for the hero to walk to any target it has.
    constexpr std::size_t walk_on = 2 * (SCREEN_WIDTH + SCREEN_HEIGHT);
    records.resize(records.size() + walk_on, input_record{});
    const std::vector<hero_place> places = replay_way(grid, records);
    return std::any_of(places.begin(), places.end(),
                       [&](const hero_place &p) { return in_tile_window(p.x, p.y, column, row); });
}

// Replays the way with this part alone made longer, then shorter, by each d up to the slack; the
// first replay that misses the tile makes it exact. The part must hold at least one record.
bool step_exact(const maze_grid &grid, const std::vector<input_record> &records, const way_part &p,
                int column, int row) {
    if (records[p.from].reload)
        return false;
    const auto at = [&](std::size_t i) { return records.begin() + static_cast<std::ptrdiff_t>(i); };
    const std::size_t length = p.to - p.from;
    // A key held is held a step at least; a wait may shrink to nothing.
    const std::size_t shortest = idle(records[p.from]) ? 0 : 1;
    for (int d = 1; d <= timing_slack; d++) {
        std::vector<input_record> longer(records.begin(), at(p.to));
        longer.insert(longer.end(), static_cast<std::size_t>(d), records[p.from]);
        longer.insert(longer.end(), at(p.to), records.end());
        if (!gets_there(grid, std::move(longer), column, row))
            return true;
        // Also keeps p.to - d from falling before p.from: a hold of 3 is cut by 2 at most, a wait
        // of 3 by 3.
        if (length < shortest + static_cast<std::size_t>(d))
            continue;
        std::vector<input_record> shorter(records.begin(), at(p.to - static_cast<std::size_t>(d)));
        shorter.insert(shorter.end(), at(p.to), records.end());
        if (!gets_there(grid, std::move(shorter), column, row))
            return true;
    }
    return false;
}

std::vector<bool> exact_parts(const maze_grid &grid, const std::vector<input_record> &records,
                              int column, int row) {
    // One entry per part, in the order of parts_of, which rank_of relies on to match them by
    // index.
    std::vector<bool> out;
    for (const way_part &p : parts_of(records))
        out.push_back(step_exact(grid, records, p, column, row));
    return out;
}

way_rank rank_of(const hero_way &way) {
    const std::vector<way_part> parts = parts_of(way.records);
    way_rank r;
    for (std::size_t i = 0; i < parts.size(); i++) {
        const input_record &in = way.records[parts[i].from];
        // Parts beyond the end of step_exact count as not exact, so a way not yet judged can be
        // ranked.
        r.exact += i < way.step_exact.size() && way.step_exact[i] ? 1 : 0;
        // Waits add to the steps only: a hold of 5, a wait of 3 and L make 2 instructions and 9
        // steps.
        r.instructions += idle(in) ? 0 : 1;
    }
    r.steps = way.records.size();
    return r;
}
