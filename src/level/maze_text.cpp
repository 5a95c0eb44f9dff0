// Reading a maze file for the level tool and the editor, with the game's own
// opening and reader.
#include "level/maze_text.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// `context` is the array `maze.reads`, handed over by read_maze_bytes; each read is stored under
// its own index.
void hear(void *context, int read, const number_read &what) {
    static_cast<number_read *>(context)[read] = what;
}

} // namespace

int maze_text::numbers_read() const {
    return static_cast<int>(std::count_if(reads, reads + MAZE_CELLS, [](const number_read &r) {
        return r.what == number_read::number;
    }));
}

// Neither `path` nor `before` may point into `maze`, which is reset before either is used. Each
// early return leaves `bytes` empty and the grid a copy of `before`.
bool load_maze_text(const char *path, const maze_grid &before, maze_text &maze) {
    maze = maze_text();
    maze.path = path;
    maze.line_starts.assign(1, 0);
    const maze_file file = open_maze_file(path);
    maze.status = file.status;
    maze.error = file.error;
    maze.size = file.size;
    maze.kind = file.kind;
    std::memcpy(maze.grid, before, sizeof maze.grid);
    if (file.status == maze_file_status::too_large)
        return true;
    if (file.status != maze_file_status::open)
        return false;
    // The size the file system reports is not trusted: some report 0 for a
    // file with content (under /proc, some network and FUSE file systems),
    // and the game reads to the end regardless.
    const bool read = read_up_to(file.fd, MAZE_FILE_LIMIT, maze.bytes);
    // Taken before the close, which may change errno.
    maze.error = read ? 0 : errno;
    ::close(file.fd);
    if (!read) {
        maze.status = maze_file_status::unreadable;
        return false;
    }
    read_maze_bytes(maze, before);
    return true;
}

void read_maze_bytes(maze_text &maze, const maze_grid &before) {
    // The count of bytes held replaces the size the file system reported.
    maze.size = static_cast<std::int64_t>(maze.bytes.size());
    maze.line_starts.assign(1, 0);
    std::memcpy(maze.grid, before, sizeof maze.grid);
    const std::string &bytes = maze.bytes;
    // In a CRLF only the LF starts a new line, so the pair counts once: "a\r\nb" has its lines
    // start at 0 and 3.
    for (std::size_t i = 0; i < bytes.size(); i++)
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            maze.line_starts.push_back(i + 1);

    const char *text = bytes.data();
    const std::size_t length = bytes.size();
    // The reader works on the copy of `before` made above. Where it left off is where the one
    // further read starts, so this call must come first.
    maze.left_off = trace_maze_text(text, length, maze.grid, hear, maze.reads);
    maze.after_last = trace_one_read(text, length, maze.left_off);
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
    // The last line has no next start and runs to the end of the text.
    std::size_t end = next == line_starts.end() ? bytes.size() : *next;
    if (end > start && bytes[end - 1] == '\n')
        end--;
    // Tested after the LF is gone, so that a CRLF loses both bytes and a lone CR its one.
    if (end > start && bytes[end - 1] == '\r')
        end--;
    return bytes.substr(start, end - start);
}

std::string unreadable_reason(const maze_text &maze) {
    switch (maze.status) {
    case maze_file_status::missing:
        // With no error recorded, a missing file is still put in words as ENOENT.
        return std::strerror(maze.error != 0 ? maze.error : ENOENT);
    case maze_file_status::not_regular:
        return std::string("it is ") + maze.kind + "; the game reads only a regular file";
    case maze_file_status::unreadable:
        return std::strerror(maze.error);
    case maze_file_status::too_large:
    case maze_file_status::open:
        break;
    }
    // A file that was read, or refused for its size, has no such reason.
    return "";
}
