// The game's limit on a maze file's size, as the editor meets it: a save
// whose layout would pass it is refused with every edit kept, and a file
// over it opens saying so.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/document/document.h"
#include "editor_script.h"
#include "level/maze_layout.h"
#include "level/maze_text.h"
#include "scratch_dir.h"

namespace {

using test_files::scratch_dir;

// The built-in room compact, one number a blank apart, then a comment that
// brings the file to `size` bytes.
std::string compact_room_of_size(std::size_t size) {
    std::string text;
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            text += std::to_string(initial_map[r][c]) + " ";
    text += "\n#";
    text += std::string(size - text.size() - 1, 'x');
    return text + "\n";
}

// A file of exactly the limit loads; laid out it would pass it.
TEST(EditorSaveSize, RefusedWhenTheLayoutPassesTheLimit) {
    scratch_dir dir;
    const std::string original = compact_room_of_size(MAZE_FILE_LIMIT);
    ASSERT_EQ(original.size(), MAZE_FILE_LIMIT);
    const std::string path = dir.write("liczby.txt", original);
    document doc;
    std::string message;
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened) << message;
    ASSERT_FALSE(doc.had_reading_errors);
    paint(doc, 1, 1, 3);

    EXPECT_EQ(save_document(doc, true, message), save_outcome::failed);
    const auto before = std::make_unique<maze_text>();
    ASSERT_TRUE(load_maze_text(path.c_str(), initial_map, *before));
    const std::string laid_out = formatted_maze(*before, doc.grid);
    ASSERT_GT(laid_out.size(), MAZE_FILE_LIMIT);
    EXPECT_NE(message.find(std::to_string(laid_out.size()) + " bytes"), std::string::npos)
        << message;
    EXPECT_NE(message.find(std::to_string(MAZE_FILE_LIMIT)), std::string::npos) << message;
    EXPECT_EQ(dir.read("liczby.txt"), original);
    EXPECT_EQ(edit_script::differences(doc.grid), "1,1=3");
    EXPECT_TRUE(modified(doc));
}

// Under the limit once laid out, the same file saves.
TEST(EditorSaveSize, SavedWhenTheLayoutFits) {
    scratch_dir dir;
    const std::string path = dir.write("liczby.txt", compact_room_of_size(MAZE_FILE_LIMIT / 2));
    document doc;
    std::string message;
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened) << message;
    paint(doc, 1, 1, 3);
    EXPECT_EQ(save_document(doc, false, message), save_outcome::saved) << message;
}

// A file over the limit is read by nothing: opening it says so, not that it
// holds no numbers.
TEST(EditorOpenSize, TooLargeSaysSo) {
    scratch_dir dir;
    const std::string path = dir.write("liczby.txt", compact_room_of_size(MAZE_FILE_LIMIT + 1));
    document doc;
    std::string message;
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened) << message;
    EXPECT_NE(message.find("does not read a maze file over " + std::to_string(MAZE_FILE_LIMIT)),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(std::to_string(MAZE_FILE_LIMIT + 1)), std::string::npos) << message;
    ASSERT_EQ(doc.file_findings.size(), 1u);
    EXPECT_EQ(doc.file_findings[0].name, "too-large");
}

} // namespace
