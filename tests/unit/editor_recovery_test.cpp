// Whose a recovery is: an editor still running keeps its recovery and its
// claim on the maze whatever a second editor does; a crashed editor's work
// is offered, with what happened to the file since; and when the maze's
// directory takes no file, the work goes to the player's state directory
// and is found there at the next open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/document/document.h"
#include "editor/document/maze_claim.h"
#include "editor_script.h"
#include "files/paths.h"
#include "level/maze_layout.h"
#include "recovery_support.h"
#include "scratch_dir.h"

namespace {

using test_files::as_crashed;
using test_files::ended_process;
using test_files::scratch_dir;
using test_files::state_home;

const std::string room = maze_layout(initial_map);

bool exists(const std::string &path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

struct owner_case {
    const char *name;
    std::function<process_owner()> owner;
    bool running;
};

const owner_case owner_cases[] = {
    {"ThisProcess", [] { return this_process(); }, true},
    {"Unknown", [] { return process_owner{}; }, false},
    {"Ended",
     [] {
         process_owner o = this_process();
         o.pid = ended_process();
         return o;
     },
     false},
    // A process id used again by a later process is not the writer.
    {"IdReusedLater",
     [] {
         process_owner o = this_process();
         o.started += 1;
         return o;
     },
     false},
    {"BeforeTheLastBoot",
     [] {
         process_owner o = this_process();
         o.boot = "another-boot";
         return o;
     },
     false},
    // Nothing here can ask another machine: its editor is taken as running.
    {"AnotherMachine",
     [] {
         process_owner o = this_process();
         o.host = "elsewhere.example";
         o.pid = ended_process();
         return o;
     },
     true},
};

class Owner : public ::testing::TestWithParam<owner_case> {};

TEST_P(Owner, RunningOnlyWhenEveryPartAgrees) {
    const process_owner self = this_process();
    ASSERT_NE(self.started, 0u) << "no start time read from /proc";
    ASSERT_FALSE(self.boot.empty());
    EXPECT_EQ(owner_running(GetParam().owner()), GetParam().running);
}

INSTANTIATE_TEST_SUITE_P(Processes, Owner, ::testing::ValuesIn(owner_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Another editor in a child process: it opens the maze, paints, writes its
// recovery and claims the maze, then runs until it is ended.
class other_editor {
  public:
    explicit other_editor(const std::string &maze) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0)
            ADD_FAILURE() << "no pipe";
        pid = ::fork();
        if (pid == 0) {
            document doc;
            std::string message;
            char byte = 'r';
            const bool ok = open_document(maze, doc, message) != open_outcome::refused &&
                            (paint(doc, 2, 2, 4), write_recovery(doc, message)) &&
                            claim_maze(doc, message);
            if (!ok || ::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
            [[maybe_unused]] const ssize_t n = ::read(go[0], &byte, 1);
            ::_exit(0);
        }
        char byte;
        if (::read(ready[0], &byte, 1) != 1)
            ADD_FAILURE() << "the other editor did not start";
        for (int fd : {ready[0], ready[1], go[0], go[1]})
            ::close(fd);
    }
    // Killed outright, as a crash.
    void crash() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~other_editor() { crash(); }
    pid_t pid = -1;
};

// The room with its first wall a door: another program's change.
std::string other_room() {
    return std::string(room).replace(room.find('8'), 1, "9");
}

// The maze's directory as the editor's own files leave it: a crashed
// editor's claim stays until the next claim replaces it.
std::vector<std::string> names_but_the_claim(const scratch_dir &dir) {
    std::vector<std::string> names = dir.names();
    names.erase(std::remove(names.begin(), names.end(), ".liczby.txt.lock"), names.end());
    return names;
}

class TwoEditors : public ::testing::Test {
  protected:
    void SetUp() override {
        maze = dir.write("liczby.txt", room);
        std::string message;
        ASSERT_EQ(open_document(maze, doc, message), open_outcome::opened) << message;
    }
    std::string theirs() const { return recovery_path(maze); }

    scratch_dir dir;
    state_home state;
    std::string maze;
    document doc;
};

// The second editor says who has the file open, offers nothing, and its
// save, discard, own recovery and quit leave the first one's work alone.
TEST_F(TwoEditors, TheFirstOnesWorkSurvivesTheSecond) {
    other_editor first(maze);
    process_owner holder;
    ASSERT_TRUE(maze_claimed_elsewhere(doc, holder));
    EXPECT_EQ(holder.pid, first.pid);
    EXPECT_EQ(owner_name(holder), "process " + std::to_string(first.pid));
    std::vector<found_recovery> found = find_recoveries(doc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].owner_running);
    EXPECT_EQ(edit_script::differences(found[0].grid), "2,2=4");
    const std::string kept = dir.read(".liczby.txt.recover");

    // Opened anyway: its own recovery goes under its own name.
    std::string message;
    paint(doc, 1, 1, 3);
    ASSERT_TRUE(write_recovery(doc, message)) << message;
    EXPECT_EQ(message, "");
    const std::string mine = dir / (".liczby.txt." + std::to_string(::getpid()) + ".recover");
    EXPECT_EQ(doc.recovery_file, mine);
    discard_recovery(found[0]);
    ASSERT_EQ(save_document(doc, false, message), save_outcome::saved) << message;
    remove_recovery(doc);
    release_maze(doc);
    EXPECT_EQ(dir.read(".liczby.txt.recover"), kept);
    EXPECT_FALSE(exists(mine));
    EXPECT_TRUE(maze_claimed_elsewhere(doc, holder));

    // Once the first has crashed, its work is offered, and its claim is stale.
    first.crash();
    EXPECT_FALSE(maze_claimed_elsewhere(doc, holder));
    found = find_recoveries(doc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].owner_running);
    ASSERT_TRUE(claim_maze(doc, message)) << message;
    release_maze(doc);
    EXPECT_FALSE(exists(dir / ".liczby.txt.lock"));
}

// A quit signal while the start-up question is open removes nothing: the
// document is unmodified, and the recovery found is not yet answered for.
TEST_F(TwoEditors, UnansweredRecoveryOutlivesTheRemoval) {
    { other_editor crashed(maze); }
    std::vector<found_recovery> found = find_recoveries(doc);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_FALSE(found[0].owner_running);
    remove_recovery(doc); // what an unmodified editor does on its way out
    EXPECT_TRUE(exists(theirs()));

    // Answered: D removes it.
    discard_recovery(found[0]);
    EXPECT_FALSE(exists(theirs()));
}

// Restored, the crashed editor's recovery is this editor's: its own writes
// replace it, and a save removes it.
TEST_F(TwoEditors, RestoredRecoveryGoesWithTheSave) {
    { other_editor crashed(maze); }
    const std::vector<found_recovery> found = find_recoveries(doc);
    ASSERT_EQ(found.size(), 1u);
    restore_recovery(doc, found[0]);
    EXPECT_EQ(edit_script::differences(doc.grid), "2,2=4");
    std::string message;
    ASSERT_TRUE(write_recovery(doc, message)) << message;
    EXPECT_EQ(doc.recovery_file, theirs()) << "the restored one is replaced, not kept beside";
    ASSERT_EQ(save_document(doc, false, message), save_outcome::saved) << message;
    EXPECT_EQ(names_but_the_claim(dir), std::vector<std::string>{"liczby.txt"});
}

struct since_case {
    const char *name;
    bool file_before; // a file when the work began (the room), or none
    // What another program does to the file after the crash.
    std::function<void(const scratch_dir &)> meanwhile;
    file_since since;
};

const since_case since_cases[] = {
    {"Unchanged", true, [](const scratch_dir &) {}, file_since::unchanged},
    {"SameBytesWrittenAgain", true,
     [](const scratch_dir &d) {
         d.write("other", room);
         ::rename((d / "other").c_str(), (d / "liczby.txt").c_str());
     },
     file_since::unchanged},
    {"Changed", true, [](const scratch_dir &d) { d.write("liczby.txt", other_room()); },
     file_since::changed},
    {"Removed", true, [](const scratch_dir &d) { ::unlink((d / "liczby.txt").c_str()); },
     file_since::removed},
    {"Appeared", false, [](const scratch_dir &d) { d.write("liczby.txt", other_room()); },
     file_since::appeared},
};

class RestoreSince : public ::testing::TestWithParam<since_case> {};

// The question can say what changed since; after R, the first save asks as
// for any change on disk, and the file's state is the one recorded.
TEST_P(RestoreSince, TheFirstSaveAsksWhenTheFileChanged) {
    const since_case &c = GetParam();
    scratch_dir dir;
    state_home state;
    const std::string maze = dir / "liczby.txt";
    if (c.file_before)
        dir.write("liczby.txt", room);
    file_stamp began;
    {
        document before;
        std::string message;
        ASSERT_NE(open_document(maze, before, message), open_outcome::refused);
        began = before.disk;
        other_editor crashed(maze);
    }
    c.meanwhile(dir);
    const std::string on_disk = c.file_before || exists(maze) ? dir.read("liczby.txt") : "";

    document doc;
    std::string message;
    ASSERT_NE(open_document(maze, doc, message), open_outcome::refused);
    const std::vector<found_recovery> found = find_recoveries(doc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].since, c.since);
    restore_recovery(doc, found[0]);
    const bool asks = c.since != file_since::unchanged;
    if (asks) {
        EXPECT_TRUE(doc.disk == began) << "the file's state as the recovery recorded it";
    }
    EXPECT_EQ(disk_content_changed(doc), asks);
    // Its own recovery names the file the work began from: should it crash
    // too, the next start still knows.
    ASSERT_TRUE(write_recovery(doc, message)) << message;
    const recovery_record own = read_record(test_files::read_file(doc.recovery_file), 0);
    EXPECT_TRUE(own.base == (asks ? began : doc.disk));
    EXPECT_EQ(save_document(doc, false, message),
              asks ? save_outcome::changed_on_disk : save_outcome::saved)
        << message;
    if (asks) {
        EXPECT_EQ(exists(maze) ? dir.read("liczby.txt") : "", on_disk);
        EXPECT_EQ(save_document(doc, true, message), save_outcome::saved) << message;
    }
    EXPECT_EQ(edit_script::differences(doc.grid), "2,2=4");
    EXPECT_FALSE(modified(doc));
    EXPECT_EQ(names_but_the_claim(dir), std::vector<std::string>{"liczby.txt"});
}

INSTANTIATE_TEST_SUITE_P(Files, RestoreSince, ::testing::ValuesIn(since_cases),
                         [](const auto &info) { return std::string(info.param.name); });

struct nowhere_case {
    const char *name;
    std::function<void(const scratch_dir &)> block; // the maze's directory takes no file
    std::function<void(const scratch_dir &)> unblock;
};

const nowhere_case nowhere_cases[] = {
    {"DirectoryRemoved", [](const scratch_dir &d) { std::filesystem::remove_all(d / "level"); },
     [](const scratch_dir &d) {
         ::mkdir((d / "level").c_str(), 0755);
         d.write("level/liczby.txt", room);
     }},
    {"DirectoryIsAFile",
     [](const scratch_dir &d) {
         ::rename((d / "level").c_str(), (d / "kept").c_str());
         d.write("level", "not a directory\n");
     },
     [](const scratch_dir &d) {
         ::unlink((d / "level").c_str());
         ::rename((d / "kept").c_str(), (d / "level").c_str());
     }},
};

// The maze in a directory of its own, "level", opened.
class LevelMaze : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(::mkdir((dir / "level").c_str(), 0755), 0);
        maze = dir.write("level/liczby.txt", room);
        std::string message;
        ASSERT_EQ(open_document(maze, doc, message), open_outcome::opened) << message;
    }

    scratch_dir dir;
    state_home state;
    std::string maze;
    document doc;
};

class NowhereBeside : public LevelMaze, public ::testing::WithParamInterface<nowhere_case> {};

// The one recovery file in the state directory, and a name beside it that
// another process would use.
std::string recovery_in_state(const state_home &state) {
    for (const auto &entry : std::filesystem::directory_iterator(state.labirynt()))
        if (entry.path().string().find(".recover") != std::string::npos &&
            entry.path().string().find(".1.recover") == std::string::npos)
            return entry.path().string();
    return "";
}

std::string stranger_path(const state_home &state) {
    const std::string ours = recovery_in_state(state);
    return ours.substr(0, ours.size() - std::string(".recover").size()) + ".1.recover";
}

// The work goes to the player's state directory, the editor says where at
// once, the next open of the maze finds it there, and once the directory
// takes files again the work moves back beside the maze.
TEST_P(NowhereBeside, TheWorkGoesToThePlayersDirectory) {
    {
        std::string message;
        paint(doc, 1, 1, 3);
        GetParam().block(dir);
        ASSERT_TRUE(write_recovery(doc, message)) << message;
        EXPECT_EQ(directory_of(doc.recovery_file), state.labirynt());
        EXPECT_EQ(message.find("the unsaved work is kept in '" + doc.recovery_file + "'"), 0u)
            << message;
        struct stat st;
        ASSERT_EQ(::stat(state.labirynt().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        const std::string kept = test_files::read_file(doc.recovery_file);
        EXPECT_NE(kept.find("\nmaze " + dir.path.string() + "/level/liczby.txt\n"),
                  std::string::npos)
            << kept;
        as_crashed(doc.recovery_file);
    }
    GetParam().unblock(dir);
    std::string message;
    ASSERT_EQ(open_document(maze, doc, message), open_outcome::opened);
    // One named for another maze (the same name and hash, by chance) is not
    // this one's: its own line says so.
    const std::string kept = test_files::read_file(recovery_in_state(state));
    std::string stranger = kept;
    stranger.replace(stranger.find("\nmaze ") + 6, 1, "/elsewhere");
    ASSERT_TRUE(test_files::write_file(stranger_path(state), stranger));
    const std::vector<found_recovery> found = find_recoveries(doc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, recovery_in_state(state));
    restore_recovery(doc, found[0]);
    EXPECT_EQ(edit_script::differences(doc.grid), "1,1=3");

    ASSERT_TRUE(write_recovery(doc, message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(doc.recovery_file, recovery_path(maze));
    ::unlink((stranger_path(state)).c_str());
    EXPECT_TRUE(exists(found[0].path)) << "the restored one goes with the save or discard";
    remove_recovery(doc);
    EXPECT_FALSE(exists(found[0].path));
    EXPECT_FALSE(exists(recovery_path(maze)));
}

INSTANTIATE_TEST_SUITE_P(Places, NowhereBeside, ::testing::ValuesIn(nowhere_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// With neither place writable, the failure names both.
TEST_F(LevelMaze, NowhereAtAllSaysWhyForBothPlaces) {
    std::string message;
    paint(doc, 1, 1, 3);
    std::filesystem::remove_all(dir / "level");
    state.dir.write("labirynt", "a file where the directory would go\n");
    EXPECT_FALSE(write_recovery(doc, message));
    EXPECT_NE(message.find(recovery_path(maze)), std::string::npos) << message;
    EXPECT_NE(message.find("nor in the player's directory: cannot make '" + state.labirynt()),
              std::string::npos)
        << message;
}

// Looking for recoveries and claims leaves no directory behind; a claim
// goes to the player's directory when the maze's takes no file, and its
// release removes it.
TEST_F(LevelMaze, ClaimLooksWithoutMakingAndFallsBack) {
    std::string message;
    process_owner holder;
    EXPECT_FALSE(maze_claimed_elsewhere(doc, holder));
    EXPECT_TRUE(find_recoveries(doc).empty());
    EXPECT_FALSE(exists(state.labirynt()));

    ASSERT_TRUE(claim_maze(doc, message)) << message;
    EXPECT_EQ(doc.claim_file, dir / "level/.liczby.txt.lock");
    EXPECT_FALSE(exists(state.labirynt()));
    release_maze(doc);
    EXPECT_FALSE(exists(dir / "level/.liczby.txt.lock"));

    std::filesystem::remove_all(dir / "level");
    ASSERT_TRUE(claim_maze(doc, message)) << message;
    EXPECT_EQ(directory_of(doc.claim_file), state.labirynt());
    release_maze(doc);
    EXPECT_TRUE(state.dir.names() == std::vector<std::string>{"labirynt"});
    EXPECT_TRUE(std::filesystem::is_empty(state.labirynt()));
}

} // namespace
