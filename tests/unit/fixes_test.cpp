// Fixes of findings: a table of small mazes, one per kind of finding a
// change of tiles mends, each with the fix that must come first (or none,
// said so, where no fix within the bound holds); applied to the file, the
// fix leaves no finding of that kind (walls that lead nowhere new may stay
// a quiet note), and the search a state at a time confirms that every floor
// tile and diamond reached from the start before, and every tile it opened,
// is reached from the start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "allegro_headless.h"
#include "leak_fixtures.h"
#include "level/fixes.h"
#include "level/level.h"
#include "level_draw/tiles.h"
#include "maze_fixtures.h"
#include "scratch_dir.h"
#include "state_by_state_search.h"
#include "world/map.h"

namespace {

using maze_test::clean_room;
using maze_test::closed_room;
using maze_test::file_of;
using maze_test::picture;
using maze_test::with_cell;

using maze_test::walled_corner;

struct fix_case {
    const char *name;
    std::string text;
    const char *kind; // the finding's name
    // fix_words of its first fix; "" for any; null for none within the bound
    const char *first_fix;
};

std::vector<fix_case> fix_cases() {
    const std::string room = file_of(clean_room);
    return {
        {"open_border", with_cell(room, 0, 5, "15"), "open-border", "set tile 5 x 0 to 8"},
        {"start_on_wall", with_cell(room, 3, 10, "8"), "start-on-wall", "set tile 10 x 3 to 15"},
        {"wraps", with_cell(room, 1, 4, "65551"), "wraps", "set tile 4 x 1 to 15"},
        {"too_few_numbers", room.substr(0, room.find('\n') + 1), "too-few-numbers", ""},
        {"floor_after_walking", file_of(closed_room), "reachable-after-walking",
         "set tile 5 x 4 to 15"},
        {"unreachable_diamond", file_of(walled_corner), "diamond-after-walking",
         "set tile 3 x 1 to 15"},
        // The corner the hero cuts leads to tile 12 x 2: the wall opened.
        {"leak_across_a_corner", file_of(leak_test::room_behind_a_corner), "wall-entered",
         "set tile 11 x 2 to 15"},
        // The room the first walk leads to gets a door from the room above.
        {"first_walk_leading_somewhere", file_of(leak_test::room_behind_the_first_walk),
         "first-walk", "set tile 3 x 2 to 15"},
        {"leak_beyond_the_bound", file_of(leak_test::room_beyond_the_bound), "first-walk", nullptr},
    };
}

class Fix : public ::testing::TestWithParam<fix_case> {};

TEST_P(Fix, FirstFixMendsItsFinding) {
    const fix_case &c = GetParam();
    ensure_allegro_headless();
    restore_initial_map();
    test_files::scratch_dir dir;
    maze_text maze;
    ASSERT_TRUE(load_maze_text(dir.write("liczby.txt", c.text).c_str(), initial_map, maze));
    tile_set tiles = find_tile_set(maze.path.c_str(), nullptr);
    ASSERT_TRUE(load_tile_set(tiles)) << tiles.why;
    const maze_analysis before = analyse_maze(maze, tiles, false);
    const auto fixes = maze_fixes(maze, before, tiles, false);
    ASSERT_EQ(fixes.size(), before.findings.size());
    std::size_t which = before.findings.size();
    for (std::size_t i = 0; i < before.findings.size(); i++)
        if (before.findings[i].name == c.kind && which == before.findings.size())
            which = i;
    ASSERT_LT(which, before.findings.size()) << "no [" << c.kind << "] finding";
    ASSERT_NE(before.findings[which].level, severity::note) << before.findings[which].message;
    if (c.first_fix == nullptr) {
        EXPECT_TRUE(fixes[which].empty()) << fix_words(fixes[which].front());
        EXPECT_EQ(no_fix_words(before.findings[which], fixes[which]),
                  "none found that changes at most 3 tiles");
        release_tile_set(tiles);
        restore_initial_map();
        return;
    }
    ASSERT_FALSE(fixes[which].empty()) << before.findings[which].message;
    EXPECT_EQ(no_fix_words(before.findings[which], fixes[which]), "");
    const tile_fix &fix = fixes[which].front();
    if (c.first_fix[0] != '\0') {
        EXPECT_EQ(fix_words(fix), c.first_fix);
    }

    maze_text after = maze;
    after.bytes = text_with_fix(maze, fix);
    read_maze_bytes(after, initial_map);
    const maze_analysis checked = analyse_maze(after, tiles, false);
    release_tile_set(tiles);
    for (const finding &f : checked.findings)
        EXPECT_FALSE(f.name == c.kind && f.level != severity::note) << f.message;
    // A fix that leaves the grid the game reads as it was (the numbers of
    // a short file written out) leaves the reach too.
    if (std::memcmp(maze.grid, after.grid, sizeof maze.grid) == 0) {
        restore_initial_map();
        return;
    }
    // What was reached, by the check's own search; then the search a state
    // at a time, asked for all of it and for every tile opened.
    const exploration was = explore_grid(maze.grid, premise::start);
    search_goal wanted;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int col = 0; col < MAP_COLUMNS; col++)
            wanted.tiles[r][col] = was.entered[r][col] && maze.grid[r][col] != WALL_TILE &&
                                   after.grid[r][col] != WALL_TILE;
    for (const tile_change &t : fix)
        wanted.tiles[t.row][t.column] |= t.code != WALL_TILE;
    for (int d = 0; d < SLOT_COUNT; d++)
        wanted.diamonds += was.diamond_reached[d];
    const exploration is = search_closed_state_by_state(after.grid, cell_marks{}, &wanted).reach;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int col = 0; col < MAP_COLUMNS; col++)
            EXPECT_TRUE(!wanted.tiles[r][col] || is.entered[r][col])
                << "lost " << tile_name(col, r);
    for (int d = 0; d < SLOT_COUNT; d++)
        EXPECT_TRUE(!was.diamond_reached[d] || is.diamond_reached[d]) << "lost diamond " << d + 1;
    restore_initial_map();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Fix, ::testing::ValuesIn(fix_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// How the proof of a fix judges walls the hero steps into: a leak is
// mended once it leads nowhere new (a quiet note of its walls may stay);
// there is one first walk, wherever its walls lie; and a note of walls that
// now lead somewhere is a new warning.
TEST(FixProof, LeakMendedOnceItLeadsNowhereNew) {
    const auto leak = [](severity level, const char *name, cell_group cells) {
        return finding{level, whole_file, 0, "", name, std::move(cells)};
    };
    const finding wall = leak(severity::warning, "wall-entered", {{5, 5}, {6, 5}});
    const finding quiet = leak(severity::note, "wall-entered", {{8, 8}});
    const finding walk = leak(severity::warning, "first-walk", {{2, 2}});
    maze_analysis before;
    before.findings = {wall, quiet, walk};
    struct judged {
        const char *what;
        std::size_t mended; // of before's findings
        std::vector<finding> after;
        bool holds;
    };
    const judged cases[] = {
        {"leads nowhere now: a note",
         0,
         {leak(severity::note, "wall-entered", {{6, 5}}), walk},
         true},
        {"gone", 0, {quiet, walk}, true},
        {"part still leads somewhere",
         0,
         {leak(severity::warning, "wall-entered", {{6, 5}})},
         false},
        {"the note leads somewhere now",
         0,
         {leak(severity::warning, "wall-entered", {{8, 8}}), walk},
         false},
        {"the first walk leads somewhere over other walls",
         2,
         {wall, leak(severity::warning, "first-walk", {{3, 3}})},
         false},
        {"the first walk leads nowhere new",
         2,
         {wall, quiet, leak(severity::note, "first-walk", {{2, 2}})},
         true},
    };
    const maze_grid grid = {};
    for (const judged &c : cases) {
        maze_analysis after;
        after.findings = c.after;
        EXPECT_EQ(fix_holds(grid, before, c.mended, grid, after), c.holds) << c.what;
    }
}

// A fix changes only the numbers of the cells it sets and writes the cells
// the file does not hold after its text: every other byte stays.
TEST(FixText, RewritesNumbersInPlaceAndKeepsTheRest) {
    restore_initial_map();
    maze_text maze;
    maze.bytes = "8  8\t8\r\n# note\n";
    read_maze_bytes(maze, initial_map);
    EXPECT_EQ(text_with_fix(maze, {{1, 0, 15}}), "8 15\t8\r\n# note\n") << "in line";
    EXPECT_EQ(text_with_fix(maze, {{2, 0, 123}}), "8  8\t123\r\n# note\n");
    maze.bytes = " 8 15\n";
    read_maze_bytes(maze, initial_map);
    EXPECT_EQ(text_with_fix(maze, {{1, 0, 8}}), " 8  8\n");
    maze.bytes = "8 8 8";
    read_maze_bytes(maze, initial_map);
    const std::string longer = text_with_fix(maze, {{1, 0, 123}, {3, 0, 7}, {4, 0, 9}});
    EXPECT_EQ(longer, "8 123 8 7 9 ");
}

} // namespace
