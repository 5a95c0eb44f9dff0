// What a failed start says on standard error beside its message box.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "scratch_dir.h"
#include "shell/failure_report.h"

namespace {

TEST(FailureReport, GivesTheMessageAndTheDetailEachOnALine) {
    testing::internal::CaptureStderr();
    report_failure("nie mogę załadować obrazka!",
                   "cannot load ludek.bmp: No such file or directory (looked in /tmp)");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "labirynt: nie mogę załadować obrazka!\n"
              "labirynt: cannot load ludek.bmp: No such file or directory (looked in /tmp)\n");
}

TEST(FailureReport, LibraryDetailSaysWhenTheLibraryGaveNoReason) {
    struct row {
        const char *error, *want;
    } rows[] = {
        {"Unable to find a suitable graphics driver",
         "cannot open an 800 x 600 window: Unable to find a suitable graphics driver"},
        {"", "cannot open an 800 x 600 window: the library gave no reason"},
        {nullptr, "cannot open an 800 x 600 window: the library gave no reason"},
    };
    for (const row &r : rows)
        EXPECT_EQ(library_failure_detail("cannot open an 800 x 600 window", r.error), r.want);
}

TEST(FailureReport, NoLibraryDetailNamesTheDisplay) {
    struct row {
        const char *error, *display, *want;
    } rows[] = {
        {"", nullptr, "cannot start the Allegro library: no display (DISPLAY is not set)"},
        {"", "", "cannot start the Allegro library: no display (DISPLAY is not set)"},
        {"", ":99", "cannot start the Allegro library: no display it can use (DISPLAY is :99)"},
        {"Out of memory", ":0", "cannot start the Allegro library: Out of memory"},
    };
    for (const row &r : rows)
        EXPECT_EQ(no_library_detail(r.error, r.display), r.want)
            << (r.display ? r.display : "(unset)");
}

// The directory an image failure names (the game's run in such a directory
// is in tests/e2e/test_image_failures.py): the name is read into a buffer
// that grows, so a long one comes whole; a directory removed under the game
// cannot be named, and the report says so instead.
TEST(FailureReport, WorkingDirectoryIsNamedHoweverLongAndWhenGone) {
    const test_files::scratch_dir scratch;
    ASSERT_TRUE(scratch.made());
    const std::string real = std::filesystem::canonical(scratch.path).string();
    const std::filesystem::path back = std::filesystem::current_path();
    struct going_back {
        const std::filesystem::path &to;
        ~going_back() { std::filesystem::current_path(to); }
    } afterwards{back};

    // Three names of 200 bytes: past the first buffer of 256 and its double.
    std::string deep = real;
    for (const char *part : {"a ", "łó", "z-"}) {
        std::string name;
        while (name.size() < 200)
            name += part;
        deep += "/" + name;
    }
    std::filesystem::create_directories(deep);
    ASSERT_EQ(chdir(deep.c_str()), 0) << deep;
    EXPECT_EQ(working_directory(), deep);

    const std::string gone = real + "/gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    EXPECT_EQ(working_directory(), std::string("the working directory, which cannot be named: ") +
                                       std::strerror(ENOENT));
}

} // namespace
