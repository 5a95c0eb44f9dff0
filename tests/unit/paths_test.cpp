// Paths taken apart at their last slash, as every program here takes them:
// the directory a file is made in, the name it is shown by, the hidden name
// beside it (the recovery file, a replacement's temporary file).
#include <gtest/gtest.h>

#include "files/paths.h"

TEST(Paths, TakenApartAtTheLastSlash) {
    const struct {
        const char *path, *directory, *name, *hidden;
    } cases[] = {
        {"liczby.txt", ".", "liczby.txt", ".liczby.txt.recover"},
        {"/liczby.txt", "/", "liczby.txt", "/.liczby.txt.recover"},
        {"levels/one.txt", "levels", "one.txt", "levels/.one.txt.recover"},
        {"/home/maker/levels/one.txt", "/home/maker/levels", "one.txt",
         "/home/maker/levels/.one.txt.recover"},
        {"./.hidden", ".", ".hidden", "./..hidden.recover"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(directory_of(c.path), c.directory);
        EXPECT_EQ(file_name_of(c.path), c.name);
        EXPECT_EQ(hidden_beside(c.path, ".recover"), c.hidden);
    }
}
