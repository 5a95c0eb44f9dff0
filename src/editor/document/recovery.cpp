// Unsaved work kept beside the maze file (".NAME.recover"), so that a crash,
// a logout or a closed terminal loses nothing: written whole or not at all,
// in the layout the editor saves, and read back with the game's own reader.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "editor/document/document.h"
#include "files/paths.h"
#include "files/replace_file.h"
#include "level/level.h"

std::string recovery_path(const std::string &path) {
    return hidden_beside(path, ".recover");
}

bool write_recovery(const document &doc, std::string &message) {
    const std::string path = recovery_path(doc.path);
    // A link there would have the replace write wherever it leads.
    replace_rules rules;
    rules.links = at_link::refuse;
    if (replace_file(path.c_str(), text_writer(maze_layout(doc.grid)), message, rules))
        return true;
    message = "'" + path + "': " + message;
    return false;
}

void remove_recovery(const document &doc) {
    ::unlink(recovery_path(doc.path).c_str());
}

bool read_recovery(const std::string &path, maze_grid &grid) {
    const auto kept = std::make_unique<maze_text>();
    if (!load_maze_text(recovery_path(path).c_str(), initial_map, *kept) ||
        kept->status != maze_file_status::open || kept->numbers_read() != MAZE_CELLS)
        return false; // none, or not one the editor wrote whole
    std::memcpy(grid, kept->grid, sizeof grid);
    return true;
}

void restore_recovery(document &doc, const maze_grid &grid) {
    replace_grid(doc, grid);
}
