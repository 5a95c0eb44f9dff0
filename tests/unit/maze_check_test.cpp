// What `labirynt-maze check` finds in a maze file: a table of small maze
// files, each with the exact findings it must give, in order (severity, line,
// column and the words that matter). Cell findings point at the number that
// sets the cell and name it by row and column, both from 1.
//
// The mazes are written as text_of writes them: the number of cell
// (row, column), both from 0, is on line row + 1 and ends at column
// 3 * column + 2. Most are the clean room (maze_fixtures.h) with a change
// or two.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "allegro_headless.h"
#include "maze_fixtures.h"
#include "maze_tool/check.h"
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
                  {"cannot read a number here", "UTF-8 byte-order mark", "reads nothing at all",
                   "reads 0 of the 300 numbers", "from row 1, column 1 on",
                   "keep the codes of the maze loaded before"}}}),
        reading("decimal_point", with_cell(room, 5, 3, "8.0"),
                {{error,
                  6,
                  12,
                  {"a decimal point", "reads 104 of the 300 numbers", "from row 6, column 5 on"}}}),
        reading("comment", room.substr(0, 119) + " # the top corridor" + room.substr(119),
                {{error,
                  2,
                  61,
                  {"a comment", "reads 40 of the 300 numbers", "from row 3, column 1 on"}}}),
        reading("decimal_comma", with_cell(room, 5, 3, "8,5"),
                {{error, 6, 12, {"a decimal comma", "reads 104 of the 300 numbers"}}}),
        reading("slash_comment", "// the first level\n" + room,
                {{error, 1, 1, {"a comment", "reads 0 of the 300 numbers"}}}),
        reading("nul_byte", with_cell(room, 0, 1, std::string("8\0", 2)),
                {{error,
                  1,
                  6,
                  {"the byte 0x00, which cannot begin a number", "reads 2 of the 300 numbers",
                   "from row 1, column 3 on"}}}),
        reading("letter", with_cell(room, 7, 2, "l5"),
                {{error,
                  8,
                  8,
                  {"a letter ('l')", "reads 142 of the 300 numbers", "from row 8, column 3 on"}}}),
        // A lone sign is taken and its read fails: that one cell is skipped.
        reading("lone_sign", with_cell(room, 4, 0, "-"),
                {{error,
                  5,
                  2,
                  {"a sign with no digits after it", "skips row 5, column 1",
                   "keeps the code of the maze loaded before"}}}),
        // A sign before a letter: the cell is skipped, then reading stops.
        reading("sign_then_letter", with_cell(room, 6, 2, "+x"),
                {{error, 7, 8, {"a sign with no digits after it", "skips row 7, column 3"}},
                 {error,
                  7,
                  9,
                  {"a letter ('x')", "reads 122 of the 300 numbers", "from row 7, column 4 on"}}}),
        reading("too_few_numbers", no_last_line,
                {{error,
                  15,
                  1,
                  {"the file ends after 280 numbers", "reads 300", "from row 15, column 1 on"}}}),
        reading("empty_file", "", {{error, 1, 1, {"the file holds no numbers", "reads nothing"}}}),
        reading("too_many_numbers", room + " 8 8\n",
                {{warning, 16, 2, {"a 301st number", "ignores this one and everything after it"}}}),

        // Numbers past 16 bits: the code the game reads, and what that code
        // is (4464 has no tile, and is floor).
        {"numbers_that_wrap",
         with_cell(with_cell(room, 0, 3, "65544"), 2, 5, "70000"),
         {{warning, 1, 11, {"65544 lies outside -32768 to 32767", "reads it as 8 (a wall)"}},
          {warning, 3, 16, {"70000 lies outside -32768 to 32767", "reads it as 4464 (floor)"}},
          {warning, 3, 16, {"code 4464 has no tile", "row 3, column 6", "floor"}}}},

        // Codes with no tile in the tile set.
        {"codes_with_no_tile",
         with_cell(with_cell(room, 2, 4, "16"), 1, 6, "-1"),
         {{warning,
           2,
           19,
           {"code -1 has no tile in mapa.bmp (160 x 160 pixels: codes 0 to 15)",
            "the player sees no tile in row 2, column 7", "for the hero it is floor"}},
          {warning,
           3,
           13,
           {"code 16 has no tile in mapa.bmp (160 x 160 pixels: codes 0 to 15)",
            "the player sees no tile in row 3, column 5"}}}},
        {"smaller_tile_set",
         with_cell(room_of_1, 2, 4, "13"),
         {{warning,
           3,
           14,
           {"code 13 has no tile in small.bmp (160 x 120 pixels: codes 0 to 11)",
            "no tile in row 3, column 5"}}},
         tiles::named_160_by_120},
        {"tile_cut_off",
         with_cell(room_of_1, 2, 4, "3"),
         {{warning,
           3,
           14,
           {"code 3 has no whole tile in narrow.bmp (150 x 160 pixels: codes 0 to 2)",
            "only part of a tile in row 3, column 5"}}},
         tiles::named_150_by_160},

        // The grid: border, start, reach.
        {"start_on_a_wall",
         with_cell(room, 3, 10, "8"),
         {{warning, 4, 31, {"the hero starts in this cell (row 4, column 11), which is a wall"}}}},
        // One finding per region of floor the hero cannot reach; a border
        // cell that is not a wall, here one of them.
        {"unreachable_floor_and_open_border",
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
         {{warning, 1, 46, {"border cell (row 1, column 16) is not a wall", "make it 8"}},
          {warning, 1, 46, {"never reach this floor", "the cell at row 1, column 16"}},
          {warning, 6, 16, {"never reach this floor", "2 cells from row 6, column 6"}}}},
        // One finding per diamond: three lie in the tile at row 2, column 2.
        {"unreachable_diamonds",
         file_of({{
             "####################",
             "##.........#########",
             "##.........#########",
             "##.........#########",
         }}),
         {{warning, 2, 5, {"diamond 1 lies at (35, 35), in row 2, column 2", "never pick it up"}},
          {warning, 2, 5, {"diamond 3 lies at (35, 35), in row 2, column 2", "never pick it up"}},
          {warning, 2, 5, {"diamond 4 lies at (35, 35), in row 2, column 2", "never pick it up"}}}},
        // A corner far from the start: the way there and in is a long one.
        {"corner_far_from_the_start",
         file_of({{
             "####################",
             "#..........#########",
             "#..........#########",
             "#..........#########",
             "#.##################",
         }}),
         {{note, 5, 8, {"can pass into walls", "(row 5, column 3)", "from the start"}}}},
        // The start tile's open neighbours above and to the right: the hero
        // cuts the corner between them, into the wall at row 3, column 12,
        // and on into the room that wall alone seals.
        {"room_behind_a_single_wall",
         file_of({{
             "####################",
             "#..........#########",
             "#..........#.#######",
             "#...........########",
         }}),
         {{note,
           3,
           35,
           {"the hero can pass into walls in this maze, as into this one (row 3, column 12)",
            "from the start", "hold", "a double wall holds"}}}},
        // Behind two walls, a room the hero cannot get into.
        {"room_behind_a_double_wall",
         file_of({{
             "####################",
             "#..........#########",
             "#..........##..#####",
             "#...........########",
         }}),
         {{note, 3, 35, {"can pass into walls", "(row 3, column 12)"}},
          {warning, 3, 40, {"never reach this floor", "2 cells from row 3, column 14"}}}},

        // The wall the hero cuts into is not set by this file, which ends
        // after two lines: the note cannot point at its number.
        {"wall_not_set_by_the_file",
         room.substr(0, 120),
         {{note, 0, 0, {"can pass into walls", "(row 3, column 12)"}},
          {error, 3, 1, {"the file ends after 40 numbers"}}},
         tiles::bundled,
         &corner_cut},

        // The file as a whole.
        {"file_too_large",
         room + std::string(MAZE_FILE_LIMIT, ' '),
         {{error,
           0,
           0,
           {"does not read a maze file over 1048576 bytes (this one has 1049476)",
            "leaves the maze as it was"}}}},
        {"tile_set_beside_will_not_load",
         room,
         {{error, 0, 0, {"mapa.bmp will not load", "the game will not start in this directory"}}},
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

// A note that the hero can pass into walls gives one way in, from the start:
// "from the start, hold S+D for 5 steps, then hold W for 21 steps". Walked
// with the game's own logic step, on the maze now in `map`, it must take the
// hero into the window of the wall tile it names.
void expect_way_into_the_wall(const std::string &note) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        note, m,
        std::regex(
            R"(as into this one \(row (\d+), column (\d+)\): from the start, (.*?)\. A wall)")))
        << note;
    const int row = std::stoi(m[1]) - 1, column = std::stoi(m[2]) - 1;
    EXPECT_EQ(map[row][column], WALL_TILE);
    const std::string way = m[3];
    EXPECT_EQ(way.find("and so on"), std::string::npos) << note;

    world_state world;
    start_world(world);
    bool inside = false;
    const std::regex stretch(R"((hold ([WASD+]+)|let go) for (\d+) steps?)");
    for (auto s = std::sregex_iterator(way.begin(), way.end(), stretch);
         s != std::sregex_iterator(); ++s) {
        const std::string held = (*s)[2];
        input_record keys;
        keys.up = held.find('W') != std::string::npos;
        keys.left = held.find('A') != std::string::npos;
        keys.down = held.find('S') != std::string::npos;
        keys.right = held.find('D') != std::string::npos;
        for (int i = std::stoi((*s)[3]); i > 0; i--) {
            run_tick(world, keys);
            inside = inside || in_tile_window(hero.x, hero.y, column, row);
        }
    }
    EXPECT_TRUE(inside) << "the way leaves the hero at " << hero.x << ", " << hero.y << ": "
                        << note;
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
        listing += "\n  " + std::to_string(line) + ":" + std::to_string(column) + ": " + f.message;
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
            EXPECT_NE(found[i].message.find(part), std::string::npos)
                << "\"" << part << "\" is not in: " << found[i].message;
        if (found[i].level == severity::note) {
            std::memcpy(map, maze.grid, sizeof map);
            expect_way_into_the_wall(found[i].message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MazeFiles, Check, ::testing::ValuesIn(check_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
