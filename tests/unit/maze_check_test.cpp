// What `labirynt-maze check` finds in a maze file: a table of small maze
// files, each with the exact findings it must give, in order (severity, line,
// column and the words that matter). Cell findings point at the number that
// sets the cell and name it as the game's readouts do, "tile C x R", from 0;
// a part in brackets is the finding's name.
//
// The mazes are written as text_of writes them: the number of cell
// (row, column), both from 0, is on line row + 1 and ends at column
// 3 * column + 2. Most are the clean room (maze_fixtures.h) with a change
// or two.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "allegro_headless.h"
#include "level/level.h"
#include "level_draw/tiles.h"
#include "maze_fixtures.h"
#include "scratch_dir.h"
#include "world/world.h"

// Severities by name in failure messages.
static void PrintTo(severity level, std::ostream *out) {
    *out << (level == severity::error ? "error" : level == severity::warning ? "warning" : "note");
}

namespace {

using maze_test::clean_room;
using maze_test::corner_cut;
using maze_test::file_of;
using maze_test::picture;
using maze_test::with_cell;

struct expected {
    severity level;
    int line; // 0: a finding about the whole file
    int column;
    std::vector<std::string> says; // parts of the message, in any order
};

// The tile set a case is checked with.
enum class tiles {
    bundled,           // the game's own, 160 x 160: codes 0 to 15
    named_160_by_120,  // --tiles: codes 0 to 11 only
    named_150_by_160,  // --tiles: codes 3, 7, 11 and 15 cut off on the right
    broken_beside_maze // a mapa.bmp beside the maze that will not load
};

struct check_case {
    const char *name;
    std::string text;
    std::vector<expected> findings;
    tiles tile_set = tiles::bundled;
    const picture *before = &clean_room; // the maze loaded before
    // Only what the reading finds: for a file whose grid is the clean room
    // itself (its cells the file does not set keep the clean room's codes),
    // where the rest of the check finds nothing, as clean_room shows. Spares
    // a search of the room for each.
    bool reading_only = false;
};

check_case reading(const char *name, std::string text, std::vector<expected> findings) {
    return {name, std::move(text), std::move(findings), tiles::bundled, &clean_room, true};
}

std::vector<check_case> check_cases() {
    const std::string room = file_of(clean_room);
    std::string no_last_line = room.substr(0, room.size() - 60);

    const std::string room_of_1 = file_of(clean_room, 1);

    const severity error = severity::error, warning = severity::warning, note = severity::note;
    return {
        {"clean_room", room, {}},

        // Reading stops early: the game reads the numbers before the spot,
        // and the cells from there on keep the maze loaded before.
        reading("byte_order_mark", "\xEF\xBB\xBF" + room,
                {{error,
                  1,
                  1,
                  {"[byte-order-mark]", "cannot read a number here", "UTF-8 byte-order mark",
                   "reads nothing at all", "reads 0 of the 300 numbers", "from tile 0 x 0 on",
                   "keep the codes of the maze loaded before"}}}),
        reading("decimal_point", with_cell(room, 5, 3, "8.0"),
                {{error,
                  6,
                  12,
                  {"[reading-stops]", "a decimal point", "reads 104 of the 300 numbers",
                   "from tile 4 x 5 on"}}}),
        reading("comment", room.substr(0, 119) + " # the top corridor" + room.substr(119),
                {{error,
                  2,
                  61,
                  {"[reading-stops]", "a comment", "reads 40 of the 300 numbers",
                   "from tile 0 x 2 on"}}}),
        reading("decimal_comma", with_cell(room, 5, 3, "8,5"),
                {{error, 6, 12, {"a decimal comma", "reads 104 of the 300 numbers"}}}),
        reading("slash_comment", "// the first level\n" + room,
                {{error, 1, 1, {"a comment", "reads 0 of the 300 numbers"}}}),
        reading("nul_byte", with_cell(room, 0, 1, std::string("8\0", 2)),
                {{error,
                  1,
                  6,
                  {"[reading-stops]", "the byte 0x00, which cannot begin a number",
                   "reads 2 of the 300 numbers", "from tile 2 x 0 on"}}}),
        reading("letter", with_cell(room, 7, 2, "l5"),
                {{error,
                  8,
                  8,
                  {"a letter ('l')", "reads 142 of the 300 numbers", "from tile 2 x 7 on"}}}),
        // A lone sign is taken and its read fails: that one cell is skipped.
        reading("lone_sign", with_cell(room, 4, 0, "-"),
                {{error,
                  5,
                  2,
                  {"[lone-sign]", "a sign with no digits after it", "skips tile 0 x 4",
                   "keeps the code of the maze loaded before"}}}),
        // A sign before a letter: the cell is skipped, then reading stops.
        reading("sign_then_letter", with_cell(room, 6, 2, "+x"),
                {{error, 7, 8, {"a sign with no digits after it", "skips tile 2 x 6"}},
                 {error,
                  7,
                  9,
                  {"a letter ('x')", "reads 122 of the 300 numbers", "from tile 3 x 6 on"}}}),
        reading("too_few_numbers", no_last_line,
                {{error,
                  15,
                  1,
                  {"[too-few-numbers]", "the file ends after 280 numbers", "reads 300",
                   "from tile 0 x 14 on"}}}),
        reading(
            "empty_file", "",
            {{error, 1, 1, {"[too-few-numbers]", "the file holds no numbers", "reads nothing"}}}),
        reading(
            "too_many_numbers", room + " 8 8\n",
            {{warning,
              16,
              2,
              {"[extra-numbers]", "a 301st number", "ignores this one and everything after it"}}}),

        // Numbers past 16 bits: the code the game reads, and what that code
        // is (4464 has no tile, and is floor).
        {"numbers_that_wrap",
         with_cell(with_cell(room, 0, 3, "65544"), 2, 5, "70000"),
         {{warning,
           1,
           11,
           {"[wraps]", "65544 lies outside -32768 to 32767", "reads it as 8 (a wall)"}},
          {warning, 3, 16, {"70000 lies outside -32768 to 32767", "reads it as 4464 (floor)"}},
          {warning, 3, 16, {"[no-tile]", "code 4464 has no tile", "(tile 5 x 2)", "floor"}}}},
        // A long number is quoted by its ends and its length, not whole.
        {"long_number_quoted_by_its_ends",
         with_cell(room, 0, 3, "1" + std::string(58, '0') + "8"),
         {{warning,
           1,
           11,
           {"[wraps]", "1000000000...0000000008 (60 digits) lies outside", "reads it as 8"}}}},

        // Codes with no tile in the tile set.
        {"codes_with_no_tile",
         with_cell(with_cell(room, 2, 4, "16"), 1, 6, "-1"),
         {{warning,
           2,
           19,
           {"code -1 has no tile in mapa.bmp (160 x 160 pixels: codes 0 to 15)", "[no-tile]",
            "only the grey background there (tile 6 x 1)", "for the hero it is floor"}},
          {warning,
           3,
           13,
           {"code 16 has no tile in mapa.bmp (160 x 160 pixels: codes 0 to 15)",
            "only the grey background there (tile 4 x 2)"}}}},
        {"smaller_tile_set",
         with_cell(room_of_1, 2, 4, "13"),
         {{warning,
           3,
           14,
           {"code 13 has no tile in small.bmp (160 x 120 pixels: codes 0 to 11)", "[no-tile]",
            "(tile 4 x 2)"}}},
         tiles::named_160_by_120},
        {"tile_cut_off",
         with_cell(room_of_1, 2, 4, "3"),
         {{warning,
           3,
           14,
           {"code 3 has no whole tile in narrow.bmp (150 x 160 pixels: codes 0 to 2)",
            "[part-tile]",
            "only part of a tile there, the grey background around it (tile 4 x 2)"}}},
         tiles::named_150_by_160},

        // The grid: border, start, reach.
        {"start_on_a_wall",
         with_cell(room, 3, 10, "8"),
         {{warning, 4, 31, {"[start-on-wall]", "the hero starts in this cell (tile 10 x 3)"}},
          {note, 4, 31, {"[wall-entered]", "passes into this wall from the start (tile 10 x 3)"}}}},
        // A room no way from the start leads to, and a border cell that is
        // not a wall, which a player who walks before the load reaches (from
        // the wall tile below it, where the load can leave the hero).
        {"room_and_border_reached_only_after_walking",
         file_of({{
             "###############.####",
             "#..........#########",
             "#..........#########",
             "#..........#########",
             "####################",
             "#####..#############",
             "####################",
             "####################",
             "####################",
             "####################",
         }}),
         {{note, 0, 0, {"[loaded-after-walking]", "can stand on any inner tile"}},
          {warning, 1, 46, {"[open-border]", "border cell (tile 15 x 0) is not a wall"}},
          {warning,
           1,
           46,
           {"[reachable-after-walking]", "cannot reach this floor from the start (tile 15 x 0)",
            "hold L", "the hero is then in tile 15 x 0"}},
          {warning,
           6,
           16,
           {"[reachable-after-walking]", "(2 cells from tile 5 x 5)",
            "stand in tile 5 x 5 of the built-in room and hold L"}}}},
        // Floor that no play reaches: a border cell whose only neighbour is
        // the edge of the grid.
        {"border_no_play_reaches",
         file_of({{
             ".###################",
             "#..........#########",
             "#..........#########",
             "#..........#########",
         }}),
         {{warning, 1, 1, {"[open-border]", "border cell (tile 0 x 0) is not a wall"}},
          {warning, 1, 1, {"[unreachable-floor]", "no play reaches this floor (tile 0 x 0)"}}}},
        // One finding per diamond: three lie in the tile 1 x 1, a wall here.
        {"diamonds_only_after_walking",
         file_of({{
             "####################",
             "##.........#########",
             "##.........#########",
             "##.........#########",
         }}),
         {{note, 0, 0, {"[loaded-after-walking]"}},
          {warning, 2, 5, {"[diamond-after-walking]", "diamond 1 lies at (35, 35), in tile 1 x 1"}},
          {warning, 2, 5, {"[diamond-after-walking]", "diamond 3 lies at (35, 35), in tile 1 x 1"}},
          {warning,
           2,
           5,
           {"[diamond-after-walking]", "diamond 4 lies at (35, 35), in tile 1 x 1"}}}},
        // A corner far from the start.
        {"corner_far_from_the_start",
         file_of({{
             "####################",
             "#..........#########",
             "#..........#########",
             "#..........#########",
             "#.##################",
         }}),
         {{note,
           5,
           8,
           {"[wall-entered]", "(2 cells from tile 2 x 4)", "across a corner",
            "reaches nothing through it"}}}},
        // The start tile's open neighbours above and to the right: the hero
        // cuts the corner between them, into the wall at tile 11 x 2, and on
        // into the room that wall alone seals: a warning that names it. The
        // corner into tile 12 x 3 leads nowhere new: a note.
        {"room_behind_a_single_wall",
         file_of({{
             "####################",
             "#..........#########",
             "#..........#.#######",
             "#...........########",
         }}),
         {{warning,
           2,
           35,
           {"[wall-entered]", "passes into this wall from the start (3 cells from tile 11 x 1)",
            "reaches tile 12 x 2, which it reaches no other way", "not across a corner",
            "labirynt-maze way"}},
          {note, 4, 38, {"[wall-entered]", "(tile 12 x 3)", "reaches nothing through it"}}}},
        // The first walk from the start heads for x = 120 through any
        // number of walls when A, first pressed, finds a wall to its left:
        // rooms behind two and three walls on its way, which it alone
        // reaches. The corner the room's row cuts into below the wall
        // stays a note.
        {"double_walled_room_entered_at_the_start",
         file_of({{
             "####################",
             "#..........#########",
             "##########.#########",
             "###.....##.#########",
         }}),
         {{note, 3, 8, {"[wall-entered]", "(2 cells from tile 2 x 2)", "reaches nothing"}},
          {warning,
           3,
           11,
           {"[first-walk]", "crosses these walls (9 cells from tile 3 x 2)",
            "holding A where the tile left of the hero is a wall", "aims the hero at x = 120",
            "open tile 9 x 2 and tile 9 x 3,", "leads to 5 cells from tile 3 x 3"}}}},
        {"triple_walled_room_entered_at_the_start",
         file_of({{
             "####################",
             "#..........#########",
             "##########.#########",
             "###....###.#########",
         }}),
         {{note, 3, 8, {"[wall-entered]", "(2 cells from tile 2 x 2)", "reaches nothing"}},
          {warning,
           3,
           11,
           {"[first-walk]", "(10 cells from tile 3 x 2)", "leads to 4 cells from tile 3 x 3"}}}},

        // The walls the hero passes into run on into a row this file does
        // not set (it ends after two lines): the note points at the first
        // cell of the group that the file sets.
        {"walls_partly_not_set_by_the_file",
         room.substr(0, 120),
         {{error, 3, 1, {"[too-few-numbers]", "the file ends after 40 numbers"}},
          {note, 2, 35, {"[wall-entered]", "(2 cells from tile 11 x 1)"}}},
         tiles::bundled,
         &corner_cut},

        // The file as a whole.
        {"file_too_large",
         room + std::string(MAZE_FILE_LIMIT, ' '),
         {{error,
           0,
           0,
           {"[too-large]", "does not read a maze file over 1048576 bytes (this one has 1049476)",
            "leaves the maze as it was"}}}},
        {"tile_set_beside_will_not_load",
         room,
         {{error,
           0,
           0,
           {"[tile-set-fails]", "mapa.bmp will not load",
            "the game will not start in this directory"}}},
         tiles::broken_beside_maze},
    };
}

void PrintTo(const check_case &c, std::ostream *out) {
    *out << c.name;
}

// A tile set of the given size, every pixel drawn.
std::string write_tile_set(const test_files::scratch_dir &dir, const char *name, int width,
                           int height) {
    BITMAP *image = create_bitmap(width, height);
    clear_to_color(image, makecol(30, 160, 60));
    const std::string path = dir / name;
    EXPECT_EQ(save_bmp(path.c_str(), image, nullptr), 0);
    destroy_bitmap(image);
    return path;
}

class Check : public ::testing::TestWithParam<check_case> {
  protected:
    static void SetUpTestSuite() { ensure_allegro_headless(); }
    void SetUp() override { restore_initial_map(); }
    void TearDown() override { restore_initial_map(); }
};

// Checks a maze file as the check command does, its grid read over the
// clean room (the maze "loaded before").
TEST_P(Check, FindsExactlyWhatTheGameWillDo) {
    const check_case &c = GetParam();
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", c.text);
    std::string named;
    switch (c.tile_set) {
    case tiles::bundled:
        break;
    case tiles::named_160_by_120:
        named = write_tile_set(dir, "small.bmp", 160, 120);
        break;
    case tiles::named_150_by_160:
        named = write_tile_set(dir, "narrow.bmp", 150, 160);
        break;
    case tiles::broken_beside_maze:
        dir.write("mapa.bmp", "BM not really");
        break;
    }

    maze_grid before;
    maze_test::grid_of(*c.before, before);
    maze_text maze;
    ASSERT_TRUE(load_maze_text(path.c_str(), before, maze));
    tile_set set = find_tile_set(path.c_str(), named.empty() ? nullptr : named.c_str());
    const bool failed = !load_tile_set(set);
    ASSERT_TRUE(!failed || set.beside_the_maze) << set.why;
    const std::vector<finding> found =
        c.reading_only ? reading_findings(maze) : analyse_maze(maze, set, failed).findings;
    release_tile_set(set);

    std::string listing = "found:";
    for (const finding &f : found) {
        int line = 0, column = 0;
        if (f.offset != whole_file)
            maze.place(f.offset, line, column);
        listing += "\n  " + std::to_string(line) + ":" + std::to_string(column) + ": " + f.message +
                   " [" + f.name + "]";
    }
    SCOPED_TRACE(listing);
    for (std::size_t i = 0; i < std::max(found.size(), c.findings.size()); i++) {
        SCOPED_TRACE("finding " + std::to_string(i + 1));
        if (i >= found.size()) {
            ADD_FAILURE() << "missing: \"" << c.findings[i].says.front() << "\"";
            continue;
        }
        if (i >= c.findings.size()) {
            ADD_FAILURE() << "not expected: " << found[i].message;
            continue;
        }
        const expected &want = c.findings[i];
        int line = 0, column = 0;
        if (found[i].offset != whole_file)
            maze.place(found[i].offset, line, column);
        EXPECT_EQ(found[i].level, want.level) << found[i].message;
        EXPECT_EQ(line, want.line) << found[i].message;
        EXPECT_EQ(column, want.column) << found[i].message;
        for (const std::string &part : want.says)
            if (part[0] == '[')
                EXPECT_EQ("[" + found[i].name + "]", part) << found[i].message;
            else
                EXPECT_NE(found[i].message.find(part), std::string::npos)
                    << "\"" << part << "\" is not in: " << found[i].message;
    }
}

INSTANTIATE_TEST_SUITE_P(MazeFiles, Check, ::testing::ValuesIn(check_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The editor checks its grid as it is, the tool a file: a file that sets
// every cell gives the same findings, in the same order, about the same
// cells, as its grid does. The maze: diamonds only a walk before the load
// reaches (and the note about the whole file), a code with no tile, an
// open border and the walls the hero passes into through it.
TEST(GridAndFile, SameFindingsWhereTheFileSetsEveryCell) {
    ensure_allegro_headless();
    restore_initial_map();
    std::string text;
    for (const check_case &c : check_cases())
        if (std::string(c.name) == "diamonds_only_after_walking")
            text = with_cell(with_cell(c.text, 2, 4, "16"), 0, 5, "15");
    test_files::scratch_dir dir;
    maze_text maze;
    ASSERT_TRUE(load_maze_text(dir.write("liczby.txt", text).c_str(), initial_map, maze));
    ASSERT_EQ(maze.numbers_read(), MAZE_CELLS);
    tile_set set = find_tile_set(maze.path.c_str(), nullptr);
    ASSERT_TRUE(load_tile_set(set)) << set.why;
    const std::vector<finding> from_file = analyse_maze(maze, set, false).findings;
    const std::vector<finding> from_grid = check_grid(maze.grid, set, false).findings;
    release_tile_set(set);
    std::set<std::string> names;
    for (const finding &f : from_file)
        names.insert(f.name);
    EXPECT_EQ(names, (std::set<std::string>{"loaded-after-walking", "diamond-after-walking",
                                            "no-tile", "open-border", "wall-entered"}));
    ASSERT_EQ(from_grid.size(), from_file.size());
    for (std::size_t i = 0; i < from_file.size(); i++) {
        SCOPED_TRACE(from_file[i].message);
        EXPECT_EQ(from_grid[i].name, from_file[i].name);
        EXPECT_EQ(from_grid[i].message, from_file[i].message);
        EXPECT_EQ(from_grid[i].cells, from_file[i].cells);
        EXPECT_EQ(from_grid[i].offset, whole_file) << "a grid has no text to point into";
    }
    restore_initial_map();
}

} // namespace
