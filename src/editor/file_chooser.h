// The path line the editor asks for a file with: typed as the maker types
// it (no shell: a path relative to the editor's working directory, taken
// whole), Tab completes it from the directory it names, Up and Down step
// through the files opened and saved lately (recent_files.h keeps them). Plain data and the calls
// that edit it; document_switch.h decides what the chosen path leads to.
#pragma once

#include <string>
#include <vector>

struct file_chooser {
    enum class purpose { open, save_as } wanted = purpose::open;
    std::string line;
    std::vector<std::string> recent;  // newest first
    int recent_at = -1;               // the recent file on the line; -1: the line as typed
    std::string typed;                // the line as typed, back after the last recent file
    std::vector<std::string> matches; // what the last Tab found when it could not choose
    std::string complaint;            // why the last Enter was turned down
    // The last key went down while the line was asked for: its character is
    // the line's. The key that answered a question and opened the line (D,
    // S) types nothing into it.
    bool typing = false;
};

constexpr std::size_t RECENT_FILES = 10;
constexpr std::size_t CHOOSER_LINE_LIMIT = 4096; // a path longer than any the system takes

// Starts a choice with `line` on the path line.
void start_choosing(file_chooser &c, file_chooser::purpose wanted, const std::string &line);

// A character typed (printable ones only), the last one erased, the line
// cleared.
void type_character(file_chooser &c, int character);
void erase_character(file_chooser &c);
void clear_line(file_chooser &c);

// Tab: the line completed as far as the names in its directory agree; when
// they part, `matches` lists them.
void complete_line(file_chooser &c);

// Up (-1, older) and Down (+1, newer) through the recent files.
void step_recent(file_chooser &c, int by);

// A file opened or saved: first among the recent ones.
void remember_file(file_chooser &c, const std::string &path);
