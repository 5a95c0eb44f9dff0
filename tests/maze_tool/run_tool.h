// Runs the built labirynt-maze (its path is LABIRYNT_MAZE_TOOL) as a level
// maker would, and gives back its exit status and everything it printed. A
// run that has not ended after its time is killed and fails the test, so a
// tool that blocks (on a named pipe, say) cannot stall the run; so does a
// sanitizer's report on its error output. The command lines it must refuse
// are tables of `refusal`.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "scratch_dir.h"

extern char **environ;

namespace maze_tool_test {

struct run_result {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out, err;
    bool timed_out = false;
};

struct run_options {
    int seconds = 60;          // then it is killed
    std::string directory;     // its working directory; empty: the test's own
    long file_size_limit = -1; // RLIMIT_FSIZE, in bytes; below zero: none
    // NAME=value, set for this run alone (over the test's own, if it has one).
    std::vector<std::string> environment;
    // Run as this user and group, with no other groups (a test run as root
    // can); below zero: as the test.
    long user = -1, group = -1;
    // The program to run; empty: the built tool.
    std::string program;
};

// The test's environment with `changes` made to it.
inline std::vector<std::string> environment_with(const std::vector<std::string> &changes) {
    std::vector<std::string> entries;
    for (char **e = environ; *e != nullptr; e++) {
        const std::string entry = *e;
        bool changed = false;
        for (const std::string &c : changes)
            changed |= entry.compare(0, c.find('=') + 1, c, 0, c.find('=') + 1) == 0;
        if (!changed)
            entries.push_back(entry);
    }
    entries.insert(entries.end(), changes.begin(), changes.end());
    return entries;
}

inline run_result run_tool(std::vector<std::string> args, const run_options &options) {
    const int seconds = options.seconds;
    args.insert(args.begin(), options.program.empty() ? LABIRYNT_MAZE_TOOL : options.program);
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = environment_with(options.environment);
    std::vector<char *> envp;
    for (std::string &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    run_result r;
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return r;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Nothing to read on standard input: a tool waiting for it would hang.
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0)
            ::_exit(126);
        if (options.user >= 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(options.group)) != 0 ||
             ::setuid(static_cast<uid_t>(options.user)) != 0))
            ::_exit(126);
        if (options.file_size_limit >= 0) {
            // A write past the limit then fails (EFBIG) instead of killing.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                               static_cast<rlim_t>(options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *into[2] = {&r.out, &r.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            r.timed_out = true;
            ::kill(pid, SIGKILL);
            break;
        }
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0)
            continue;
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                open_pipes--;
            }
        }
    }
    for (const pollfd &f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    EXPECT_FALSE(r.timed_out) << "labirynt-maze was still running after " << seconds
                              << " s and was stopped";
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
    return r;
}

inline run_result run_tool(std::vector<std::string> args, int seconds = 60) {
    run_options options;
    options.seconds = seconds;
    return run_tool(std::move(args), options);
}

// A command line the tool must refuse: its exit status and what it says.
// "{dir}" in the arguments stands for the test's scratch directory; in the
// message, for that directory's path to the letter.
struct refusal {
    const char *name;
    std::vector<std::string> args; // after the command
    int status;
    std::string message; // a regular expression the error output must match
};

inline void PrintTo(const refusal &c, std::ostream *os) {
    *os << c.name;
}

// How a usage error ends: the pointer to --help on a line of its own.
const std::string usage = "\nTry 'labirynt-maze --help' for more information.\n$";

// `text` with each "{dir}" replaced by `dir`.
inline std::string with_dir(std::string text, const std::string &dir) {
    for (std::size_t at = 0; (at = text.find("{dir}", at)) != std::string::npos; at += dir.size())
        text.replace(at, 5, dir);
    return text;
}

// Runs `command` followed by the refusal's arguments; the tool must end with
// the refusal's status, say what it says on its error output and print
// nothing on its standard output.
inline run_result expect_refusal(const refusal &c, const test_files::scratch_dir &dir,
                                 std::vector<std::string> command, int seconds = 60) {
    for (const std::string &a : c.args)
        command.push_back(with_dir(a, dir.path.string()));
    const std::string literal_dir =
        std::regex_replace(dir.path.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    const run_result r = run_tool(command, seconds);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(std::regex_search(r.err, std::regex(with_dir(c.message, literal_dir)))) << r.err;
    EXPECT_EQ(r.out, "");
    return r;
}

} // namespace maze_tool_test
