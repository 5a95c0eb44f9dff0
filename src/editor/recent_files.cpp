// The recent files' list on disk.
#include "editor/recent_files.h"

#include <unistd.h>

#include <sstream>

#include "files/regular_file.h"
#include "files/replace_file.h"
#include "files/state_dir.h"

namespace {

constexpr std::size_t list_limit = 64 * 1024; // ten paths are far less

// Empty when there is no state directory, which both callers take as having no list to read or
// write. Loading passes `make` as false, saving as true.
std::string list_path(bool make) {
    std::string why;
    const std::string state = player_state_directory(why, make);
    return state.empty() ? "" : state + "/recent-mazes";
}

} // namespace

void load_recent_files(file_chooser &c) {
    const std::string path = list_path(false);
    if (path.empty())
        return;
    const regular_file file = open_regular_file(path.c_str(), list_limit);
    std::string bytes;
    const bool read = file.status == file_status::open && read_up_to(file.fd, list_limit, bytes);
    // Closed whether or not the read succeeded, before the early return below.
    if (file.fd >= 0)
        ::close(file.fd);
    if (!read)
        return;
    std::istringstream lines(bytes);
    std::vector<std::string> paths;
    // Blank lines and paths that do not start with a slash are skipped without counting towards
    // the limit, so later good lines can still fill the list.
    for (std::string line; std::getline(lines, line) && paths.size() < RECENT_FILES;)
        if (!line.empty() && line[0] == '/')
            paths.push_back(line);
    // Oldest first, so that the newest ends first.
    for (auto p = paths.rbegin(); p != paths.rend(); ++p)
        remember_file(c, *p);
}

void note_recent_file(file_chooser &c, const std::string &absolute_path) {
    // A newline inside a name would come back from load_recent_files as two lines, neither of them
    // the file's path.
    if (absolute_path.empty() || absolute_path.find('\n') != std::string::npos)
        return; // a name the list's lines cannot hold
    remember_file(c, absolute_path);
    const std::string path = list_path(true);
    if (path.empty())
        return;
    std::string text;
    // The recent files are held newest first, so the lines are written in the order the loader
    // expects.
    for (const std::string &p : c.recent)
        text += p + "\n";
    replace_rules rules;
    rules.links = at_link::refuse;
    std::string why;
    replace_file(path.c_str(), text_writer(text), why, rules);
}
