// The level editor's file as scripts: open, save, another program's change,
// a save that fails, and the recovery file, with the bytes each must leave on
// disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "editor/document/document.h"
#include "editor/document/recovery.h"
#include "editor_script.h"
#include "level/maze_layout.h"
#include "recovery_support.h"
#include "scratch_dir.h"

namespace {

using test_files::scratch_dir;

const char room_text[] = " 8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n"
                         " 8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8\n";

// The room with tile (1, 1) painted 3: its second line differs.
constexpr std::size_t room_line = 60; // 20 codes two wide, 19 blanks, a line break
const std::string room_3_text = std::string(room_text).replace(
    room_line, room_line, " 8  3 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15  8\n");

// The same numbers on a single line: the game reads the same grid.
std::string one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text + "\n";
}

// Files a script puts at the maze's path, by name.
const std::map<std::string, std::string> &texts() {
    static const std::map<std::string, std::string> named = {
        {"room", room_text},
        {"room-3", room_3_text},
        {"line", one_line(room_text)},
        {"line-3", one_line(room_3_text)},
        {"letter", "3 3\nx 5\n"},                        // the game reads two numbers
        {"bom", "\xEF\xBB\xBF" + one_line(room_3_text)}, // and none at all here
    };
    return named;
}

struct file_case {
    const char *name;
    const char *file;   // at the path before the script; null: nothing there
    const char *script; // editing steps (editor_script.h) and the file steps below
    const char *after;  // the file's bytes afterwards (or a text's name); null: no file
    const char *grid;   // the grid's differences from the built-in room
    bool modified;
    const char *recovery; // the recovery file's bytes (or a text's name); null: none
};

// File steps:
//   open new|opened|refused   open_document, and what it must answer
//   save saved|changed|confirm|failed, or save! (answering yes to both)
//   write NAME                another program replaces the file with a text
//   touch                     another program touches it, bytes unchanged
//   remove                    another program removes it
//   changed yes|no            disk_content_changed must say so
//   reload                    reload_from_disk must succeed
//   block / unblock           the maze's directory becomes a file, and back
//   recover / discard         write_recovery / remove_recovery
//   crash                     the recovery's writer is a process that has ended
//   restore                   read_recovery must find one; restore_recovery
const file_case file_cases[] = {
    // Opening as the game reads, and saving as format lays it out.
    {"MissingFileStartsFromTheRoom", nullptr, "open new", nullptr, "", false, nullptr},
    {"MissingFileIsMadeOnSave", nullptr, "open new; code 3; paint 1,1; save saved", "room-3",
     "1,1=3", false, nullptr},
    {"OpenReadsAsTheGame", "line-3", "open opened", "line-3", "1,1=3", false, nullptr},
    {"SaveWritesTheLayout", "line", "open opened; code 3; paint 1,1; save saved", "room-3", "1,1=3",
     false, nullptr},
    {"SaveUnchangedLaysItOut", "line", "open opened; save saved", room_text, "", false, nullptr},
    // The unsaved mark follows the history, across saves.
    {"UndoBackToTheSaveIsUnmodified", "room",
     "open opened; code 3; paint 1,1; save saved; code 4; paint 2,2; undo", "room-3", "1,1=3",
     false, nullptr},
    {"UndoPastTheSaveIsModified", "room", "open opened; code 3; paint 1,1; save saved; undo",
     "room-3", "", true, nullptr},
    {"RedoBackToTheSaveIsUnmodified", "room",
     "open opened; code 3; paint 1,1; save saved; undo; redo", "room-3", "1,1=3", false, nullptr},
    {"SavedStateReplacedStaysModified", "room",
     "open opened; code 3; paint 1,1; save saved; undo; code 4; paint 2,2; undo", "room-3", "",
     true, nullptr},
    {"SaveEndsTheStrokeInProgress", "room", "open opened; code 3; hold 1,1; save saved; undo",
     "room-3", "", true, nullptr},
    // A file the game cannot read whole.
    {"ReadingErrorsAskBeforeSaving", "letter", "open opened; save confirm", "letter", "0,0=3 1,0=3",
     false, nullptr},
    {"ByteOrderMarkOpensAsTheRoom", "bom", "open opened; save confirm; save! saved", room_text, "",
     false, nullptr},
    // Another program's change.
    {"ChangeOnDiskIsNeverOverwritten", "room",
     "open opened; code 3; paint 2,2; write line-3; save changed", "line-3", "2,2=3", true,
     nullptr},
    {"ChangeOnDiskOverwrittenWhenAsked", "room",
     "open opened; code 3; paint 1,1; write line; save! saved", "room-3", "1,1=3", false, nullptr},
    {"NewFileMadeMeanwhileIsNeverOverwritten", nullptr,
     "open new; code 3; paint 2,2; write room; save changed", "room", "2,2=3", true, nullptr},
    {"TouchedFileIsNoChange", "room", "open opened; touch; changed no; save saved", room_text, "",
     false, nullptr},
    {"UnmodifiedEditorReloads", "room", "open opened; write line-3; changed yes; reload", "line-3",
     "1,1=3", false, nullptr},
    {"ReloadIsUndoable", "room", "open opened; code 4; paint 2,2; write line-3; reload; undo",
     "line-3", "2,2=4", true, nullptr},
    {"ReloadThenSaveKeepsTheNewFile", "room", "open opened; write line-3; reload; save saved",
     "room-3", "1,1=3", false, nullptr},
    {"RemovedFileKeepsTheMazeUnsaved", "room",
     "open opened; code 3; paint 1,1; save saved; remove; changed yes; reload", nullptr, "1,1=3",
     true, nullptr},
    {"RemovedFileIsMadeAgainOnSave", "room", "open opened; remove; reload; save saved", room_text,
     "", false, nullptr},
    // A save that fails keeps every edit, and a later one succeeds.
    {"FailedSaveKeepsTheEdits", "room", "open opened; code 3; drag 1,1 2,1; block; save! failed",
     nullptr, "1,1=3 2,1=3", true, nullptr},
    {"SaveAfterAFailure", "room",
     "open opened; code 3; paint 1,1; block; save! failed; unblock; save! saved", "room-3", "1,1=3",
     false, nullptr},
    // Unsaved work kept beside the file.
    {"RecoveryKeepsTheGrid", "room", "open opened; code 3; paint 1,1; recover", "room", "1,1=3",
     true, "room-3"},
    {"RecoveryOfANewFile", nullptr, "open new; code 3; paint 1,1; recover", nullptr, "1,1=3", true,
     "room-3"},
    {"RecoveryGoesOnSave", "room", "open opened; code 3; paint 1,1; recover; save saved", "room-3",
     "1,1=3", false, nullptr},
    {"RecoveryGoesOnDiscard", "room", "open opened; code 3; paint 1,1; recover; discard", "room",
     "1,1=3", true, nullptr},
    {"RecoveryRestoredUnsaved", "room",
     "open opened; code 3; paint 1,1; recover; crash; open opened; restore", "room", "1,1=3", true,
     "room-3"},
    {"RestoreIsOneUndoStep", "room",
     "open opened; code 3; paint 1,1; recover; crash; open opened; restore; undo", "room", "",
     false, "room-3"},
};

class FileScript : public ::testing::TestWithParam<file_case> {
  protected:
    // The maze lies in a directory of its own, which `block` can replace.
    std::string maze_path() const { return dir / "level/liczby.txt"; }

    void other_program_writes(const std::string &bytes) {
        const std::string temporary = dir / "level/.other";
        ASSERT_TRUE(test_files::write_file(temporary, bytes));
        ASSERT_EQ(::rename(temporary.c_str(), maze_path().c_str()), 0);
    }

    bool step(document &doc, const std::string &verb, std::istream &words) {
        std::string word;
        words >> word;
        std::string message;
        if (verb == "open") {
            static const std::map<std::string, open_outcome> outcomes = {
                {"new", open_outcome::new_file},
                {"opened", open_outcome::opened},
                {"refused", open_outcome::refused}};
            EXPECT_EQ(open_document(maze_path(), doc, message), outcomes.at(word)) << message;
        } else if (verb == "save" || verb == "save!") {
            static const std::map<std::string, save_outcome> outcomes = {
                {"saved", save_outcome::saved},
                {"changed", save_outcome::changed_on_disk},
                {"confirm", save_outcome::needs_confirmation},
                {"failed", save_outcome::failed}};
            EXPECT_EQ(save_document(doc, verb == "save!", message), outcomes.at(word)) << message;
            EXPECT_FALSE(message.empty());
        } else if (verb == "write") {
            other_program_writes(texts().at(word));
        } else if (verb == "touch") {
            const struct timespec later[2] = {{0, UTIME_OMIT},
                                              {doc.disk.modified_ns / 1000000000 + 5, 0}};
            EXPECT_EQ(::utimensat(AT_FDCWD, maze_path().c_str(), later, 0), 0);
            EXPECT_TRUE(changed_on_disk(doc));
        } else if (verb == "remove") {
            EXPECT_EQ(::unlink(maze_path().c_str()), 0);
        } else if (verb == "changed") {
            EXPECT_EQ(disk_content_changed(doc), word == "yes");
        } else if (verb == "reload") {
            EXPECT_TRUE(reload_from_disk(doc, message)) << message;
            EXPECT_FALSE(message.empty());
        } else if (verb == "block") {
            std::filesystem::remove_all(dir / "level");
            EXPECT_TRUE(test_files::write_file(dir / "level", "not a directory\n"));
        } else if (verb == "unblock") {
            EXPECT_EQ(::unlink((dir / "level").c_str()), 0);
            EXPECT_EQ(::mkdir((dir / "level").c_str(), 0755), 0);
        } else if (verb == "recover") {
            EXPECT_TRUE(write_recovery(doc, message)) << message;
        } else if (verb == "crash") {
            test_files::as_crashed(recovery_path(maze_path()));
        } else if (verb == "discard") {
            remove_recovery(doc);
        } else if (verb == "restore") {
            const std::vector<found_recovery> found = find_recoveries(doc);
            EXPECT_EQ(found.size(), 1u);
            if (!found.empty())
                restore_recovery(doc, found.front());
        } else {
            return false;
        }
        return true;
    }

    // A file's bytes, or null when there is none.
    std::unique_ptr<std::string> on_disk(const std::string &path) const {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return nullptr;
        return std::make_unique<std::string>(test_files::read_file(path));
    }

    scratch_dir dir;
    test_files::state_home state;
};

// A name of a text, or the text itself.
std::string text_named(const char *bytes) {
    const auto named = texts().find(bytes);
    return named == texts().end() ? bytes : named->second;
}

TEST_P(FileScript, LeavesItsFilesAndGrid) {
    const file_case &c = GetParam();
    ASSERT_EQ(::mkdir((dir / "level").c_str(), 0755), 0);
    if (c.file)
        dir.write("level/liczby.txt", text_named(c.file));
    document doc;
    edit_script::run(doc, c.script,
                     [this](document &d, const std::string &verb, std::istream &words) {
                         return step(d, verb, words);
                     });

    const auto after = on_disk(maze_path());
    if (c.after) {
        ASSERT_TRUE(after) << "no file at " << maze_path();
        EXPECT_EQ(*after, text_named(c.after));
    } else {
        EXPECT_FALSE(after) << "a file at " << maze_path();
    }
    EXPECT_EQ(edit_script::differences(doc.grid), c.grid);
    EXPECT_EQ(modified(doc), c.modified);
    const auto recovery = on_disk(recovery_path(maze_path()));
    if (c.recovery) {
        ASSERT_TRUE(recovery) << "no recovery file";
        // The grid as the editor saves it, then whose it is.
        const std::string grid = text_named(c.recovery);
        EXPECT_EQ(recovery->substr(0, grid.size()), grid);
        EXPECT_EQ(recovery->compare(grid.size(), 15, "# labirynt-edit"), 0) << *recovery;
    } else {
        EXPECT_FALSE(recovery) << "a recovery file is left";
    }
    // Nothing but the maze and its recovery file is left: no temporary file.
    std::error_code not_a_directory;
    for (const auto &entry :
         std::filesystem::directory_iterator(dir.path / "level", not_a_directory))
        EXPECT_TRUE(entry.path() == maze_path() || entry.path() == recovery_path(maze_path()))
            << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Scripts, FileScript, ::testing::ValuesIn(file_cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

struct refusal_case {
    const char *name;
    const char *path; // relative to a scratch directory, or absolute
    const char *message;
};

const refusal_case refusal_cases[] = {
    {"Directory", "level", "it is a directory; the game reads only a regular file"},
    {"NamedPipe", "pipe", "it is a named pipe; the game reads only a regular file"},
    {"Device", "/dev/null", "it is a device; the game reads only a regular file"},
    {"UnderAFile", "file/liczby.txt", "Not a directory"},
    {"MissingDirectory", "nowhere/liczby.txt", "No such file or directory"},
};

class OpenRefusal : public ::testing::TestWithParam<refusal_case> {};

// What the game would never read, and a file that could never be saved,
// are refused at once, in the level tool's words.
TEST_P(OpenRefusal, SaysWhy) {
    const refusal_case &c = GetParam();
    scratch_dir dir;
    ASSERT_EQ(::mkdir((dir / "level").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    dir.write("file", "8\n");
    const std::string path = c.path[0] == '/' ? c.path : dir / c.path;
    document doc;
    std::string message;
    EXPECT_EQ(open_document(path, doc, message), open_outcome::refused);
    EXPECT_EQ(message, "cannot read '" + path + "': " + c.message);
}

INSTANTIATE_TEST_SUITE_P(Paths, OpenRefusal, ::testing::ValuesIn(refusal_cases),
                         [](const auto &info) { return std::string(info.param.name); });

struct reading_case {
    const char *name;
    std::string text;
    bool errors;
    int unset;       // tiles the file does not set
    int first_unset; // in reading order; -1 when none
};

std::vector<reading_case> reading_cases() {
    return {
        {"Clean", room_text, false, 0, -1},
        {"ThreeHundredAndOne", std::string(room_text) + "7\n", false, 0, -1},
        {"StopsAtALetter", "3 3\nx 5\n", true, 298, 2},
        {"TooFewNumbers", "8 8 8 8 8\n", true, 295, 5},
        {"SignWithoutDigits", "8 - " + one_line(room_text), true, 1, 1},
        {"ByteOrderMark", "\xEF\xBB\xBF" + one_line(room_text), true, 300, 0},
        {"TooLarge", std::string(MAZE_FILE_LIMIT + 1, ' '), true, 300, 0},
    };
}

class OpenReading : public ::testing::TestWithParam<reading_case> {};

// A file the game cannot read whole opens as what the game would load over
// the built-in room, its unset tiles marked and its findings kept.
TEST_P(OpenReading, MarksTheTilesTheFileDoesNotSet) {
    const reading_case &c = GetParam();
    scratch_dir dir;
    const std::string path = dir.write("liczby.txt", c.text);
    document doc;
    std::string message;
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened) << message;
    EXPECT_EQ(doc.had_reading_errors, c.errors);
    EXPECT_EQ(doc.file_findings.empty(), c.unset == 0 && c.text == room_text);
    int unset = 0;
    int first = -1;
    for (int i = 0; i < MAZE_CELLS; i++)
        if (doc.unset[i / MAP_COLUMNS][i % MAP_COLUMNS]) {
            unset++;
            first = first < 0 ? i : first;
            EXPECT_EQ(doc.grid[i / MAP_COLUMNS][i % MAP_COLUMNS],
                      initial_map[i / MAP_COLUMNS][i % MAP_COLUMNS]);
        }
    EXPECT_EQ(unset, c.unset);
    EXPECT_EQ(first, c.first_unset);
    EXPECT_FALSE(modified(doc));

    // The save that rewrites it whole clears the marks.
    EXPECT_EQ(save_document(doc, true, message), save_outcome::saved) << message;
    EXPECT_FALSE(doc.had_reading_errors);
    EXPECT_EQ(std::count(&doc.unset[0][0], &doc.unset[0][0] + MAZE_CELLS, true), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, OpenReading, ::testing::ValuesIn(reading_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// What follows the 300th number stays, as `labirynt-maze format` keeps it.
TEST(EditorSave, KeepsWhatFormatKeeps) {
    scratch_dir dir;
    const std::string original = one_line(room_text) + "\n# the first room\n";
    const std::string path = dir.write("liczby.txt", original);
    const auto before = std::make_unique<maze_text>();
    ASSERT_TRUE(load_maze_text(path.c_str(), initial_map, *before));
    document doc;
    std::string message;
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened);
    paint(doc, 1, 1, 3);
    ASSERT_EQ(save_document(doc, false, message), save_outcome::saved) << message;
    EXPECT_EQ(dir.read("liczby.txt"), formatted_maze(*before, doc.grid));
}

// Where the unsaved work of a file opened by one path is looked for when the
// editor next starts on the same file named another way, or on another file.
// Paths are relative to the working directory `from`, both in a scratch
// directory holding levels/liczby.txt, levels/other.txt,
// elsewhere/liczby.txt, and link -> levels.
struct recovery_found_case {
    const char *name;
    const char *written_from, *written_path; // the editor that did not close
    const char *read_from, *read_path;       // the next start
    bool found;
};

const recovery_found_case recovery_found_cases[] = {
    {"SamePath", ".", "levels/liczby.txt", ".", "levels/liczby.txt", true},
    {"FromInsideItsDirectory", ".", "levels/liczby.txt", "levels", "liczby.txt", true},
    {"FromAnotherDirectory", "levels", "liczby.txt", "elsewhere", "../levels/liczby.txt", true},
    {"WithDotSegments", ".", "levels/liczby.txt", ".", "./elsewhere/../levels/./liczby.txt", true},
    {"ThroughADirectoryLink", ".", "levels/liczby.txt", ".", "link/liczby.txt", true},
    {"WrittenThroughTheLink", "link", "liczby.txt", ".", "levels/liczby.txt", true},
    {"AnotherFileBesideIt", ".", "levels/liczby.txt", ".", "levels/other.txt", false},
    {"SameNameElsewhere", ".", "levels/liczby.txt", ".", "elsewhere/liczby.txt", false},
};

void PrintTo(const recovery_found_case &c, std::ostream *os) {
    *os << c.name;
}

class RecoveryFound : public ::testing::TestWithParam<recovery_found_case> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.made());
        std::filesystem::create_directory(dir.path / "levels");
        std::filesystem::create_directory(dir.path / "elsewhere");
        std::filesystem::create_directory_symlink("levels", dir.path / "link");
        dir.write("levels/liczby.txt", room_text);
        dir.write("levels/other.txt", room_text);
        dir.write("elsewhere/liczby.txt", room_text);
        home = std::filesystem::current_path();
    }
    void TearDown() override { std::filesystem::current_path(home); }

    void work_in(const char *from) { std::filesystem::current_path(dir.path / from); }

    scratch_dir dir;
    std::filesystem::path home;
};

TEST_P(RecoveryFound, ByTheNextStartOnTheSameFileOnly) {
    const recovery_found_case &c = GetParam();
    work_in(c.written_from);
    document doc;
    std::string message;
    ASSERT_EQ(open_document(c.written_path, doc, message), open_outcome::opened) << message;
    paint(doc, 1, 1, 3);
    ASSERT_TRUE(write_recovery(doc, message)) << message;
    test_files::as_crashed(doc.recovery_file);

    work_in(c.read_from);
    document next;
    ASSERT_EQ(open_document(c.read_path, next, message), open_outcome::opened) << message;
    const std::vector<found_recovery> found = find_recoveries(next);
    ASSERT_EQ(!found.empty(), c.found);
    if (c.found) {
        EXPECT_EQ(edit_script::differences(found.front().grid), "1,1=3");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, RecoveryFound, ::testing::ValuesIn(recovery_found_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// A link planted where the recovery goes is not followed to overwrite what
// it leads to: the work goes beside it, under this editor's own name.
TEST(Recovery, NeverWritesThroughALinkInItsPlace) {
    scratch_dir dir;
    test_files::state_home state;
    const std::string path = dir.write("liczby.txt", room_text);
    const std::string victim = dir.write("other.txt", "precious\n");
    ASSERT_EQ(::symlink(victim.c_str(), recovery_path(path).c_str()), 0);
    document doc;
    std::string message;
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened);
    paint(doc, 1, 1, 3);
    EXPECT_TRUE(write_recovery(doc, message)) << message;
    EXPECT_EQ(dir.read("other.txt"), "precious\n");
    EXPECT_EQ(doc.recovery_file, dir / (".liczby.txt." + std::to_string(::getpid()) + ".recover"));
    remove_recovery(doc);
    EXPECT_EQ(dir.read("other.txt"), "precious\n");
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{".liczby.txt.recover", "liczby.txt", "other.txt"}));
}

// Only a whole grid is offered back; one an older editor wrote, with no
// record of whose, is offered too.
TEST(Recovery, OffersOnlyAWholeGrid) {
    scratch_dir dir;
    test_files::state_home state;
    const std::string path = dir.write("liczby.txt", room_text);
    document doc;
    std::string message;
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened);
    EXPECT_TRUE(find_recoveries(doc).empty()) << "none there";
    dir.write(".liczby.txt.recover", "8 8 8\n");
    EXPECT_TRUE(find_recoveries(doc).empty()) << "a short one";
    dir.write(".liczby.txt.recover", room_3_text);
    const std::vector<found_recovery> found = find_recoveries(doc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(edit_script::differences(found[0].grid), "1,1=3");
    EXPECT_FALSE(found[0].record.recorded);
    EXPECT_FALSE(found[0].owner_running);
    EXPECT_EQ(found[0].since, file_since::unknown);
}

} // namespace

namespace {

struct refused_rewrite_case {
    const char *name;
    void (*arrange)(const scratch_dir &dir); // done to the saved file
};

const refused_rewrite_case refused_rewrite_cases[] = {
    {"ReadOnlyFile", [](const scratch_dir &dir) { ::chmod((dir / "liczby.txt").c_str(), 0444); }},
    {"HardLinked",
     [](const scratch_dir &dir) {
         ::link((dir / "liczby.txt").c_str(), (dir / "other-name.txt").c_str());
     }},
};

class RefusedRewrite : public ::testing::TestWithParam<refused_rewrite_case> {};

// A save that the file's owner would not expect fails, says why, and keeps
// every edit; the file and its other names stay as they were. (The mode
// bits are checked as such, so this holds when the tests run as root.)
TEST_P(RefusedRewrite, KeepsTheFileAndTheEdits) {
    scratch_dir dir;
    const std::string path = dir.write("liczby.txt", room_text);
    GetParam().arrange(dir);
    document doc;
    std::string message;
    ASSERT_EQ(open_document(path, doc, message), open_outcome::opened);
    paint(doc, 1, 1, 3);
    EXPECT_EQ(save_document(doc, true, message), save_outcome::failed);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(dir.read("liczby.txt"), room_text);
    EXPECT_EQ(edit_script::differences(doc.grid), "1,1=3");
    EXPECT_TRUE(modified(doc));
    EXPECT_EQ(doc.undo_list.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedRewrite, ::testing::ValuesIn(refused_rewrite_cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
