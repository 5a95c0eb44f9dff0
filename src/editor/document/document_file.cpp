// The document's file: opened the way the game reads it, watched for changes
// made by other programs, and saved in the layout `labirynt-maze format`
// writes, in one atomic replace that never overwrites such a change unasked.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "editor/document/document.h"
#include "files/links.h"
#include "files/paths.h"
#include "files/rewrite_file.h"
#include "level/level.h"

namespace {

file_stamp stamp_from(const struct stat &st) {
    file_stamp s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

// The file as it is now, read the way the game reads it, with the stamp of
// the very bytes read: a read that another program's write overlapped is
// read again.
struct disk_file {
    std::unique_ptr<maze_text> maze = std::make_unique<maze_text>();
    bool read = false; // false: `maze` says why not
    file_stamp stamp;
};

disk_file read_disk(const std::string &path) {
    disk_file file;
    for (int attempt = 0; attempt < 5; attempt++) {
        const file_stamp before = stamp_of(path);
        file.maze = std::make_unique<maze_text>();
        file.read = load_maze_text(path.c_str(), initial_map, *file.maze);
        file.stamp = stamp_of(path);
        if (file.stamp == before)
            break;
    }
    return file;
}

bool is_error(const finding &f) {
    return f.level == severity::error;
}

// What the document knows of the file once it has been read.
void take_file(document &doc, const disk_file &file) {
    const maze_text &maze = *file.maze;
    const bool all_read = maze.status == maze_file_status::open;
    doc.bytes = maze.bytes;
    doc.file_existed = true;
    doc.disk = file.stamp;
    doc.base_hash = content_hash(doc.bytes);
    doc.base_differs = false;
    doc.file_findings = reading_findings(maze);
    doc.had_reading_errors =
        std::any_of(doc.file_findings.begin(), doc.file_findings.end(), is_error);
    for (int r = 0; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++)
            doc.unset[r][c] = !all_read || !maze.sets(r, c);
}

void forget_file(document &doc, const file_stamp &stamp) {
    doc.bytes.clear();
    doc.file_existed = false;
    doc.disk = stamp;
    doc.base_hash = content_hash(doc.bytes);
    doc.base_differs = false;
    doc.file_findings.clear();
    doc.had_reading_errors = false;
    std::memset(doc.unset, 0, sizeof doc.unset);
}

// A file that is not there can be made later only in a directory that is.
bool directory_exists(const std::string &path) {
    struct stat st;
    return ::stat(directory_of(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The file still holds what the editor last read or wrote there.
bool unchanged(const document &doc, const disk_file &now) {
    if (doc.base_differs)
        return false; // restored over a file that changed since: ask
    const bool there = now.maze->status != maze_file_status::missing;
    if (there != doc.file_existed)
        return false;
    if (!there)
        return true;
    if (now.maze->status == maze_file_status::open)
        return now.maze->bytes == doc.bytes;
    return now.stamp == doc.disk; // not read (too large): its stamp must tell
}

// Writes `text` at the document's path in one atomic replace, refused as a
// rewrite its owner would not expect is, and takes the file written as the
// document's.
save_outcome write_document(document &doc, const std::string &text, std::string &message) {
    // The layout is wider than a compact file: a file near the limit can
    // pass it once laid out, and the game would then not read it at all.
    if (text.size() > MAZE_FILE_LIMIT) {
        message = "laid out, the maze would take " + std::to_string(text.size()) +
                  " bytes, and the game reads no maze file over " +
                  std::to_string(MAZE_FILE_LIMIT) +
                  ": shorten the text after its 300th number in a text editor";
        return save_outcome::failed;
    }
    // Never over a file its owner made read-only, parting its hard links,
    // or taking another user's file: refused as `labirynt-maze format` is.
    const file_writer write_text = text_writer(text);
    file_stamp written;
    const bool saved = rewrite_file(
        doc.path.c_str(),
        [&](int fd, const char *temporary, std::string &why) {
            if (!write_text(fd, temporary, why))
                return false;
            struct stat st;
            if (::fstat(fd, &st) != 0) {
                why = std::strerror(errno);
                return false;
            }
            written = stamp_from(st); // the file that the rename puts at the path
            return true;
        },
        message);
    if (!saved)
        return save_outcome::failed;
    // What the game now reads there (the text kept after the 300th number
    // may still say something); another program's write since is its own.
    const disk_file after = read_disk(doc.path);
    if (after.read && after.stamp == written) {
        take_file(doc, after);
    } else {
        forget_file(doc, written);
        doc.bytes = text;
        doc.base_hash = content_hash(text);
        doc.file_existed = true;
    }
    doc.saved_depth = doc.undo_list.size();
    doc.saved_depth_lost = false;
    remove_recovery(doc);
    message = "saved '" + doc.path + "'";
    return save_outcome::saved;
}

} // namespace

file_stamp stamp_of(const std::string &path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return stamp_from(st);
}

bool changed_on_disk(const document &doc) {
    return stamp_of(doc.path) != doc.disk;
}

bool disk_content_changed(document &doc) {
    if (!changed_on_disk(doc))
        return false;
    const disk_file now = read_disk(doc.path);
    if (!unchanged(doc, now))
        return true;
    doc.disk = now.stamp; // touched, or copied over with the same bytes
    return false;
}

open_outcome open_document(const std::string &path, document &doc, std::string &message) {
    doc = document{};
    doc.path = path;
    doc.absolute_path = absolute_path_of(path);
    std::memcpy(doc.grid, initial_map, sizeof doc.grid);
    // Saving would make a file wherever it points, or replace the link.
    std::string dangling;
    if (dangling_link(path, dangling)) {
        message = "cannot edit '" + path + "': " + dangling;
        return open_outcome::refused;
    }
    const disk_file file = read_disk(path);
    const maze_text &maze = *file.maze;
    if (file.read) {
        take_file(doc, file);
        std::memcpy(doc.grid, maze.grid, sizeof doc.grid);
        // Not read at all: its one finding says why, in the tool's words.
        if (maze.status == maze_file_status::too_large && !doc.file_findings.empty())
            message = "'" + path + "': " + doc.file_findings.front().message;
        return open_outcome::opened;
    }
    if (maze.status == maze_file_status::missing && maze.error == ENOENT &&
        directory_exists(path)) {
        forget_file(doc, file.stamp);
        return open_outcome::new_file;
    }
    message = "cannot read '" + path + "': " + unreadable_reason(maze);
    return open_outcome::refused;
}

bool reload_from_disk(document &doc, std::string &message) {
    end_stroke(doc);
    const disk_file file = read_disk(doc.path);
    const maze_text &maze = *file.maze;
    if (!file.read && maze.status == maze_file_status::missing) {
        // Whoever removed it, the maze on screen is now the only copy.
        forget_file(doc, file.stamp);
        doc.saved_depth_lost = true;
        message = "'" + doc.path + "' was removed by another program; the maze stays here, unsaved";
        return true;
    }
    if (!file.read) {
        // Asking again at every look would not help: wait for the next change.
        doc.disk = file.stamp;
        message = unreadable_reason(maze);
        return false;
    }
    take_file(doc, file);
    const std::size_t steps = doc.undo_list.size();
    replace_grid(doc, maze.grid);
    doc.saved_depth = doc.undo_list.size();
    doc.saved_depth_lost = false;
    message = "'" + doc.path + "' was changed by another program and read again";
    if (doc.undo_list.size() != steps)
        message += " (undo brings back the maze as it was)";
    return true;
}

save_outcome save_document(document &doc, bool force, std::string &message) {
    end_stroke(doc);
    const disk_file now = read_disk(doc.path);
    if (!force && !unchanged(doc, now)) {
        message = "'" + doc.path + "' was changed by another program since it was read";
        return save_outcome::changed_on_disk;
    }
    if (!force && doc.had_reading_errors) {
        message = "the game cannot read all of '" + doc.path +
                  "': saving rewrites it whole as the maze shown";
        return save_outcome::needs_confirmation;
    }
    return write_document(doc, formatted_maze(*now.maze, doc.grid), message);
}

void start_untitled(document &doc) {
    doc = document{};
    std::memcpy(doc.grid, initial_map, sizeof doc.grid);
    forget_file(doc, {});
}

save_outcome save_document_as(document &doc, const std::string &path, std::string &message) {
    end_stroke(doc);
    // The text this document's own file gave, read again as the game reads it.
    const auto mine = std::make_unique<maze_text>();
    mine->bytes = doc.bytes;
    mine->status =
        doc.file_existed && !doc.bytes.empty() ? maze_file_status::open : maze_file_status::missing;
    read_maze_bytes(*mine, initial_map);
    const std::string text = formatted_maze(*mine, doc.grid);
    const std::string was_path = doc.path, was_absolute = doc.absolute_path;
    doc.path = path;
    doc.absolute_path = absolute_path_of(path);
    const save_outcome outcome = write_document(doc, text, message);
    if (outcome != save_outcome::saved) {
        doc.path = was_path;
        doc.absolute_path = was_absolute;
    }
    return outcome;
}
