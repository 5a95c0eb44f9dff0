// Replacing a file while a signal arrives: each of SIGINT, SIGTERM and SIGHUP
// lands while the new content is half written, in a child process, with the
// temporary file unnamed (O_TMPFILE) or named, and with the signal at its
// default, ignored, or handled by the program. Whatever happens, no
// temporary file is left and the file is whole, old or new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/replace_file.h"
#include "scratch_dir.h"

namespace {

enum class disposition { by_default, ignored, handled };

struct interrupt_case {
    const char *name;
    int signal_number;
    bool named;
    disposition program;
    // What the child ends with: an exit status; for a replacement that
    // returns, its flags below plus 10.
    int status;
    bool new_content; // the file afterwards
};

void PrintTo(const interrupt_case &c, std::ostream *out) {
    *out << c.name;
}

// The child's report when replace_file returns.
constexpr int replaced = 1, handler_ran = 2, handler_back = 4, said_interrupted = 8;

const std::string old_text = "the old content\n";
std::string new_text() {
    return std::string(200000, 'n') + "\n";
}

volatile sig_atomic_t handled = 0;
void program_handler(int) {
    handled = 1;
}

// In the child: replaces `path`, telling the parent (`ready`) when half is
// written and waiting (`go`) until the signal has been sent.
[[noreturn]] void child(const interrupt_case &c, const std::string &path, int ready, int go) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = c.program == disposition::ignored   ? SIG_IGN
                        : c.program == disposition::handled ? program_handler
                                                            : SIG_DFL;
    ::sigaction(c.signal_number, &action, nullptr);
    const std::string text = new_text();
    const file_writer writer = [&](int fd, const char *, std::string &) {
        const std::string half = text.substr(0, text.size() / 2);
        char byte = 'r';
        if (!write_all(fd, half) || ::write(ready, &byte, 1) != 1 || ::read(go, &byte, 1) != 1)
            return false;
        return write_all(fd, text.substr(half.size()));
    };
    std::string why;
    const bool ok = c.named ? replace_file_named_temporary(path.c_str(), writer, why)
                            : replace_file(path.c_str(), writer, why);
    struct sigaction after;
    ::sigaction(c.signal_number, nullptr, &after);
    int flags = (ok ? replaced : 0) | (handled ? handler_ran : 0) |
                (after.sa_handler == action.sa_handler ? handler_back : 0) |
                (why == "interrupted by a signal" ? said_interrupted : 0);
    ::_exit(10 + flags);
}

std::vector<interrupt_case> interrupt_cases() {
    std::vector<interrupt_case> cases;
    const struct {
        const char *name;
        int number;
    } signals[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    static std::vector<std::string> names; // the cases' names live as long as the test
    names.reserve(18);
    for (const auto &s : signals)
        for (bool named : {false, true}) {
            const std::string how = named ? "_named" : "_unnamed";
            names.push_back(std::string(s.name) + how + "_default");
            cases.push_back({names.back().c_str(), s.number, named, disposition::by_default,
                             128 + s.number, false});
            names.push_back(std::string(s.name) + how + "_ignored");
            cases.push_back({names.back().c_str(), s.number, named, disposition::ignored,
                             10 + (replaced | handler_back), true});
            // A program's handler that returns: an unnamed file had nothing to
            // lose and the replacement goes on; a named one was removed.
            names.push_back(std::string(s.name) + how + "_handled");
            cases.push_back({names.back().c_str(), s.number, named, disposition::handled,
                             10 + (named ? handler_ran | handler_back | said_interrupted
                                         : replaced | handler_ran | handler_back),
                             !named});
        }
    return cases;
}

class ReplaceFileInterrupted : public ::testing::TestWithParam<interrupt_case> {};

TEST_P(ReplaceFileInterrupted, LeavesNoTemporaryFileAndAWholeFile) {
    const interrupt_case &c = GetParam();
    test_files::scratch_dir dir;
    const std::string path = dir.write("maze.txt", old_text);
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        child(c, path, ready[1], go[0]);
    ::close(ready[1]);
    ::close(go[0]);
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not start writing";
    ::kill(pid, c.signal_number);
    // A signal is pending before this. The child may already be gone (the
    // signal's default ends it) and its end of the pipe with it: the write
    // then fails with EPIPE, and must not end this test by SIGPIPE.
    const auto before = ::signal(SIGPIPE, SIG_IGN);
    const ssize_t sent = ::write(go[1], &byte, 1);
    const int error = errno;
    ::signal(SIGPIPE, before);
    ASSERT_TRUE(sent == 1 || error == EPIPE) << std::strerror(error);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(ready[0]);
    ::close(go[1]);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"maze.txt"});
    EXPECT_TRUE(dir.read("maze.txt") == (c.new_content ? new_text() : old_text));
}

INSTANTIATE_TEST_SUITE_P(Signals, ReplaceFileInterrupted, ::testing::ValuesIn(interrupt_cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// Killed outright while writing: an unnamed temporary file dies with the
// process; a named one stays, which is why it is the fallback only.
TEST(ReplaceFile, KilledWhileWritingLeavesNothingWhenUnnamed) {
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        test_files::scratch_dir dir;
        const std::string path = dir.write("maze.txt", old_text);
        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            child({"kill", SIGKILL, named, disposition::by_default, 0, false}, path, ready[1],
                  go[0]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        for (int fd : {ready[0], ready[1], go[0], go[1]})
            ::close(fd);
        EXPECT_EQ(dir.read("maze.txt"), old_text);
        EXPECT_EQ(dir.names().size(), named ? 2u : 1u);
    }
}

// Killed outright at any moment of a replacement (the writing, the sync,
// the swap): the file is whole every time. Temporary files left behind are
// counted and printed, unnamed against named: an unnamed one can be left only
// by a kill between its naming and the rename, a moment long.
TEST(ReplaceFile, KilledAtAnyMomentLeavesAWholeFile) {
    const std::string text = std::string(1 << 18, 'n');
    const file_writer writer = [&](int fd, const char *, std::string &) {
        return write_all(fd, text);
    };
    for (bool named : {false, true}) {
        test_files::scratch_dir dir;
        const std::string path = dir / "maze.txt";
        // How long one replacement takes, here and now.
        timespec start, end;
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        std::string why;
        ASSERT_TRUE(named ? replace_file_named_temporary(path.c_str(), writer, why)
                          : replace_file(path.c_str(), writer, why))
            << why;
        ::clock_gettime(CLOCK_MONOTONIC, &end);
        const long whole =
            (end.tv_sec - start.tv_sec) * 1000000L + (end.tv_nsec - start.tv_nsec) / 1000;
        int leftovers = 0;
        const int runs = 10;
        for (int run = 0; run < runs; run++) {
            ASSERT_TRUE(test_files::write_file(path, old_text));
            int started[2];
            ASSERT_EQ(::pipe(started), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                char byte = 's';
                if (::write(started[1], &byte, 1) != 1)
                    ::_exit(2);
                ::_exit((named ? replace_file_named_temporary(path.c_str(), writer, why)
                               : replace_file(path.c_str(), writer, why))
                            ? 0
                            : 1);
            }
            char byte;
            ASSERT_EQ(::read(started[0], &byte, 1), 1);
            ::usleep(static_cast<useconds_t>(whole * run / runs));
            ::kill(pid, SIGKILL);
            int status;
            ::waitpid(pid, &status, 0);
            ::close(started[0]);
            ::close(started[1]);
            const std::string now = dir.read("maze.txt");
            EXPECT_TRUE(now == old_text || now == text) << "run " << run << ": a broken file";
            for (const std::string &name : dir.names())
                if (name != "maze.txt") {
                    leftovers++;
                    std::filesystem::remove(dir.path / name);
                }
        }
        std::printf("killed %d times over a replacement of %ld us, %s temporary file: %d left\n",
                    runs, whole, named ? "named" : "unnamed", leftovers);
    }
}

} // namespace
