// Candidates for mending a leak that leads somewhere. Closing the corner
// the hero cuts would lose what it leads to, which a fix must keep; a door
// in the walls keeps it, reached over floor, and the leak, if any remains,
// then leads nowhere new: a quiet note.
#include "level/leak_fixes.h"

#include <algorithm>

#include "level/check.h"
#include "level/fix_openings.h"

bool leads_somewhere(const finding &f) {
    return about_leaks(f) && f.level != severity::note;
}

std::string no_fix_words(const finding &f, const std::vector<tile_fix> &fixes) {
    if (!leads_somewhere(f) || !fixes.empty())
        return "";
    return "none found that changes at most " + std::to_string(widest_opening) + " tiles";
}

std::vector<tile_fix> leak_candidates(const maze_grid &grid, const maze_analysis &analysis,
                                      const finding &f) {
    if (!analysis.explored || !leads_somewhere(f) || f.leads_to.empty())
        return {};
    const marked_cells led = marks_of(f.leads_to);
    cell_marks elsewhere = {}; // floor the hero reaches without these walls
    for (int row = 0; row < MAP_ROWS; row++)
        for (int column = 0; column < MAP_COLUMNS; column++)
            elsewhere[row][column] = analysis.reach.entered[row][column] &&
                                     grid[row][column] != WALL_TILE && !led.at[row][column];
    std::vector<cell_group> sets;
    if (static_cast<int>(f.cells.size()) <= widest_opening)
        sets.push_back(f.cells);
    const std::vector<cell_group> rooms = groups_of(led.at);
    if (rooms.size() == 1) {
        for (const cell_group &opening : openings(grid, elsewhere, rooms.front()))
            sets.push_back(opening);
    } else {
        // Each room needs a door of its own: the fewest walls for each, together.
        cell_group doors;
        for (const cell_group &room : rooms) {
            const std::vector<cell_group> found = openings(grid, elsewhere, room);
            if (found.empty())
                return {};
            doors.insert(doors.end(), found.front().begin(), found.front().end());
        }
        std::sort(doors.begin(), doors.end(), before_in_reading);
        doors.erase(std::unique(doors.begin(), doors.end()), doors.end());
        if (static_cast<int>(doors.size()) <= widest_opening)
            sets.push_back(doors);
    }
    std::stable_sort(sets.begin(), sets.end(),
                     [](const cell_group &a, const cell_group &b) { return a.size() < b.size(); });
    std::vector<tile_fix> out;
    for (std::size_t i = 0; i < sets.size(); i++)
        if (std::find(sets.begin(), sets.begin() + i, sets[i]) == sets.begin() + i)
            out.push_back(all_to(sets[i], floor_around(grid, sets[i])));
    return out;
}
