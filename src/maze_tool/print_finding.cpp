// Printing findings with their source line and a caret under the spot.
#include "maze_tool/print_finding.h"

#include "maze_tool/fixes_json.h"

#include <algorithm>

namespace {

const char *severity_name(severity level) {
    switch (level) {
    case severity::note:
        return "note";
    case severity::warning:
        return "warning";
    case severity::error:
        return "error";
    }
    return "error";
}

// The source line as it is shown, and how wide each byte of it shows: tabs
// stay tabs (so the caret line keeps them too), control bytes show as '?',
// a byte-order mark as "<BOM>", and the continuation bytes of a UTF-8
// character take no room of their own.
struct shown_line {
    std::string text;
    std::string pad;                 // what goes before the caret for each byte, in order
    std::vector<std::size_t> pad_at; // per byte of the line: where its pad starts
};

shown_line show(const std::string &line) {
    shown_line s;
    for (std::size_t i = 0; i < line.size(); i++) {
        s.pad_at.push_back(s.pad.size());
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (line.compare(i, 3, "\xEF\xBB\xBF") == 0) {
            s.text += "<BOM>";
            s.pad += "     ";
            s.pad_at.push_back(s.pad.size());
            s.pad_at.push_back(s.pad.size());
            i += 2;
        } else if (c == '\t') {
            s.text += '\t';
            s.pad += '\t';
        } else if (c < 0x20 || c == 0x7F) {
            s.text += '?';
            s.pad += ' ';
        } else if (c >= 0x80 && c < 0xC0) {
            s.text += static_cast<char>(c); // part of the character before it
        } else {
            s.text += static_cast<char>(c);
            s.pad += ' ';
        }
    }
    s.pad_at.push_back(s.pad.size());
    return s;
}

// Lines longer than this show only a window around the spot.
constexpr std::size_t widest_line = 160;

std::string named(const finding &f) {
    return f.name.empty() ? f.message : f.message + " [" + f.name + "]";
}

// A JSON string: quotes, backslashes and control bytes escaped; other bytes
// as they are (a path that is not UTF-8 stays as the file system has it).
std::string json_string(const std::string &s) {
    std::string out = "\"";
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// [column, row] pairs, comma-separated.
std::string json_cells(const std::vector<std::pair<int, int>> &cells) {
    std::string out;
    for (const auto &cell : cells)
        out += (out.empty() ? "[" : ", [") + std::to_string(cell.first) + ", " +
               std::to_string(cell.second) + "]";
    return out;
}

} // namespace

void print_finding_json(std::FILE *out, const maze_text &maze, const finding &f,
                        const std::vector<tile_fix> &fixes) {
    std::string line_and_column = "\"line\": null, \"column\": null";
    if (f.offset != whole_file) {
        int line, column;
        maze.place(f.offset, line, column);
        line_and_column =
            "\"line\": " + std::to_string(line) + ", \"column\": " + std::to_string(column);
    }
    std::fprintf(out,
                 "{\"file\": %s, %s, \"severity\": \"%s\", \"name\": %s, \"message\": %s, "
                 "\"cells\": [%s], \"leads_to\": [%s], \"fixes\": %s}\n",
                 json_string(maze.path).c_str(), line_and_column.c_str(), severity_name(f.level),
                 json_string(f.name).c_str(), json_string(f.message).c_str(),
                 json_cells(f.cells).c_str(), json_cells(f.leads_to).c_str(),
                 fixes_json(fixes).c_str());
}

void print_finding(std::FILE *out, const maze_text &maze, const finding &f) {
    if (f.offset == whole_file) {
        std::fprintf(out, "%s: %s: %s\n", maze.path.c_str(), severity_name(f.level),
                     named(f).c_str());
        return;
    }
    int line, column;
    maze.place(f.offset, line, column);
    std::fprintf(out, "%s:%d:%d: %s: %s\n", maze.path.c_str(), line, column, severity_name(f.level),
                 named(f).c_str());

    std::string source = maze.line_at(f.offset);
    std::size_t at = static_cast<std::size_t>(column - 1);
    std::size_t length = f.length == 0 ? 1 : f.length;
    std::string before, after;
    if (source.size() > widest_line) {
        const std::size_t from = at > widest_line / 2 ? at - widest_line / 2 : 0;
        const std::size_t to = std::min(source.size(), from + widest_line);
        before = from > 0 ? "..." : "";
        after = to < source.size() ? "..." : "";
        source = source.substr(from, to - from);
        at -= from;
    }
    const shown_line shown = show(source);
    const std::size_t end = std::min(at + length, source.size());
    std::string marks = shown.pad.substr(0, shown.pad_at[std::min(at, source.size())]);
    for (char &c : marks)
        if (c != '\t')
            c = ' ';
    std::string underline = "^";
    if (end > at + 1) {
        const std::size_t width = shown.pad_at[end] - shown.pad_at[at];
        underline += std::string(width > 1 ? width - 1 : 0, '~');
    }
    std::fprintf(out, "%s%s%s\n%s%s\n", before.c_str(), shown.text.c_str(), after.c_str(),
                 std::string(before.size(), ' ').c_str(), (marks + underline).c_str());
}
