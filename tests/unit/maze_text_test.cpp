// A maze file as the level tool loads it: every field has a value whatever
// the file, lines end where an editor ends them, and the bytes read are the
// bytes the game reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "level/maze_text.h"
#include "maze_fixtures.h"
#include "scratch_dir.h"

namespace {

// A maze text filled with garbage, as a reused one or one on the stack is.
void scribble(maze_text &maze) {
    std::memset(static_cast<void *>(maze.reads), 0x5A, sizeof maze.reads);
    std::memset(static_cast<void *>(&maze.after_last), 0x5A, sizeof maze.after_last);
    maze.left_off = 12345;
    maze.bytes = "old";
}

void expect_nothing_read(const maze_text &maze) {
    for (const number_read &r : maze.reads) {
        EXPECT_EQ(r.what, number_read::end_of_text);
        EXPECT_EQ(r.start, 0u);
        EXPECT_EQ(r.end, 0u);
        EXPECT_EQ(r.code, 0);
    }
    EXPECT_EQ(maze.after_last.what, number_read::end_of_text);
    EXPECT_EQ(maze.after_last.start, 0u);
    EXPECT_EQ(maze.left_off, 0u);
    EXPECT_EQ(maze.bytes, "");
    EXPECT_EQ(maze.numbers_read(), 0);
    EXPECT_EQ(std::memcmp(maze.grid, initial_map, sizeof maze.grid), 0);
}

TEST(MazeText, AFileTooLargeToReadLeavesEveryReadEmpty) {
    test_files::scratch_dir dir;
    const std::string path = dir.write("liczby.txt", maze_test::file_of(maze_test::clean_room) +
                                                         std::string(MAZE_FILE_LIMIT, ' '));
    maze_text maze;
    scribble(maze);
    ASSERT_TRUE(load_maze_text(path.c_str(), initial_map, maze));
    EXPECT_EQ(maze.status, maze_file_status::too_large);
    EXPECT_GT(maze.size, static_cast<std::int64_t>(MAZE_FILE_LIMIT));
    expect_nothing_read(maze);
}

TEST(MazeText, AFileThatCannotBeReadLeavesEveryReadEmpty) {
    test_files::scratch_dir dir;
    maze_text maze;
    scribble(maze);
    ASSERT_FALSE(load_maze_text((dir / "missing.txt").c_str(), initial_map, maze));
    EXPECT_EQ(maze.status, maze_file_status::missing);
    expect_nothing_read(maze);
}

// Lines end at LF, CRLF and a lone CR alike, in any mix.
TEST(MazeText, LinesEndAtLfCrlfAndALoneCr) {
    test_files::scratch_dir dir;
    const std::string text = "1 2\r3 4\r\n5 6\n\r7 8";
    const std::string path = dir.write("maze.txt", text);
    maze_text maze;
    ASSERT_TRUE(load_maze_text(path.c_str(), initial_map, maze));
    const struct {
        const char *number;
        int line, column;
        const char *whole_line;
    } places[] = {{"2", 1, 3, "1 2"}, {"3", 2, 1, "3 4"}, {"6", 3, 3, "5 6"}, {"7", 5, 1, "7 8"}};
    for (const auto &p : places) {
        SCOPED_TRACE(p.number);
        const std::size_t offset = text.find(p.number);
        int line, column;
        maze.place(offset, line, column);
        EXPECT_EQ(line, p.line);
        EXPECT_EQ(column, p.column);
        EXPECT_EQ(maze.line_at(offset), p.whole_line);
    }
    int line, column;
    maze.place(text.find("\n\r") + 1, line, column); // the empty fourth line
    EXPECT_EQ(line, 4);
    EXPECT_EQ(maze.line_at(text.find("\n\r") + 1), "");
}

// Files under /proc report a size of 0 and have content; the game reads to
// the end of a file, and so does the tool.
TEST(MazeText, ReadsPastTheSizeTheFileSystemReports) {
    maze_text maze;
    ASSERT_TRUE(load_maze_text("/proc/self/statm", initial_map, maze));
    ASSERT_EQ(maze.status, maze_file_status::open);
    EXPECT_EQ(maze.numbers_read(), 7) << maze.bytes; // its seven page counts
    EXPECT_EQ(maze.size, static_cast<std::int64_t>(maze.bytes.size()));
}

} // namespace
