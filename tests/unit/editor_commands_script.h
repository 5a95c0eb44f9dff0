// The editor's commands as scripts: events as the window would hand them
// over (pointer, keys, the close button, a quit signal) and time passing, on
// a maze file in a scratch directory, with no window and no library.
//
//   file NAME            another program writes a text at the maze's path
//   write FILE NAME      another program writes a text at FILE in the directory
//   recovery C,R         a recovery file left with tile C,R painted a wall
//   crashed C,R          a recovery with its record, tile C,R painted a wall,
//                        left by an editor that crashed on the file as it is
//   crashed-untitled C,R the same, left on an untitled maze in the player's
//                        directory
//   claimed              another editor, still running, has the maze open
//   open                 open_document and start_session
//   press C,R / move C,R / release C,R   the left button over a tile
//   shift-press C,R      the same with Shift held (a rectangle)
//   click C,R            press and release
//   shift-click C,R      the same with Shift held (a line)
//   key K / ctrl+K       a key (a letter, a digit, ESC, DEL, ENTER, TAB,
//                        BACKSPACE, UP or DOWN), Ctrl held or not;
//                        ctrl+shift+K both held
//   type TEXT            characters typed (no blanks); "@" stands for the
//                        scratch directory and a slash
//   close                the window's close button
//   signal N             quit signal N
//   wait MS              time passes; the clocks run
//   analyse              the analysis of the grid last asked for, taken
//   fixes                the fixes of the grid last analysed, taken
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/commands.h"
#include "editor/document/maze_claim.h"
#include "editor/fix_key.h"
#include "editor/recovery_keeping.h"
#include "editor_script.h"
#include "level/level.h"
#include "level/maze_layout.h"
#include "recovery_support.h"
#include "scratch_dir.h"
#include "whole_tiles.h"
#include "world/maze_reader.h"

namespace command_script {

// The built-in room with one tile changed, laid out as the editor saves it
// or on one line.
inline std::string room_with(int column, int row, std::int16_t code, bool one_line) {
    maze_grid grid;
    std::memcpy(grid, initial_map, sizeof grid);
    grid[row][column] = code;
    std::string text = maze_layout(grid);
    if (!one_line)
        return text;
    for (char &c : text)
        if (c == '\n')
            c = ' ';
    return text + "\n";
}

inline const std::map<std::string, std::string> &texts() {
    static const std::map<std::string, std::string> named = {
        {"room", maze_layout(initial_map)},
        {"line-3", room_with(1, 1, 3, true)},
        {"wall-2-2", room_with(2, 2, WALL_TILE, false)},
        {"letter", "3 3\nx 5\n"}, // the game reads two numbers
        // Past the game's limit: it reads nothing of it.
        {"large", maze_layout(initial_map) + std::string(MAZE_FILE_LIMIT, ' ')},
    };
    return named;
}

inline int key_code(const std::string &name) {
    const std::map<std::string, int> named = {{"ESC", KEY_ESC},
                                              {"DEL", KEY_DEL},
                                              {"ENTER", KEY_ENTER},
                                              {"TAB", KEY_TAB},
                                              {"BACKSPACE", KEY_BACKSPACE},
                                              {"UP", KEY_UP},
                                              {"DOWN", KEY_DOWN}};
    if (named.count(name) != 0)
        return named.at(name);
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return KEY_A + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return KEY_0 + (name[0] - '0');
    ADD_FAILURE() << "no key named " << name;
    return 0;
}

class session {
  public:
    session() : maze(dir / "liczby.txt") {}
    ~session() {
        end_session(e);
        if (other > 0) {
            ::kill(other, SIGKILL);
            ::waitpid(other, nullptr, 0);
        }
    }
    session(const session &) = delete;
    session &operator=(const session &) = delete;

    // Runs the steps of `script`.
    void run(const std::string &script) {
        std::istringstream steps(script);
        std::string step;
        while (std::getline(steps, step, ';'))
            run_step(step);
    }

    bool recovery_there() const {
        struct stat st;
        return ::stat(recovery_path(maze).c_str(), &st) == 0;
    }
    // The recovery's grid as its differences from the room; "none" when
    // there is none.
    std::string recovery() const {
        if (!recovery_there())
            return "none";
        // Read as the game reads a maze: the recovery's grid comes first.
        std::ifstream in(recovery_path(maze), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        maze_grid grid{};
        read_maze_text(text.data(), text.size(), grid);
        return edit_script::differences(grid);
    }
    // What the game reads at the maze's path, as differences from the room.
    std::string on_disk() const {
        auto doc = std::make_unique<document>();
        std::string message;
        if (open_document(maze, *doc, message) != open_outcome::opened)
            return "none";
        return edit_script::differences(doc->grid);
    }
    std::string grid() const { return edit_script::differences(e.doc.grid); }

    test_files::state_home state; // first: no test writes into the real home
    test_files::scratch_dir dir;
    std::string maze;
    editor_state e;
    editor_clock::time_point now = editor_clock::time_point{} + std::chrono::hours(1);
    int buttons = 0;
    int analyses = 0; // how many times the commands asked for an analysis
    pid_t other = -1; // the other editor's process
    // The grid last analysed, its generation and the level's check of it.
    maze_grid analysed{};
    std::uint64_t analysed_generation = 0;
    std::unique_ptr<maze_analysis> checked = std::make_unique<maze_analysis>();

  private:
    // Another editor in a child process that claims the maze and runs
    // until the session ends.
    void start_other_editor() {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        other = ::fork();
        if (other == 0) {
            auto doc = std::make_unique<document>();
            std::string message;
            char byte = 'r';
            if (open_document(maze, *doc, message) == open_outcome::refused ||
                !claim_maze(*doc, message) || ::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the other editor did not start";
        ::close(ready[0]);
        ::close(ready[1]);
    }

    void send(input_event ev) {
        handle_event(e, ev, now);
        carry_out();
    }

    // What the loop does with the commands' orders, here and now; the
    // play-test and the analysis are left to the loop.
    void carry_out() {
        analyses += e.orders.analyse;
        loop_orders &o = e.orders;
        o.analyse = o.find_way = false;
        o.start_play = o.stop_play = false;
        std::string why;
        if (o.leave_document && o.remove_recovery)
            remove_recovery(e.leaving);
        if (o.leave_document)
            o.remove_recovery = false;
        o.leave_document = o.retitle = false;
        if (o.write_recovery) {
            if (!write_recovery(e.doc, why))
                recovery_not_written(e, why);
            else if (!why.empty())
                recovery_written_elsewhere(e, why);
        }
        if (o.remove_recovery)
            remove_recovery(e.doc);
        o.write_recovery = o.remove_recovery = false;
    }

    void key_down(int scancode) {
        input_event ev{};
        ev.what = input_event::key_down;
        ev.scancode = scancode;
        ev.x = ev.y = -1;
        ev.buttons = buttons;
        send(ev);
    }

    // A key that types a character: the window hands over its key, then
    // the character, whatever the key did.
    void type(char c) {
        const bool letter = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
        key_down(letter ? KEY_A + (c - 'a') : digit ? KEY_0 + (c - '0') : 0);
        input_event ev{};
        ev.what = input_event::text;
        ev.character = static_cast<unsigned char>(c);
        ev.x = ev.y = -1;
        ev.buttons = buttons;
        send(ev);
    }

    void pointer(int column, int row, bool shift) {
        input_event ev{};
        ev.what = input_event::pointer;
        ev.x = column * TILE_SIZE + TILE_SIZE / 2;
        ev.y = row * TILE_SIZE + TILE_SIZE / 2;
        ev.buttons = buttons;
        ev.shift = shift;
        send(ev);
    }

    void run_step(const std::string &step) {
        std::istringstream words(step);
        std::string verb, word;
        words >> verb;
        int column = 0, row = 0;
        const bool tile =
            static_cast<bool>(words >> word) && edit_script::tile_of(word, column, row);
        if (verb == "file") {
            dir.write("liczby.txt", texts().at(word));
        } else if (verb == "write") {
            std::string text;
            words >> text;
            dir.write(word, texts().at(text));
        } else if (verb == "type") {
            for (const char c : word) {
                if (c == '@') {
                    for (const char d : dir.path.string() + "/")
                        type(d);
                } else {
                    type(c);
                }
            }
        } else if (verb == "recovery" && tile) {
            // Left by an editor that did not close, one that said nothing
            // of itself: no running owner keeps it.
            maze_grid grid;
            std::memcpy(grid, initial_map, sizeof grid);
            grid[row][column] = WALL_TILE;
            std::ofstream(recovery_path(maze), std::ios::binary) << maze_layout(grid);
        } else if (verb == "crashed" && tile) {
            auto other_doc = std::make_unique<document>();
            std::string message;
            ASSERT_NE(open_document(maze, *other_doc, message), open_outcome::refused) << message;
            paint(*other_doc, column, row, WALL_TILE);
            ASSERT_TRUE(write_recovery(*other_doc, message)) << message;
            test_files::as_crashed(other_doc->recovery_file);
        } else if (verb == "crashed-untitled" && tile) {
            auto other_doc = std::make_unique<document>();
            start_untitled(*other_doc);
            paint(*other_doc, column, row, WALL_TILE);
            std::string message;
            ASSERT_TRUE(write_recovery(*other_doc, message)) << message;
            test_files::as_crashed(other_doc->recovery_file);
        } else if (verb == "claimed") {
            start_other_editor();
        } else if (verb == "open") {
            std::string message;
            ASSERT_NE(open_document(maze, e.doc, message), open_outcome::refused) << message;
            start_session(e);
            carry_out();
        } else if ((verb == "press" || verb == "shift-press") && tile) {
            buttons |= 1;
            pointer(column, row, verb == "shift-press");
        } else if (verb == "move" && tile) {
            pointer(column, row, false);
        } else if (verb == "release" && tile) {
            buttons &= ~1;
            pointer(column, row, false);
        } else if (verb == "click" && tile) {
            run_step("press " + word);
            run_step("release " + word);
        } else if (verb == "shift-click" && tile) {
            run_step("shift-press " + word);
            run_step("release " + word);
        } else if (verb == "key" && word.size() == 1) {
            type(static_cast<char>(std::tolower(static_cast<unsigned char>(word[0]))));
        } else if (verb == "key") {
            key_down(key_code(word));
        } else if (verb.rfind("ctrl+", 0) == 0) {
            const bool shift = verb.rfind("ctrl+shift+", 0) == 0;
            input_event ev{};
            ev.what = input_event::key_down;
            ev.scancode = key_code(verb.substr(shift ? 11 : 5));
            ev.ctrl = true;
            ev.shift = shift;
            ev.buttons = buttons;
            send(ev);
        } else if (verb == "close") {
            input_event ev{};
            ev.what = input_event::close;
            send(ev);
        } else if (verb == "signal") {
            input_event ev{};
            ev.what = input_event::quit_signal;
            ev.signal = std::stoi(word);
            send(ev);
        } else if (verb == "analyse") {
            std::memcpy(analysed, e.analysis.asked_grid, sizeof analysed);
            analysed_generation = e.analysis.generation;
            take_analysis_result(
                e, analyse_grid(analysed, whole_tiles(), false, nullptr, checked.get()),
                analysed_generation);
        } else if (verb == "fixes") {
            take_fixes_result(e, fixes_of(analysed, *checked, whole_tiles(), false),
                              analysed_generation);
        } else if (verb == "wait") {
            now += std::chrono::milliseconds(std::stoi(word));
            keep_time(e, now);
            carry_out();
        } else if (!verb.empty()) {
            ADD_FAILURE() << "unknown step: " << step;
        }
    }
};

// A script run on the room (the current code a wall), the tiles it leaves
// painted, and what one undo leaves of them.
struct painted_case {
    const char *name;
    const char *script;
    const char *grid;
    const char *undone;
};

inline void check_painted(const painted_case &c) {
    session s;
    s.run("file room; open");
    s.run(c.script);
    EXPECT_EQ(s.grid(), c.grid);
    s.run("ctrl+Z");
    EXPECT_EQ(s.grid(), c.undone);
}

} // namespace command_script
