// The path line: typing, completion, the recent files.
#include "editor/file_chooser.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

constexpr std::size_t matches_shown = 6;

// Forgets what belonged to the line as it was: the place among the recent files, the completion
// matches and the complaint. It leaves `line` and `typed` to the callers.
void typed_anew(file_chooser &c) {
    c.recent_at = -1;
    c.matches.clear();
    c.complaint.clear();
}

// The bytes of a character typed: the names the system shows are UTF-8.
std::string utf8_of(int character) {
    const auto byte = [](int b) { return static_cast<char>(b); };
    // One to four bytes by the size of the code: 0x142 gives 0xc5 (0xc0 with its upper bits, 5)
    // and 0x82 (0x80 with its low six bits, 2). type_character has already refused surrogates and
    // codes past 0x10ffff.
    if (character < 0x80)
        return std::string(1, byte(character));
    if (character < 0x800)
        return {byte(0xc0 | character >> 6), byte(0x80 | (character & 0x3f))};
    if (character < 0x10000)
        return {byte(0xe0 | character >> 12), byte(0x80 | ((character >> 6) & 0x3f)),
                byte(0x80 | (character & 0x3f))};
    return {byte(0xf0 | character >> 18), byte(0x80 | ((character >> 12) & 0x3f)),
            byte(0x80 | ((character >> 6) & 0x3f)), byte(0x80 | (character & 0x3f))};
}

bool is_directory(const std::string &path) {
    struct stat st;
    // stat follows symbolic links, so a link to a directory counts as one.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The names in `directory` that start with `start`; hidden ones only when
// `start` asks for them.
std::vector<std::string> names_starting(const std::string &directory, const std::string &start) {
    std::vector<std::string> names;
    DIR *dir = ::opendir(directory.c_str());
    // A directory that can't be opened gives an empty list, just as one without a match does.
    if (dir == nullptr)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (name[0] == '.' && (start.empty() || start[0] != '.')))
            continue;
        if (name.compare(0, start.size(), start) == 0)
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting keeps the matches shown steady.
    std::sort(names.begin(), names.end());
    return names;
}

std::string common_start(const std::vector<std::string> &names) {
    // `names` must not be empty, which complete_line makes sure of. Each name can only shorten the
    // common part: "maze1" and "maze2" leave "maze".
    std::string common = names.front();
    for (const std::string &name : names) {
        std::size_t same = 0;
        while (same < common.size() && same < name.size() && common[same] == name[same])
            same++;
        common.resize(same);
    }
    return common;
}

} // namespace

void start_choosing(file_chooser &c, file_chooser::purpose wanted, const std::string &line) {
    c.wanted = wanted;
    c.line = line;
    c.typed = line;
    typed_anew(c);
}

void type_character(file_chooser &c, int character) {
    const bool control = character < 32 || (character >= 127 && character < 160);
    const bool surrogate = character >= 0xd800 && character < 0xe000;
    // The limit counts bytes, not characters. A refused character leaves the line, the matches and
    // the complaint untouched.
    if (control || surrogate || character > 0x10ffff || c.line.size() >= CHOOSER_LINE_LIMIT)
        return;
    c.line += utf8_of(character);
    c.typed = c.line;
    typed_anew(c);
}

void erase_character(file_chooser &c) {
    // A whole character: its UTF-8 continuation bytes go with it.
    while (!c.line.empty() && (static_cast<unsigned char>(c.line.back()) & 0xc0) == 0x80)
        c.line.pop_back();
    // What remains is the character's first byte, or a plain ASCII one.
    if (!c.line.empty())
        c.line.pop_back();
    c.typed = c.line;
    typed_anew(c);
}

void clear_line(file_chooser &c) {
    c.line.clear();
    c.typed.clear();
    typed_anew(c);
}

// Splits the line after its last slash, lengthens the rest as far as all matching names agree, and
// lists the candidates when several remain. "mazes/la" looks in "mazes/" for names starting with
// "la"; a line without a slash looks in the current directory, but gains no "./".
void complete_line(file_chooser &c) {
    const std::size_t slash = c.line.rfind('/');
    const std::string directory_part =
        slash == std::string::npos ? "" : c.line.substr(0, slash + 1);
    const std::string start = c.line.substr(directory_part.size());
    const std::vector<std::string> names =
        names_starting(directory_part.empty() ? "." : directory_part, start);
    // Must come before the complaint or the matches are set, since it clears both.
    typed_anew(c);
    if (names.empty()) {
        c.complaint = "no name here starts with '" + start + "'";
        return;
    }
    const std::string common = common_start(names);
    c.line = directory_part + common;
    // The added slash lets the next completion look inside the directory.
    if (names.size() == 1 && is_directory(c.line))
        c.line += "/";
    c.typed = c.line;
    if (names.size() > 1) {
        for (std::size_t i = 0; i < names.size() && i < matches_shown; i++)
            c.matches.push_back(names[i]);
        // Nine names show six and then "and 3 more".
        if (names.size() > matches_shown)
            c.matches.push_back("and " + std::to_string(names.size() - matches_shown) + " more");
    }
}

// `recent_at` is -1 on the typed line and 0 on the newest file, so a negative `by` goes towards
// older ones. From -1, a `by` of -1 gives 0; from 0, a `by` of 1 gives -1. The clamp stops at both
// ends.
void step_recent(file_chooser &c, int by) {
    const int count = static_cast<int>(c.recent.size());
    if (count == 0)
        return;
    // Up from the typed line goes to the newest; Down past it comes back.
    const int at = std::clamp(c.recent_at - by, -1, count - 1);
    const std::string typed = c.typed;
    typed_anew(c);
    c.recent_at = at;
    c.typed = typed;
    // Only `line` takes the recent path; `typed` keeps the maker's own text for the way back.
    c.line = at < 0 ? typed : c.recent[at];
}

void remember_file(file_chooser &c, const std::string &path) {
    if (path.empty())
        return;
    // Removing the path first moves a file used again to the front instead of listing it twice.
    // Paths are compared as text, so two spellings of one file stay separate entries.
    c.recent.erase(std::remove(c.recent.begin(), c.recent.end(), path), c.recent.end());
    c.recent.insert(c.recent.begin(), path);
    // The newest are in front, so the cut drops the oldest.
    if (c.recent.size() > RECENT_FILES)
        c.recent.resize(RECENT_FILES);
}
