// Reading a maze file for the level tool, with the game's own opening and
// reader.
#include "maze_tool/maze_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Loads a maze file's bytes and notes where each line starts, what the game's reader made of each
// number and where it left off, so that a finding can be told by line and column. load_maze_text
// comes first: place, line_at and numbers_read look only at what it stored. The reader reports
// through plain callbacks, hear filing each report under its index and hear_one keeping just the
// first. After a failed load, unreadable_reason puts the stored status and errno into words.
void hear(void *context, int read, const number_read &what) {
    static_cast<number_read *>(context)[read] = what;
}

void hear_one(void *context, int read, const number_read &what) {
    if (read == 0)
        *static_cast<number_read *>(context) = what;
}

// Reads at most `size` bytes, so a file that grows after it was opened is cut at the size it had
// then. Short reads add up in `got`, and a read broken off by a signal is tried again.
bool read_all(int fd, std::int64_t size, std::string &bytes) {
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break; // shorter than it was: read what is there
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

} // namespace

int maze_text::numbers_read() const {
    return static_cast<int>(std::count_if(reads, reads + MAZE_CELLS, [](const number_read &r) {
        return r.what == number_read::number;
    }));
}

bool load_maze_text(const char *path, const maze_grid &before, maze_text &maze) {
    maze.path = path;
    // Set before the early returns too, so that place and line_at find a first line even when no
    // bytes were read.
    maze.line_starts.assign(1, 0);
    const maze_file file = open_maze_file(path);
    maze.status = file.status;
    maze.error = file.error;
    maze.size = file.size;
    // The reader writes over this copy, so the cells a short file does not reach keep their codes
    // from `before`.
    std::memcpy(maze.grid, before, sizeof maze.grid);
    // Counts as loaded although no bytes were read: the grid is still `before`, and the caller has
    // to look at the status.
    if (file.status == maze_file_status::too_large)
        return true;
    if (file.status != maze_file_status::open)
        return false;
    const bool read = read_all(file.fd, file.size, maze.bytes);
    // Taken before close, which may set errno itself.
    maze.error = read ? 0 : errno;
    ::close(file.fd);
    if (!read) {
        maze.status = maze_file_status::unreadable;
        return false;
    }

    maze.line_starts.assign(1, 0);
    for (std::size_t i = 0; i < maze.bytes.size(); i++)
        if (maze.bytes[i] == '\n')
            maze.line_starts.push_back(i + 1);

    const char *text = maze.bytes.data();
    const std::size_t length = maze.bytes.size();
    maze.left_off = trace_maze_text(text, length, maze.grid, hear, maze.reads);
    // What a 301st read would see: the same reader, from where the 300th
    // left off (a read carries nothing over but the place in the text).
    maze_grid scratch;
    const std::size_t after = trace_maze_text(text + maze.left_off, length - maze.left_off, scratch,
                                              hear_one, &maze.after_last);
    (void)after;
    // The second trace counted from its own start: a number it found at 1, with left_off 600, lies
    // at 601 in the file.
    maze.after_last.start += maze.left_off;
    maze.after_last.end += maze.left_off;
    return true;
}

void maze_text::place(std::size_t offset, int &line, int &column) const {
    const auto next = std::upper_bound(line_starts.begin(), line_starts.end(), offset);
    const std::size_t index = static_cast<std::size_t>(next - line_starts.begin()) - 1;
    line = static_cast<int>(index) + 1;
    column = static_cast<int>(offset - line_starts[index]) + 1;
}

std::string maze_text::line_at(std::size_t offset) const {
    const auto next = std::upper_bound(line_starts.begin(), line_starts.end(), offset);
    const std::size_t start = *(next - 1);
    // The byte before the next line's start is this line's newline, left out here; the last line
    // has no next start and runs to the end of the bytes.
    std::size_t end = next == line_starts.end() ? bytes.size() : *next - 1;
    if (end > start && bytes[end - 1] == '\r')
        end--;
    return bytes.substr(start, end - start);
}

std::string unreadable_reason(const maze_text &maze) {
    switch (maze.status) {
    case maze_file_status::missing:
        return std::strerror(maze.error != 0 ? maze.error : ENOENT);
    case maze_file_status::not_regular: {
        struct stat st;
        const char *kind = "not a regular file";
        // Asked again because the status does not tell one kind from another; if the file has gone
        // since, the general wording stays.
        if (::stat(maze.path.c_str(), &st) == 0)
            kind = S_ISDIR(st.st_mode)                          ? "a directory"
                   : S_ISFIFO(st.st_mode)                       ? "a named pipe"
                   : S_ISSOCK(st.st_mode)                       ? "a socket"
                   : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                : kind;
        return std::string("it is ") + kind + "; the game reads only a regular file";
    }
    case maze_file_status::unreadable:
        return std::strerror(maze.error);
    case maze_file_status::too_large:
    case maze_file_status::open:
        break;
    }
    return "";
}
