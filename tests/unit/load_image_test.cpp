// Loading an image file: what cannot be read, or is not a file at all, is
// turned down at once with the system's reason, and never blocks the game.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "bmp_cases.h"
#include "scratch_dir.h"

namespace {

using namespace bmp_cases;

class LoadImage : public testing::Test {
  protected:
    static void SetUpTestSuite() { ensure_allegro_headless(); }

    void SetUp() override { ASSERT_TRUE(dir.made()); }

    std::string path(const char *name) const { return dir / name; }

    // The reason the game's loading gives for the file; fails the test if
    // the file loads.
    std::string reason_for(const std::string &file) {
        std::string why;
        BITMAP *image = load_checked_bmp(file.c_str(), why);
        EXPECT_EQ(image, nullptr);
        if (image)
            destroy_bitmap(image);
        return why;
    }

  private:
    test_files::scratch_dir dir;
};

TEST_F(LoadImage, MissingFileGivesTheSystemsReason) {
    EXPECT_EQ(reason_for(path("image.bmp")), "No such file or directory");
}

TEST_F(LoadImage, DirectoryIsTurnedDown) {
    ASSERT_EQ(mkdir(path("dir.bmp").c_str(), 0700), 0);
    EXPECT_EQ(reason_for(path("dir.bmp")), "Is a directory");
}

// Opened without blocking: a named pipe with no writer would otherwise hold
// the game at start-up for good.
TEST_F(LoadImage, NamedPipeIsTurnedDownWithoutWaitingForAWriter) {
    ASSERT_EQ(mkfifo(path("image.bmp").c_str(), 0600), 0);
    EXPECT_EQ(reason_for(path("image.bmp")), "a named pipe, not a file");
}

TEST_F(LoadImage, DeviceIsTurnedDown) {
    ASSERT_EQ(symlink("/dev/zero", path("link.bmp").c_str()), 0);
    EXPECT_EQ(reason_for(path("link.bmp")), "a device, not a file");
}

TEST_F(LoadImage, EmptyFileIsTurnedDown) {
    ASSERT_TRUE(write_file(path("image.bmp").c_str(), {}));
    EXPECT_EQ(reason_for(path("image.bmp")), "the file is empty");
}

// A sparse file: its size alone turns it down, and it is never read.
TEST_F(LoadImage, FileOver128MiBIsTurnedDownUnread) {
    const int fd = open(path("image.bmp").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, (off_t{128} << 20) + 1), 0);
    close(fd);
    EXPECT_EQ(reason_for(path("image.bmp")),
              "unsupported BMP: the file is larger than the game takes (128 MiB)");
}

TEST_F(LoadImage, GoodFileLoadsWithNoReason) {
    ASSERT_TRUE(write_file(path("image.bmp").c_str(), make_bmp(true_colour(24))));
    std::string why;
    BITMAP *image = load_checked_bmp(path("image.bmp").c_str(), why);
    EXPECT_EQ(why, "");
    expect_shows(image, picture);
    if (image)
        destroy_bitmap(image);
}

} // namespace
