// Links at the paths the editor writes: a link that leads to no file is
// refused with where it points, and a link or a file swapped in while a
// replacement is written is never written through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "editor/document/document.h"
#include "files/replace_file.h"
#include "scratch_dir.h"

namespace {

using test_files::scratch_dir;

bool is_link(const std::string &path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The maze's path is a link to a file that is not there: opening it is
// refused, and so is a save after the file it led to went away; the link
// stays, and nothing is made where it points.
TEST(EditorLinks, DanglingLinkAtTheMazeIsRefusedNamingItsTarget) {
    scratch_dir dir;
    const std::string path = dir / "liczby.txt";
    ASSERT_EQ(::symlink("levels/gone.txt", path.c_str()), 0);
    ASSERT_EQ(::mkdir((dir / "levels").c_str(), 0755), 0);
    document doc;
    std::string message;
    EXPECT_EQ(open_document(path, doc, message), open_outcome::refused);
    EXPECT_EQ(message, "cannot edit '" + path +
                           "': it is a link to 'levels/gone.txt', which leads to no file");

    // A live link is followed, as before; once its file goes, a save is refused.
    dir.write("levels/gone.txt", "8 8 8\n");
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened) << message;
    paint(doc, 1, 1, 3);
    ASSERT_EQ(::unlink((dir / "levels/gone.txt").c_str()), 0);
    EXPECT_EQ(save_document(doc, true, message), save_outcome::failed);
    EXPECT_NE(message.find("it is a link to 'levels/gone.txt', which leads to no file"),
              std::string::npos)
        << message;
    EXPECT_TRUE(is_link(path));
    EXPECT_EQ(::access((dir / "levels/gone.txt").c_str(), F_OK), -1);
    EXPECT_TRUE(modified(doc));
}

struct swap_case {
    const char *name;
    at_link links;
    // Done to the directory while the new content is being written.
    std::function<void(const scratch_dir &)> swap;
};

const swap_case swap_cases[] = {
    // A link put in the file's place: replaced or refused, never followed.
    {"LinkInPlaceOfTheFile", at_link::refuse,
     [](const scratch_dir &d) {
         ::unlink((d / "dir/file.txt").c_str());
         ::symlink((d / "victim.txt").c_str(), (d / "dir/file.txt").c_str());
     }},
    {"LinkInPlaceOfAFollowedFile", at_link::follow,
     [](const scratch_dir &d) {
         ::unlink((d / "dir/file.txt").c_str());
         ::symlink((d / "victim.txt").c_str(), (d / "dir/file.txt").c_str());
     }},
    // The directory moved away and a link to another put in its place: the
    // replacement stays in the directory it opened.
    {"DirectorySwappedForALink", at_link::follow,
     [](const scratch_dir &d) {
         ::rename((d / "dir").c_str(), (d / "moved").c_str());
         ::mkdir((d / "elsewhere").c_str(), 0755);
         ::symlink((d / "elsewhere").c_str(), (d / "dir").c_str());
     }},
};

class SwappedWhileWriting : public ::testing::TestWithParam<swap_case> {};

TEST_P(SwappedWhileWriting, NothingIsWrittenThroughIt) {
    const swap_case &c = GetParam();
    scratch_dir dir;
    ASSERT_EQ(::mkdir((dir / "dir").c_str(), 0755), 0);
    dir.write("dir/file.txt", "old\n");
    dir.write("victim.txt", "precious\n");
    const std::string path = dir / "dir/file.txt";
    replace_rules rules;
    rules.links = c.links;
    std::string why;
    const bool replaced = replace_file(
        path.c_str(),
        [&](int fd, const char *, std::string &) {
            c.swap(dir);
            return write_all(fd, "new\n");
        },
        why, rules);
    EXPECT_EQ(dir.read("victim.txt"), "precious\n");
    EXPECT_EQ(::access((dir / "elsewhere/file.txt").c_str(), F_OK), -1)
        << "written through the link to the directory";
    if (replaced) // into the directory it opened, whatever its name now
        EXPECT_EQ(dir.read(is_link(dir / "dir") ? "moved/file.txt" : "dir/file.txt"), "new\n");
    else
        EXPECT_NE(why.find("replaced by another program"), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Replace, SwappedWhileWriting, ::testing::ValuesIn(swap_cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
