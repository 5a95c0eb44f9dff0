// Fixes of findings: a table of small mazes, one per kind of finding a
// change of tiles mends, each with the fix that must come first; applied to
// the file, the fix leaves no finding of that kind, and the whole-state
// search confirms every floor tile it opened is reached from the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allegro_headless.h"
#include "level/fixes.h"
#include "level/level.h"
#include "level_draw/tiles.h"
#include "maze_fixtures.h"
#include "scratch_dir.h"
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
    const char *kind;      // the finding's name
    const char *first_fix; // fix_words of its first fix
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
    ASSERT_FALSE(fixes[which].empty()) << before.findings[which].message;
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
        EXPECT_NE(f.name, c.kind) << f.message;
    // The independent whole-state search reaches every tile the fix opened.
    const exploration whole = explore_grid(after.grid, premise::start);
    for (const tile_change &t : fix) {
        if (t.code != WALL_TILE) {
            EXPECT_TRUE(whole.entered[t.row][t.column]) << tile_name(t.column, t.row);
        }
    }
    restore_initial_map();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Fix, ::testing::ValuesIn(fix_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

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
