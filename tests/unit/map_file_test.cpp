// Reading the maze from "liczby.txt", the file people edit by hand: every
// input gives what 300 formatted reads of "%d" give, numbers of any length
// keep their low 16 bits, and a file that cannot be read changes nothing.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../fuzz/maze_reference.h"
#include "maze_fixtures.h"
#include "world/game_constants.h"
#include "world/map_file.h"
#include "world_test_support.h"

namespace {

namespace fs = std::filesystem;
using grid = std::int16_t[MAP_ROWS][MAP_COLUMNS];

constexpr int keep = INT_MIN;     // expected: the cell keeps its code
constexpr std::int16_t base = 99; // every cell's code before a read; no sample is 99

void fill(grid &g, std::int16_t code) {
    for (auto &row : g)
        for (auto &cell : row)
            cell = code;
}

// "v0 v1 ... v(n-1)", with `separator(k)` before number k, and the values.
int sample_value(int k) {
    return (k * 37) % 101 - 30;
}
std::string numbers(int count, std::string (*separator)(int)) {
    std::string text;
    for (int k = 0; k < count; k++)
        text += separator(k) + std::to_string(sample_value(k));
    return text;
}
std::vector<int> sample_values(int count) {
    std::vector<int> values;
    for (int k = 0; k < count; k++)
        values.push_back(sample_value(k));
    return values;
}
std::string one_line(int k) {
    return k == 0 ? "" : " ";
}
std::string twenty_a_line(int k) {
    return k == 0 ? "" : k % 20 == 0 ? "\n" : " ";
}
std::string every_white_space(int k) {
    static const char *const spaces[] = {"\t", "\r\n", "\v", "\f", "  \n\n ", " "};
    return spaces[k % 6];
}

struct reader_case {
    const char *name;
    std::string text;
    std::vector<int> expected; // the first cells in reading order; the rest keep `base`
};

std::vector<reader_case> reader_cases() {
    const std::string nines(99, '9');
    return {
        {"one_line", numbers(300, one_line), sample_values(300)},
        {"fifteen_lines", numbers(300, twenty_a_line) + "\n", sample_values(300)},
        {"every_white_space", numbers(300, every_white_space), sample_values(300)},
        {"250_numbers", numbers(250, twenty_a_line), sample_values(250)},
        {"word_as_101st_item", numbers(100, one_line) + " sciana " + numbers(199, one_line),
         sample_values(100)},
        {"more_than_300", numbers(300, one_line) + " 8 8 8 8 8", sample_values(300)},
        {"junk_after_300", numbers(300, one_line) + " @#!", sample_values(300)},
        {"signs_and_16_bits",
         "+5 -7 +0 -0 -32768 32767 32768 -32769 65535 65536 65544 -65528",
         {5, -7, 0, 0, -32768, 32767, -32768, 32767, -1, 0, 8, 8}},
        // 8 + 65536 k is a wall for every k, whatever the length.
        {"huge_numbers",
         "4294967304 -4294967288 18446744073709551624 9223372036854775808 "
         "-9223372036854775808 1" +
             std::string(100, '0') + "8 -" + nines + "2 65536" + std::string(29, '0') +
             "8 000000000000000000000000000000015 99999999999999999999 -99999999999999999999",
         {8, 8, 8, 0, 0, 8, 8, 8, 15, -1, 1}},
        {"sign_before_a_space", "- 5 6", {keep, 5, 6}},
        {"two_signs", "+-3 4", {keep, -3, 4}},
        {"lone_sign_at_the_end", "5 -", {5}},
        {"number_then_a_word", "12abc 5", {12}},
        {"signs_between_numbers", "3-4+5", {3, -4, 5}},
        {"hex", "0x1F 5", {0}},
        {"decimal_point", "1.5 2", {1}},
        {"empty", "", {}},
        {"white_space_only", " \n\t\r\n ", {}},
        {"binary_garbage", std::string("\x7f\x00\xff\xfe 1 2", 8), {}},
        {"nul_between_numbers", std::string("5 \0 6", 5), {5}},
        {"non_breaking_space",
         "\xc2\xa0"
         "5",
         {}},
        {"number_across_the_read_block",
         std::string(4093, ' ') + "12345 -7 " + std::string(8000, ' ') + "-6",
         {12345, -7, -6}},
        {"long_leading_zeros", std::string(9000, '0') + "65544 1" + std::string(9000, '0'), {8, 0}},
    };
}

void expected_grid(const reader_case &c, grid &g) {
    fill(g, base);
    for (std::size_t k = 0; k < c.expected.size(); k++)
        if (c.expected[k] != keep)
            g[k / MAP_COLUMNS][k % MAP_COLUMNS] = static_cast<std::int16_t>(c.expected[k]);
}

class Reader : public ::testing::TestWithParam<reader_case> {};

TEST_P(Reader, ReadsLikeTheFormattedRead) {
    const reader_case &c = GetParam();
    grid expected;
    expected_grid(c, expected);

    grid from_text;
    fill(from_text, base);
    read_maze_text(c.text.data(), c.text.size(), from_text);
    EXPECT_EQ(0, std::memcmp(from_text, expected, sizeof expected)) << "from text in memory";

    grid from_file;
    fill(from_file, base);
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(c.text.data(), 1, c.text.size(), file);
    std::fflush(file);
    ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);
    read_maze_fd(fileno(file), MAZE_FILE_LIMIT, from_file);
    std::fclose(file);
    EXPECT_EQ(0, std::memcmp(from_file, expected, sizeof expected)) << "from a file";

    grid from_fscanf;
    fill(from_fscanf, base);
    maze_reference::scanf_maze(c.text.data(), c.text.size(), from_fscanf);
    EXPECT_EQ(0, std::memcmp(from_fscanf, expected, sizeof expected)) << "by fscanf";
}

INSTANTIATE_TEST_SUITE_P(Files, Reader, ::testing::ValuesIn(reader_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The maze file in a fresh directory that the test works in.
class ReloadMap : public world_test::WorldInTempDirTest {
  protected:
    static void write_maze(const std::string &text) {
        std::ofstream(MAZE_FILE, std::ios::binary | std::ios::trunc) << text;
    }
    static bool map_is(const grid &expected) { return std::memcmp(map, expected, sizeof map) == 0; }
};

TEST_F(ReloadMap, FileReplacesTheMap) {
    write_maze(numbers(300, twenty_a_line));
    reload_map();
    grid expected;
    expected_grid({"", "", sample_values(300)}, expected);
    EXPECT_TRUE(map_is(expected));
}

TEST_F(ReloadMap, ShortFileChangesOnlyTheFirstCells) {
    write_maze("1 2 3");
    reload_map();
    grid expected;
    std::memcpy(expected, initial_map, sizeof expected);
    expected[0][0] = 1;
    expected[0][1] = 2;
    expected[0][2] = 3;
    EXPECT_TRUE(map_is(expected));
}

// Whatever lies at the maze file's name, the reload never blocks on it and
// reads only a regular file of sane size; anything else leaves the map.
struct not_read_case {
    const char *name;
    bool (*make)(); // puts something at the maze file's name; false when it cannot here
    maze_file_status status;
};

bool make_nothing() {
    return true;
}
bool make_directory() {
    return fs::create_directory(MAZE_FILE);
}
bool make_fifo() { // with no writer: opening it for reading would block
    return mkfifo(MAZE_FILE, 0600) == 0;
}
bool make_link_to_fifo() {
    return mkfifo("pipe", 0600) == 0 && symlink("pipe", MAZE_FILE) == 0;
}
bool make_link_to_device() {
    return symlink("/dev/zero", MAZE_FILE) == 0; // endless, were it read
}
bool make_dangling_link() {
    return symlink("nowhere", MAZE_FILE) == 0;
}
bool make_socket() {
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, MAZE_FILE);
    const bool made =
        s >= 0 && bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (s >= 0)
        close(s);
    return made;
}
bool make_file_over_the_limit() { // numbers at its very start, then white space
    std::ofstream file(MAZE_FILE, std::ios::binary);
    file << "8 8 8 8" << std::string(MAZE_FILE_LIMIT, ' ');
    return bool(file);
}
bool make_path_through_a_file() { // the maze file is a file, so this has no parent dir
    std::ofstream(MAZE_FILE) << "1 2 3";
    return true;
}

const not_read_case not_read_cases[] = {
    {"NoFile", make_nothing, maze_file_status::missing},
    {"Directory", make_directory, maze_file_status::not_regular},
    {"NamedPipe", make_fifo, maze_file_status::not_regular},
    {"LinkToANamedPipe", make_link_to_fifo, maze_file_status::not_regular},
    {"LinkToADevice", make_link_to_device, maze_file_status::not_regular},
    {"DanglingLink", make_dangling_link, maze_file_status::missing},
    {"Socket", make_socket, maze_file_status::not_regular},
    {"OverTheLimit", make_file_over_the_limit, maze_file_status::too_large},
};

class MazeFileNotRead : public ReloadMap, public ::testing::WithParamInterface<not_read_case> {};

TEST_P(MazeFileNotRead, LeavesTheMapAndNeverBlocks) {
    ASSERT_TRUE(GetParam().make()) << "cannot make the file here";
    const maze_file file = open_maze_file(MAZE_FILE);
    EXPECT_EQ(file.status, GetParam().status);
    EXPECT_EQ(file.fd, -1);

    map[5][5] = -3;
    grid before;
    std::memcpy(before, map, sizeof before);
    reload_map();
    EXPECT_TRUE(map_is(before));
}

INSTANTIATE_TEST_SUITE_P(Kinds, MazeFileNotRead, ::testing::ValuesIn(not_read_cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReloadMap, PathThroughAFileIsMissing) {
    make_path_through_a_file();
    EXPECT_EQ(open_maze_file((std::string(MAZE_FILE) + "/" + MAZE_FILE).c_str()).status,
              maze_file_status::missing);
}

// A file of exactly the limit is still read, to its last byte.
TEST_F(ReloadMap, FileOfExactlyTheLimitIsRead) {
    const std::string tail = " 1 2 3";
    write_maze(std::string(MAZE_FILE_LIMIT - tail.size(), ' ') + tail);
    const maze_file file = open_maze_file(MAZE_FILE);
    ASSERT_EQ(file.status, maze_file_status::open);
    EXPECT_EQ(file.size, static_cast<std::int64_t>(MAZE_FILE_LIMIT));
    close(file.fd);
    reload_map();
    EXPECT_EQ(map[0][0], 1);
    EXPECT_EQ(map[0][1], 2);
    EXPECT_EQ(map[0][2], 3);
}

// L held reads the file afresh in every step, as the step's last action: the
// hero's scan in the same step still sees the map from before.
TEST_F(ReloadMap, HeldLReadsTheFileInEveryStep) {
    grid walled;
    std::memcpy(walled, initial_map, sizeof walled);
    walled[3][11] = WALL_TILE;
    write_maze(maze_test::text_of(walled));
    world_test::hold_letters("DL");
    world_test::step(world);
    EXPECT_TRUE(map_is(walled));
    EXPECT_EQ(world.motion.doc_x, 435); // aimed before the wall was read

    write_maze("1 2");
    world_test::hold_letters("L");
    world_test::step(world);
    EXPECT_EQ(map[0][0], 1);
    EXPECT_EQ(map[0][1], 2);
    EXPECT_EQ(map[3][11], WALL_TILE);

    write_maze("3");
    world_test::step(world);
    EXPECT_EQ(map[0][0], 3);

    write_maze("4");
    world_test::hold_letters("");
    world_test::step(world, 3);
    EXPECT_EQ(map[0][0], 3); // not read without L

    EXPECT_EQ(hero.y, 115); // a reload moves nothing
    EXPECT_EQ(world.motion.doc_y, 120);
}

// A grid lent to the world (the editor's play-test) is loaded by L in the
// same step, at the same moment, as the maze file holding that grid: walked
// through the same keys, the two worlds agree step by step, and the lent
// grid is loaded whatever file lies on disk.
TEST_F(ReloadMap, LentGridLoadsAsTheFileHoldingIt) {
    grid walled;
    std::memcpy(walled, initial_map, sizeof walled);
    walled[3][11] = WALL_TILE;
    walled[4][10] = 2;
    const char *keys[] = {"D", "DL", "D", "SL", "S", "", "L", "A"};

    struct seen {
        hero_record hero;
        hero_motion motion;
        grid map;
    };
    const auto walk = [&](const maze_source &source) {
        std::vector<seen> steps;
        restore_initial_map();
        start_world(world);
        world.source = source;
        for (const char *k : keys) {
            world_test::hold_letters(k);
            world_test::step(world);
            seen now{hero, world.motion, {}};
            std::memcpy(now.map, map, sizeof now.map);
            steps.push_back(now);
        }
        return steps;
    };
    write_maze(maze_test::text_of(walled));
    const std::vector<seen> from_file = walk(maze_source{});
    write_maze("1 2 3"); // not what the lent grid holds
    const std::vector<seen> from_grid = walk(maze_source{&walled});

    ASSERT_EQ(from_file.size(), from_grid.size());
    for (std::size_t i = 0; i < from_file.size(); i++) {
        SCOPED_TRACE("step " + std::to_string(i + 1) + ", keys \"" + keys[i] + "\"");
        EXPECT_EQ(from_grid[i].hero.x, from_file[i].hero.x);
        EXPECT_EQ(from_grid[i].hero.y, from_file[i].hero.y);
        EXPECT_EQ(from_grid[i].motion.doc_x, from_file[i].motion.doc_x);
        EXPECT_EQ(from_grid[i].motion.doc_y, from_file[i].motion.doc_y);
        EXPECT_EQ(std::memcmp(from_grid[i].map, from_file[i].map, sizeof(grid)), 0);
    }
    EXPECT_TRUE(map_is(walled));
    EXPECT_EQ(std::memcmp(from_file[0].map, initial_map, sizeof(grid)), 0)
        << "nothing is loaded before L";
}

} // namespace
