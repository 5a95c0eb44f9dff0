#include "shell/load_image.h"

#include <allegro.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "shell/bmp_check.h"
#include "shell/bmp_classic.h"
#include "shell/bmp_memory.h"

namespace {

// Why an open file is not read at all, or nullptr and its size.
const char *refusal_before_reading(int fd, std::size_t &size) {
    struct stat st;
    if (fstat(fd, &st) != 0)
        return std::strerror(errno);
    if (S_ISDIR(st.st_mode))
        return std::strerror(EISDIR);
    if (S_ISFIFO(st.st_mode))
        return "a named pipe, not a file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device, not a file";
    if (!S_ISREG(st.st_mode))
        return "not a regular file";
    size = static_cast<std::size_t>(st.st_size);
    return bmp_size_refusal(static_cast<std::uint64_t>(st.st_size));
}

// Up to `limit` bytes of the file, or false with the reason.
bool read_up_to(int fd, std::size_t limit, std::vector<unsigned char> &bytes, std::string &why) {
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = read(fd, bytes.data() + got, limit - got);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::strerror(errno);
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

// The whole file, or false with the reason. Opened without blocking (a named
// pipe would wait for a writer) and read only when it is a regular file of a
// size the check takes. Should it change meanwhile, the check and the loader
// still see the same bytes: those read here.
bool read_image_file(const char *path, std::vector<unsigned char> &bytes, std::string &why) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::size_t size = 0;
    const char *refusal = refusal_before_reading(fd, size);
    if (refusal != nullptr)
        why = refusal;
    const bool read_whole = refusal == nullptr && read_up_to(fd, size, bytes, why);
    close(fd);
    return read_whole;
}

} // namespace

// The file is read once; the check, the classic form and the loader all work
// on those same bytes.
BITMAP *load_checked_bmp(const char *path, std::string &why) {
    std::vector<unsigned char> bytes;
    if (!read_image_file(path, bytes, why))
        return nullptr;
    const bmp_verdict verdict = check_bmp(bytes.data(), bytes.size());
    if (!verdict.loadable) {
        why = verdict.reason;
        return nullptr;
    }
    if (needs_classic_form(verdict.layout))
        bytes = classic_bmp(bytes.data(), verdict.layout);
    BITMAP *image = load_bmp_from_memory(bytes.data(), bytes.size());
    if (image == nullptr)
        why = "the library's BMP loader gave up on it (out of memory?)";
    return image;
}
