// Over random mazes: every fix offered, applied, removes its finding (walls
// that led somewhere lead nowhere new), adds no error or warning, and loses
// no floor tile or diamond the hero reached from the start, by the
// whole-state search run anew.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>

#include "allegro_headless.h"
#include "level/fixes.h"
#include "level/level.h"
#include "level_draw/tiles.h"
#include "world/map.h"

namespace {

// Rooms of floor (two codes) with walls scattered inside a walled border,
// now and then an open border cell or a walled start.
void random_maze(unsigned seed, maze_grid &grid) {
    std::mt19937 random(seed);
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++) {
            const bool edge = r == 0 || c == 0 || r == MAP_ROWS - 1 || c == MAP_COLUMNS - 1;
            const unsigned roll = random() % 100;
            grid[r][c] = edge        ? (roll < 3 ? 15 : WALL_TILE)
                         : roll < 15 ? WALL_TILE
                         : roll < 85 ? 15
                                     : 14;
        }
}

bool overlap(const cell_group &a, const cell_group &b) {
    for (const auto &cell : a)
        for (const auto &other : b)
            if (cell == other)
                return true;
    return false;
}

TEST(FixesOverRandomMazes, EachMendsItsFindingAndHarmsNothing) {
    ensure_allegro_headless();
    tile_set tiles = find_tile_set(LABIRYNT_BUNDLED_MAZE, nullptr);
    ASSERT_TRUE(load_tile_set(tiles)) << tiles.why;
    cell_marks every;
    std::memset(every, 1, sizeof every);
    int offered = 0, leaks_mended = 0;
    // Scattered walls make corners the hero cuts, some into walls that lead
    // somewhere: their fixes are judged too.
    for (unsigned seed = 1; seed <= 2; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        maze_grid grid;
        random_maze(seed, grid);
        const maze_analysis before = check_grid(grid, every, tiles, false);
        const exploration reached = explore_grid(grid, premise::start);
        const auto fixes = grid_fixes(grid, every, before, tiles, false);
        for (std::size_t i = 0; i < fixes.size(); i++)
            for (const tile_fix &fix : fixes[i]) {
                offered++;
                const finding &mended = before.findings[i];
                const bool leak = about_leaks(mended);
                leaks_mended += leak;
                SCOPED_TRACE(mended.message + ": " + fix_words(fix));
                maze_grid changed;
                std::memcpy(changed, grid, sizeof changed);
                for (const tile_change &t : fix)
                    changed[t.row][t.column] = t.code;
                const maze_analysis after = check_grid(changed, every, tiles, false);
                for (const finding &f : after.findings) {
                    const bool same = f.name == mended.name &&
                                      (overlap(f.cells, mended.cells) || f.name == "first-walk");
                    EXPECT_FALSE(same && (!leak || f.level != severity::note))
                        << "still there: " << f.message;
                    if (f.level == severity::note)
                        continue;
                    std::set<std::pair<int, int>> known; // warned of before
                    for (const finding &old : before.findings)
                        if (old.name == f.name && old.level != severity::note)
                            known.insert(old.cells.begin(), old.cells.end());
                    for (const auto &cell : f.cells)
                        EXPECT_TRUE(known.count(cell)) << "new: " << f.message;
                }
                const exploration now = explore_grid(changed, premise::start);
                for (int r = 0; r < MAP_ROWS; r++) {
                    for (int c = 0; c < MAP_COLUMNS; c++) {
                        const bool kept_floor = reached.entered[r][c] && grid[r][c] != WALL_TILE &&
                                                changed[r][c] != WALL_TILE;
                        EXPECT_TRUE(!kept_floor || now.entered[r][c]) << "lost " << tile_name(c, r);
                    }
                }
                for (int d = 0; d < SLOT_COUNT; d++)
                    EXPECT_TRUE(!reached.diamond_reached[d] || now.diamond_reached[d])
                        << "lost diamond " << d + 1;
            }
    }
    release_tile_set(tiles);
    EXPECT_GT(offered, 0) << "the mazes gave no fix to judge";
    EXPECT_GT(leaks_mended, 0) << "the mazes gave no leak's fix to judge";
    restore_initial_map();
}

} // namespace
