// What the editor's recovery tests share: the player's state directory
// moved into a scratch directory, so that no test writes into the home of
// whoever runs it, and a recovery made to look as a crashed editor left it.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "scratch_dir.h"

namespace test_files {

class state_home {
  public:
    state_home() {
        const char *before = ::getenv("XDG_STATE_HOME");
        had = before != nullptr;
        old = had ? before : "";
        ::setenv("XDG_STATE_HOME", dir.path.c_str(), 1);
    }
    ~state_home() {
        if (had)
            ::setenv("XDG_STATE_HOME", old.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    state_home(const state_home &) = delete;
    state_home &operator=(const state_home &) = delete;

    // Where the editor's files go there.
    std::string labirynt() const { return dir / "labirynt"; }

    scratch_dir dir;

  private:
    bool had = false;
    std::string old;
};

// A process id that no process has now: a child's, once it has ended.
inline long ended_process() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The recovery at `path`, written by this process, as an editor that
// crashed would have left it.
inline void as_crashed(const std::string &path) {
    std::string bytes = read_file(path);
    const std::string mine = "\npid " + std::to_string(::getpid()) + "\n";
    const std::size_t at = bytes.find(mine);
    ASSERT_NE(at, std::string::npos) << bytes;
    bytes.replace(at, mine.size(), "\npid " + std::to_string(ended_process()) + "\n");
    ASSERT_TRUE(write_file(path, bytes));
}

} // namespace test_files
