// Fixes for findings: changes of tiles that mend a finding, each proven by
// the exact check of the changed maze to remove its finding, to lose no tile
// or diamond the hero reached from the start, and to add no error or
// warning. Candidates are searched, then checked one by one:
//  - floor and diamonds out of reach from the start: walls turned to floor
//    (the floor code most used around them) along paths of at most
//    `widest_opening` walls from the region to floor reached from the start,
//    fewest first; for a floor region, also the region filled with wall;
//  - an open border: the cell made a wall; a start on a wall: made floor;
//  - walls the hero steps into that lead somewhere ([wall-entered] and
//    [first-walk] warnings): what they lead to joined by floor to what the
//    hero reaches another way, the walls themselves opened where they are
//    at most `widest_opening`, or a path of at most that many walls from
//    each room they lead to; the leak may remain, leading nowhere new;
//  - a number that wraps: the code the game reads from it; too few numbers:
//    the codes the game keeps from the built-in room, written out.
// "Fewest" is the fewest within that bound, not beyond it: a fix that needs
// more tiles changed, or walls not joined by their sides, is not found, and
// of the candidates at most a dozen per finding are checked.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "level/maze_analysis.h"
#include "level/maze_text.h"
#include "level/tile_facts.h"

// The most walls a fix opens (so the most tiles a fix found by search
// changes).
constexpr int widest_opening = 3;

struct tile_change {
    int column, row;
    std::int16_t code;
};
using tile_fix = std::vector<tile_change>; // in reading order

// Per finding of `analysis` (in its order), the fixes found, best first;
// empty where none. `analysis` is the check of `grid` with `set` the cells
// the level sets. Given `stop`, the search ends early once it is set, and
// what it returns then is to be thrown away.
std::vector<std::vector<tile_fix>> grid_fixes(const maze_grid &grid, const cell_marks &set,
                                              const maze_analysis &analysis,
                                              const tile_facts &tiles, bool tiles_failed,
                                              const std::atomic<bool> *stop = nullptr);

// The same for a maze file and its analysis (analyse_maze's), the fixes of
// how the game reads its text included.
std::vector<std::vector<tile_fix>> maze_fixes(const maze_text &maze, const maze_analysis &analysis,
                                              const tile_facts &tiles, bool tiles_failed);

// What is said of a leak that leads somewhere when no fix within the
// bound holds ("none found that changes at most 3 tiles"); empty for every
// other finding, and where `fixes` holds one.
std::string no_fix_words(const finding &f, const std::vector<tile_fix> &fixes);

// Whether the check `after` of `after_grid`, changed from `before_grid`
// whose check is `before`, proves a fix of its finding `which`: the finding
// is gone (a leak: it leads nowhere new), no error or warning is new, and
// no floor or diamond reached from the start before is lost.
bool fix_holds(const maze_grid &before_grid, const maze_analysis &before, std::size_t which,
               const maze_grid &after_grid, const maze_analysis &after);

// The file's text with a fix applied: each number the file holds for a
// changed cell rewritten in place, and the cells after the last it holds
// written after its text; every other byte kept.
std::string text_with_fix(const maze_text &maze, const tile_fix &fix);

// "set tile 7 x 3 and tile 8 x 3 to 15".
std::string fix_words(const tile_fix &fix);
