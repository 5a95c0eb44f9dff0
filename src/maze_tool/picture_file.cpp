// Writing the tool's pictures: PNG through the library's add-on, atomically.
#include "maze_tool/picture_file.h"

#include <allegro.h>
#include <fcntl.h>
#include <loadpng.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

mode_t usual_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool write_png_file(BITMAP *picture, const char *path, std::string &why) {
    // Where the picture goes: through a link, to the file it leads to.
    std::string target = path;
    mode_t mode = usual_mode();
    bool existed = false;
    uid_t owner = 0;
    gid_t group = 0;
    struct stat st;
    if (::stat(path, &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
            return false;
        }
        char resolved[PATH_MAX];
        if (::realpath(path, resolved) != nullptr)
            target = resolved;
        mode = st.st_mode & 07777;
        existed = true;
        owner = st.st_uid;
        group = st.st_gid;
    }
    const std::size_t slash = target.rfind('/');
    std::string temporary = target;
    temporary.insert(slash == std::string::npos ? 0 : slash + 1, ".");
    temporary += ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    if (ok && existed && ::fchown(fd, owner, group) != 0)
        ok = errno == EPERM; // another's picture becomes ours, with its permissions
    if (ok) {
        // The add-on's default, the best compression, takes ten times as long
        // for a picture a tenth smaller.
        _png_compression_level = 3;
        // The library notes its own reason for a failed write over the
        // system's in *allegro_errno, errno itself here: kept aside, errno
        // keeps the system's (a full disk, a file size limit).
        int library_error = 0;
        int *const kept = allegro_errno;
        allegro_errno = &library_error;
        errno = 0;
        ok = save_png(temporary.c_str(), picture, nullptr) == 0;
        allegro_errno = kept;
        if (!ok)
            why = errno != 0 ? std::strerror(errno) : "the PNG add-on could not write it";
    } else {
        why = std::strerror(errno);
    }
    if (ok && !ends_like_a_png(fd)) {
        ok = false;
        why = "the file was cut short (is the disk full?)";
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    ::close(fd);
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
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
