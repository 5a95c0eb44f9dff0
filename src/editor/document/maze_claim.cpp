// The claim file: this editor's record, written at open, read by the next.
#include "editor/document/maze_claim.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "editor/document/document.h"
#include "editor/document/places.h"
#include "files/regular_file.h"
#include "files/replace_file.h"
#include "files/state_dir.h"

namespace {

const char suffix[] = ".lock";
constexpr std::size_t claim_limit = 64 * 1024; // a record is some 200 bytes

// Where a claim on the maze may lie: beside it, or in the state directory.
std::vector<std::string> claim_paths(const document &doc) {
    std::vector<std::string> paths{beside_prefix(doc.path) + suffix};
    std::string why;
    const std::string state = player_state_directory(why, false);
    if (!state.empty())
        paths.push_back(state_prefix(state, doc.absolute_path) + suffix);
    return paths;
}

// The record in the claim at `path`, never read through a link.
recovery_record claim_at(const std::string &path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const regular_file file = open_regular_file(path.c_str(), claim_limit);
    std::string bytes;
    const bool read = file.status == file_status::open && read_up_to(file.fd, claim_limit, bytes);
    if (file.fd >= 0)
        ::close(file.fd);
    return read ? read_record(bytes, 0) : recovery_record{};
}

} // namespace

bool maze_claimed_elsewhere(const document &doc, process_owner &holder) {
    for (const std::string &path : claim_paths(doc)) {
        const recovery_record claim = claim_at(path);
        if (claim.recorded && !same_process(claim.owner, this_process()) &&
            owner_running(claim.owner)) {
            holder = claim.owner;
            return true;
        }
    }
    return false;
}

bool claim_maze(document &doc, std::string &message) {
    recovery_record record;
    record.owner = this_process();
    record.written = static_cast<std::int64_t>(std::time(nullptr));
    record.maze = doc.absolute_path;
    const std::string text = record_text(record);
    replace_rules rules;
    rules.links = at_link::refuse;
    std::string why;
    std::string path = beside_prefix(doc.path) + suffix;
    if (!replace_file(path.c_str(), text_writer(text), why, rules)) {
        // The state directory is made only when the maze's takes no file.
        message = "'" + path + "': " + why;
        const std::string state = player_state_directory(why, true);
        path = state.empty() ? "" : state_prefix(state, doc.absolute_path) + suffix;
        if (path.empty() || !replace_file(path.c_str(), text_writer(text), why, rules)) {
            message += "; nor in the player's directory: " + why;
            return false;
        }
    }
    message.clear();
    doc.claim_file = path;
    return true;
}

void release_maze(document &doc) {
    if (doc.claim_file.empty())
        return;
    const recovery_record claim = claim_at(doc.claim_file);
    if (claim.recorded && same_process(claim.owner, this_process()))
        ::unlink(doc.claim_file.c_str());
    doc.claim_file.clear();
}
