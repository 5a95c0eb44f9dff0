#include "image/load_image.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/regular_file.h"
#include "image/bmp_check.h"
#include "image/bmp_classic.h"
#include "image/bmp_memory.h"

namespace {

// Why a file is not read at all, in words.
std::string refusal(const regular_file &file) {
    switch (file.status) {
    case file_status::not_regular:
        // A directory is named as the system names it.
        if (std::strcmp(file.kind, "a directory") == 0)
            return std::strerror(EISDIR);
        return std::string(file.kind) + ", not a file";
    case file_status::too_large:
        return bmp_size_refusal(static_cast<std::uint64_t>(file.size));
    default:
        return std::strerror(file.error);
    }
}

// The whole file, or false with the reason. Opened without blocking (a named
// pipe would wait for a writer) and read only when it is a regular file of a
// size the check takes. Should it change meanwhile, the check and the loader
// still see the same bytes: those read here.
bool read_image_file(const char *path, std::string &bytes, std::string &why) {
    const regular_file file = open_regular_file(path, bmp_max_file_size);
    if (file.status != file_status::open) {
        why = refusal(file);
        return false;
    }
    const bool read = read_up_to(file.fd, static_cast<std::size_t>(file.size), bytes);
    if (!read)
        why = std::strerror(errno);
    close(file.fd);
    return read;
}

} // namespace

// The file is read once; the check, the classic form and the loader all work
// on those same bytes.
BITMAP *load_checked_bmp(const char *path, std::string &why) {
    std::string file;
    if (!read_image_file(path, file, why))
        return nullptr;
    const auto *bytes = reinterpret_cast<const unsigned char *>(file.data());
    const bmp_verdict verdict = check_bmp(bytes, file.size());
    if (!verdict.loadable) {
        why = verdict.reason;
        return nullptr;
    }
    BITMAP *image;
    if (needs_classic_form(verdict.layout)) {
        const std::vector<unsigned char> classic = classic_bmp(bytes, verdict.layout);
        image = load_bmp_from_memory(classic.data(), classic.size());
    } else {
        image = load_bmp_from_memory(bytes, file.size());
    }
    if (image == nullptr)
        why = "the library's BMP loader gave up on it (out of memory?)";
    return image;
}
