// Writing the tool's pictures: PNG through the library's add-on, atomically.
#include "maze_tool/picture_file.h"

#include <allegro.h>
#include <loadpng.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/replace_file.h"

namespace {

// Every PNG file ends with the same empty IEND chunk. The add-on does not
// report a failure to write its last buffered bytes, so a file that does not
// end with it was cut short.
bool ends_like_a_png(int fd) {
    static const unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(sizeof iend))
        return false;
    unsigned char tail[sizeof iend];
    return ::pread(fd, tail, sizeof tail, st.st_size - static_cast<off_t>(sizeof tail)) ==
               static_cast<ssize_t>(sizeof tail) &&
           std::memcmp(tail, iend, sizeof tail) == 0;
}

} // namespace

bool write_png_file(BITMAP *picture, const char *path, std::string &why) {
    return replace_file(
        path,
        [picture](int fd, const char *temporary, std::string &reason) {
            // The add-on's default, the best compression, takes ten times as
            // long for a picture a tenth smaller.
            _png_compression_level = 3;
            // The library notes its own reason for a failed write over the
            // system's in *allegro_errno, errno itself here: kept aside, errno
            // keeps the system's (a full disk, a file size limit).
            int library_error = 0;
            int *const kept = allegro_errno;
            allegro_errno = &library_error;
            errno = 0;
            const bool saved = save_png(temporary, picture, nullptr) == 0;
            allegro_errno = kept;
            if (!saved) {
                reason = errno != 0 ? std::strerror(errno) : "the PNG add-on could not write it";
                return false;
            }
            if (!ends_like_a_png(fd)) {
                reason = "the file was cut short (is the disk full?)";
                return false;
            }
            return true;
        },
        why);
}

BITMAP *scaled_picture(BITMAP *picture, int scale) {
    BITMAP *big =
        create_bitmap_ex(bitmap_color_depth(picture), picture->w * scale, picture->h * scale);
    if (big == nullptr)
        return nullptr;
    for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++)
            rectfill(big, x * scale, y * scale, x * scale + scale - 1, y * scale + scale - 1,
                     getpixel(picture, x, y));
    return big;
}

int write_picture(BITMAP *picture, const char *output) {
    std::string why = "not enough memory for the picture";
    const bool written = picture != nullptr && write_png_file(picture, output, why);
    destroy_bitmap(picture);
    if (written)
        return 0;
    std::fprintf(stderr, "labirynt-maze: cannot write '%s': %s\n", output, why.c_str());
    return 1;
}

bool output_is_input(const char *output, const char *input, const char *what) {
    struct stat a, b;
    if (::stat(output, &a) != 0 || ::stat(input, &b) != 0 || a.st_dev != b.st_dev ||
        a.st_ino != b.st_ino)
        return false;
    std::fprintf(stderr, "labirynt-maze: '%s' is %s itself; write the picture elsewhere\n", output,
                 what);
    return true;
}
