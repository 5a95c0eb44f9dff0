// `labirynt-maze format` interrupted while it rewrites a large file: each
// signal, sent many times while the new file is written, synced and swapped
// in, leaves no temporary file behind and a file that is whole, the old or
// the new. A SIGKILL cannot be answered: its leftovers are counted, on the test's
// temporary directory and on /dev/shm (tmpfs), and printed. The count of
// runs per signal and file system is LABIRYNT_INTERRUPTS (default 10; the
// `slow` run sends 300).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "maze_fixtures.h"
#include "run_tool.h"
#include "scratch_dir.h"

namespace {

int runs_per_signal() {
    const char *given = std::getenv("LABIRYNT_INTERRUPTS");
    const int n = given != nullptr ? std::atoi(given) : 0;
    return n > 0 ? n : 10;
}

// A maze on one line, then most of a mebibyte of the maker's notes: large
// enough that the rewrite takes a while.
std::string large_maze() {
    std::string text;
    const std::string room = maze_test::file_of(maze_test::clean_room);
    for (char c : room)
        text += c == '\n' ? ' ' : c;
    text += "\n";
    while (text.size() < 900000)
        text += "# notes kept below the maze, line after line, by the level maker\n";
    return text;
}

pid_t start_format(const std::string &path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // As from a terminal: a test run in the background inherits SIGINT
        // ignored, and format rightly keeps ignoring it.
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            ::signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDERR_FILENO);
        ::execl(LABIRYNT_MAZE_TOOL, LABIRYNT_MAZE_TOOL, "format", path.c_str(),
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    return pid;
}

struct tally_of_runs {
    int finished = 0;      // the rewrite was done before the signal
    int interrupted = 0;   // ended by the signal, or exit status 128 + it
    int while_writing = 0; // of those, sent while the new file was open
    int leftovers = 0;     // temporary files found afterwards
};

// Whether the process has a file of `where` open other than the maze
// (named or not, "/where/#123 (deleted)" for an unnamed one): the new
// content is being written, synced or swapped in. After the swap its link
// reads as the maze.
enum class new_file { open, not_open, ended };
new_file new_file_now(pid_t pid, const std::string &where) {
    std::error_code error;
    bool any = false;
    for (const auto &entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        any = true;
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(entry.path(), unreadable);
        if (target.compare(0, where.size() + 1, where + "/") == 0 &&
            target != where + "/liczby.txt")
            return new_file::open;
    }
    siginfo_t ended{};
    if (!any || error ||
        ::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        ended.si_pid != 0)
        return new_file::ended;
    return new_file::not_open;
}

// Waits until the process has the new file open; false when it ended first.
bool writing_under(pid_t pid, const std::string &where) {
    new_file now;
    while ((now = new_file_now(pid, where)) == new_file::not_open) {
    }
    return now == new_file::open;
}

// Interrupts `format` of a large file in `where` with `signal_number`, again
// and again, each time when the new file is open and a moment later, spread
// over the time a whole run has it open (its writing, its sync and the
// swap), and checks the file after each run.
tally_of_runs interrupt_many_times(const std::string &where, int signal_number) {
    tally_of_runs tally;
    const std::string original = large_maze();
    const std::string file = where + "/liczby.txt";
    EXPECT_TRUE(test_files::write_file(file, original));
    // A whole run: what the file becomes, and how long the new file is open.
    int status = 0;
    const pid_t whole = start_format(file);
    const bool seen = writing_under(whole, where);
    const auto opened = std::chrono::steady_clock::now();
    while (new_file_now(whole, where) == new_file::open) {
    }
    const long open_for = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - opened)
                              .count();
    ::waitpid(whole, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string formatted = test_files::read_file(file);
    EXPECT_NE(formatted, original);

    std::mt19937 random(static_cast<unsigned>(signal_number));
    std::uniform_int_distribution<useconds_t> moment(
        0, static_cast<useconds_t>(seen ? open_for : 2000));
    for (int run = 0; run < runs_per_signal(); run++) {
        EXPECT_TRUE(test_files::write_file(file, original));
        const pid_t pid = start_format(file);
        const bool writing = writing_under(pid, where);
        ::usleep(moment(random));
        ::kill(pid, signal_number);
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            tally.finished++;
        } else if ((WIFSIGNALED(status) && WTERMSIG(status) == signal_number) ||
                   (WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal_number)) {
            tally.interrupted++;
            tally.while_writing += writing;
        } else {
            ADD_FAILURE() << "run " << run << " ended with status " << status;
        }

        const std::string now = test_files::read_file(file);
        EXPECT_TRUE(now == original || now == formatted) << "run " << run << ": a broken file";
        for (const auto &entry : std::filesystem::directory_iterator(where))
            if (entry.path().filename() != "liczby.txt") {
                tally.leftovers++;
                std::filesystem::remove(entry.path());
            }
    }
    std::filesystem::remove(file);
    return tally;
}

// The test's own temporary directory, and /dev/shm where it is a tmpfs.
std::vector<std::string> file_systems(const test_files::scratch_dir &dir) {
    std::vector<std::string> places = {dir.path.string()};
    char shm[] = "/dev/shm/labirynt-test-XXXXXX";
    if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(shm) != nullptr)
        places.push_back(shm);
    return places;
}

struct signal_case {
    const char *name;
    int number;
};

void PrintTo(const signal_case &c, std::ostream *out) {
    *out << c.name;
}

class FormatInterrupted : public ::testing::TestWithParam<signal_case> {};

TEST_P(FormatInterrupted, LeavesAWholeFileAndNoTemporaryFile) {
    const signal_case &c = GetParam();
    test_files::scratch_dir dir;
    int while_writing = 0;
    for (const std::string &where : file_systems(dir)) {
        SCOPED_TRACE(where);
        const tally_of_runs tally = interrupt_many_times(where, c.number);
        std::printf("%s in %s: %d runs finished first, %d interrupted (%d while writing), "
                    "%d temporary files left\n",
                    c.name, where.c_str(), tally.finished, tally.interrupted, tally.while_writing,
                    tally.leftovers);
        while_writing += tally.while_writing;
        if (c.number != SIGKILL) {
            EXPECT_EQ(tally.leftovers, 0);
        }
        if (where != dir.path.string())
            std::filesystem::remove_all(where);
    }
    // On tmpfs the new file is open for a fraction of a millisecond, which
    // the watch often misses; on a disk it is open for milliseconds.
    EXPECT_GT(while_writing, 0) << "no signal came while the new file was written";
}

INSTANTIATE_TEST_SUITE_P(Signals, FormatInterrupted,
                         ::testing::Values(signal_case{"SIGINT", SIGINT},
                                           signal_case{"SIGTERM", SIGTERM},
                                           signal_case{"SIGHUP", SIGHUP},
                                           signal_case{"SIGKILL", SIGKILL}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
