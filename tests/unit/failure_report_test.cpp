// What a failed start says on standard error beside its message box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

TEST(FailureReport, ImageDetailNamesTheFileTheReasonAndTheDirectory) {
    EXPECT_EQ(image_failure_detail("mapa.bmp", "unsupported BMP: 2-bit pixels", "/home/gra/data"),
              "cannot load mapa.bmp: unsupported BMP: 2-bit pixels (looked in /home/gra/data)");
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

TEST(FailureReport, WorkingDirectoryIsTheOneTheGameLooksIn) {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(working_directory(), here);
}

} // namespace
