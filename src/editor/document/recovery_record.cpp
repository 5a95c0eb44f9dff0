// A recovery file's text: the grid as the editor saves it, then, past the
// 300th number where the game's reader stops, the lines that say whose it
// is and of which file; and the names of the places the editor's own files
// for a maze go.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "editor/document/document.h"
#include "editor/document/places.h"
#include "files/paths.h"
#include "level/maze_layout.h"

namespace {

// read_record finds the record by searching for these exact bytes, so a changed character here
// would make recoveries already on disk read as if they held no record.
const char marker[] = "# labirynt-edit: unsaved work; whose, and of which file";

// A value on one line: a line break, any byte below 32, and '%' as %XX.
std::string escaped(const std::string &value) {
    // Escaping '%' itself keeps the text reversible: "50%" and a line break become "50%25%0A".
    // Blanks stay, since read_record splits a line at its first blank only.
    std::string out;
    for (const char ch : value) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 32 || ch == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        } else {
            out += ch;
        }
    }
    return out;
}

// Undoes escaped. A '%' with fewer than two characters after it is copied as it stands: in "%41"
// the test is 2 < 3 and gives 'A', in "%4" it is 2 < 2 and the text stays.
std::string unescaped(const std::string &value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); i++)
        if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += value[i];
        }
    return out;
}

// Sixteen digits with leading zeros, plus the closing null, fill the 17 characters. The fixed
// width also keeps the names built by state_prefix equally long after the '-'.
std::string hex(std::uint64_t value) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return digits;
}

// Text that begins with no number gives 0, so a damaged "pid" line ends as an unrecorded owner.
std::int64_t number(const std::string &text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

} // namespace

std::uint64_t content_hash(const std::string &bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char ch : bytes) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits. The result
        // is stored in records and in state directory names, so another way of hashing would no
        // longer match either.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string record_text(const recovery_record &r) {
    std::ostringstream out;
    // One "key value" line for each field, decimal except the hash. read_record must know the same
    // keys; it goes by key and not by position.
    out << marker << "\n"
        << "pid " << r.owner.pid << "\n"
        << "host " << escaped(r.owner.host) << "\n"
        << "boot " << escaped(r.owner.boot) << "\n"
        << "started " << r.owner.started << "\n"
        << "written " << r.written << "\n"
        << "maze " << escaped(r.maze) << "\n"
        << "exists " << (r.base.exists ? 1 : 0) << "\n"
        << "device " << r.base.device << "\n"
        << "inode " << r.base.inode << "\n"
        << "size " << r.base.size << "\n"
        << "modified " << r.base.modified_ns << "\n"
        << "hash " << hex(r.base_hash) << "\n";
    return out.str();
}

recovery_record read_record(const std::string &bytes, std::size_t from) {
    recovery_record r;
    // With no marker, or with `from` past the end of the bytes, find gives npos and the default
    // record goes back, recorded still false.
    const std::size_t start = bytes.find(marker, from);
    if (start == std::string::npos)
        return r;
    std::istringstream lines(bytes.substr(start));
    std::string line;
    std::getline(lines, line); // the marker
    while (std::getline(lines, line)) {
        // "maze /a b/c.txt" splits into "maze" and "/a b/c.txt". A line without a blank is all key
        // with an empty value, an unknown key is skipped, and a repeated one overwrites the
        // earlier value.
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (key == "pid")
            r.owner.pid = static_cast<long>(number(value));
        else if (key == "host")
            r.owner.host = unescaped(value);
        else if (key == "boot")
            r.owner.boot = unescaped(value);
        else if (key == "started")
            r.owner.started = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "written")
            r.written = number(value);
        else if (key == "maze")
            r.maze = unescaped(value);
        else if (key == "exists")
            r.base.exists = value == "1";
        else if (key == "device")
            r.base.device = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "inode")
            r.base.inode = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "size")
            r.base.size = number(value);
        else if (key == "modified")
            r.base.modified_ns = number(value);
        else if (key == "hash")
            r.base_hash = std::strtoull(value.c_str(), nullptr, 16);
    }
    // The pid decides: without one the writer cannot be asked after, so the record counts as
    // absent even if other lines were read.
    r.recorded = r.owner.pid != 0;
    return r;
}

std::string recovery_text(const maze_grid &grid, const recovery_record &record) {
    return maze_layout(grid) + record_text(record);
}

std::string beside_prefix(const std::string &maze) {
    return hidden_beside(maze, "");
}

// The hash tells apart mazes of the same name in different directories, which all share this one
// directory.
std::string state_prefix(const std::string &state_directory, const std::string &absolute_maze) {
    return state_directory + "/" + file_name_of(absolute_maze) + "-" +
           hex(content_hash(absolute_maze));
}
