// The player's state directory moved into a test's scratch directory, so
// that the editor's tests never write into the home of whoever runs them.
#pragma once

#include <stdlib.h>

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

} // namespace test_files
