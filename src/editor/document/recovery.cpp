// Unsaved work kept beside the maze file, or in the player's state directory
// when that takes no file: written whole or not at all, read back with the
// game's own reader, and removed only by the editor that answers for it.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>

#include "editor/document/document.h"
#include "editor/document/places.h"
#include "files/paths.h"
#include "files/replace_file.h"
#include "files/state_dir.h"
#include "level/level.h"

namespace {

const char suffix[] = ".recover";

std::string alternate(const std::string &prefix, long pid) {
    return prefix + "." + std::to_string(pid) + suffix;
}

// The names in the prefix's directory that are recoveries of its maze.
std::vector<std::string> recoveries_at(const std::string &prefix) {
    std::vector<std::string> found;
    const std::string start = file_name_of(prefix);
    DIR *dir = ::opendir(directory_of(prefix).c_str());
    if (dir == nullptr)
        return found;
    const std::size_t tail = std::strlen(suffix);
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < start.size() + tail || name.compare(0, start.size(), start) != 0 ||
            name.compare(name.size() - tail, tail, suffix) != 0)
            continue;
        const std::string middle = name.substr(start.size(), name.size() - tail - start.size());
        const bool pid = middle.size() > 1 && middle[0] == '.' &&
                         middle.find_first_not_of("0123456789", 1) == std::string::npos;
        if (middle.empty() || pid)
            found.push_back(prefix + middle + suffix);
    }
    ::closedir(dir);
    return found;
}

// A whole recovery at `path`, never through a link: its grid and record.
bool read_recovery_file(const std::string &path, found_recovery &found) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const auto kept = std::make_unique<maze_text>();
    if (!load_maze_text(path.c_str(), initial_map, *kept) ||
        kept->status != maze_file_status::open || kept->numbers_read() != MAZE_CELLS)
        return false; // none, or not one an editor wrote whole
    found.path = path;
    std::memcpy(found.grid, kept->grid, sizeof found.grid);
    found.record = read_record(kept->bytes, kept->left_off);
    found.identity = stamp_of(path);
    return true;
}

bool same_file(const file_stamp &a, const file_stamp &b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

bool written_by_me(const found_recovery &found) {
    return found.record.recorded && same_process(found.record.owner, this_process());
}

// This editor may write over what is at `path`: nothing, its own, or the
// one it restored. Another's (running, or left unanswered) stays.
bool mine_to_write(const document &doc, const std::string &path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return true;
    found_recovery there;
    if (!read_recovery_file(path, there))
        return S_ISREG(st.st_mode); // no work in it to keep; a link is never written through
    return written_by_me(there) ||
           (path == doc.adopted_recovery && same_file(there.identity, doc.adopted_identity));
}

bool write_at(const document &doc, const std::string &prefix, const std::string &text,
              std::string &written, std::string &why) {
    written = prefix + suffix;
    if (!mine_to_write(doc, written))
        written = alternate(prefix, this_process().pid);
    if (!mine_to_write(doc, written)) {
        why = "'" + written + "' is another editor's";
        return false;
    }
    replace_rules rules;
    rules.links = at_link::refuse; // nobody links the editor's own file
    if (replace_file(written.c_str(), text_writer(text), why, rules))
        return true;
    why = "'" + written + "': " + why;
    return false;
}

void remove_if_mine(const std::string &path) {
    found_recovery there;
    if (read_recovery_file(path, there) && written_by_me(there))
        ::unlink(path.c_str());
}

file_since since_of(const document &doc, const recovery_record &r) {
    if (!r.recorded)
        return file_since::unknown;
    if (r.base.exists != doc.file_existed)
        return r.base.exists ? file_since::removed : file_since::appeared;
    if (r.base.exists && (r.base_hash != doc.base_hash || r.base.size != doc.disk.size))
        return file_since::changed;
    return file_since::unchanged;
}

// The document's place in the player's state directory; an untitled maze's
// is there alone, as "untitled".
std::string state_place(const std::string &state, const document &doc) {
    return doc.path.empty() ? state + "/untitled" : state_prefix(state, doc.absolute_path);
}

} // namespace

std::string recovery_path(const std::string &path) {
    return hidden_beside(path, suffix);
}

bool write_recovery(document &doc, std::string &message) {
    recovery_record record;
    record.owner = this_process();
    record.written = static_cast<std::int64_t>(std::time(nullptr));
    record.maze = doc.absolute_path;
    record.base = doc.disk; // after a restore over a change: the file the work began from
    record.base_hash = doc.base_hash;
    const std::string text = recovery_text(doc.grid, record);

    std::string written, beside_why;
    message.clear();
    const bool untitled = doc.path.empty();
    if (untitled || !write_at(doc, beside_prefix(doc.path), text, written, beside_why)) {
        std::string why;
        const std::string state = player_state_directory(why, true);
        if (state.empty() || !write_at(doc, state_place(state, doc), text, written, why)) {
            message = untitled ? why : beside_why + "; nor in the player's directory: " + why;
            return false;
        }
        if (!untitled) // an untitled maze has no other place: nothing to say
            message = "the unsaved work is kept in '" + written + "', as " + beside_why;
    }
    if (!doc.recovery_file.empty() && doc.recovery_file != written)
        remove_if_mine(doc.recovery_file); // the work moved: one place at a time
    doc.recovery_file = written;
    return true;
}

void remove_recovery(document &doc) {
    if (!doc.recovery_file.empty())
        remove_if_mine(doc.recovery_file);
    doc.recovery_file.clear();
    if (!doc.adopted_recovery.empty()) {
        // The one restored: answered for now, unless replaced meanwhile.
        if (same_file(stamp_of(doc.adopted_recovery), doc.adopted_identity))
            ::unlink(doc.adopted_recovery.c_str());
        doc.adopted_recovery.clear();
        doc.adopted_identity = {};
    }
}

std::vector<found_recovery> find_recoveries(const document &doc) {
    std::vector<std::string> paths;
    if (!doc.path.empty())
        paths = recoveries_at(beside_prefix(doc.path));
    std::string why;
    const std::string state = player_state_directory(why, false);
    const std::size_t beside = paths.size();
    if (!state.empty())
        for (const std::string &p : recoveries_at(state_place(state, doc)))
            paths.push_back(p);
    std::vector<found_recovery> found;
    for (std::size_t i = 0; i < paths.size(); i++) {
        found_recovery r;
        if (!read_recovery_file(paths[i], r) || written_by_me(r))
            continue;
        // A name in the state directory stands for a hash: its line confirms.
        if (i >= beside && r.record.maze != doc.absolute_path)
            continue;
        r.owner_running = r.record.recorded && owner_running(r.record.owner);
        r.since = since_of(doc, r.record);
        found.push_back(std::move(r));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const found_recovery &a, const found_recovery &b) {
                         if (a.owner_running != b.owner_running)
                             return !a.owner_running;
                         return a.record.written > b.record.written;
                     });
    return found;
}

void restore_recovery(document &doc, const found_recovery &found) {
    replace_grid(doc, found.grid);
    doc.adopted_recovery = found.path;
    doc.adopted_identity = found.identity;
    if (found.since == file_since::changed || found.since == file_since::removed ||
        found.since == file_since::appeared) {
        doc.disk = found.record.base;
        doc.base_hash = found.record.base_hash;
        doc.base_differs = true;
    }
}

void discard_recovery(const found_recovery &found) {
    found_recovery now;
    if (!read_recovery_file(found.path, now) || !same_file(now.identity, found.identity))
        return; // gone, or replaced meanwhile: another answer's
    if (now.record.recorded && owner_running(now.record.owner) && !written_by_me(now))
        return;
    ::unlink(found.path.c_str());
}
