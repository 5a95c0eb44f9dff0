// Removing a temporary file when SIGINT, SIGTERM or SIGHUP arrives while it
// has a name, for replace_file: a user's Ctrl-C, a desktop's logout or a
// closed terminal must not leave a stray hidden file beside theirs.
#pragma once

#include <signal.h>

// While one lives, the three signals first remove the file it names, if it
// names one, and then do what the program had them do: the default ends the
// program with exit status 128 + the signal's number, an ignored signal is
// ignored, a program's own handler is called (and may return). Its end puts
// the program's own dispositions back. One at a time in a process.
class signal_cleanup {
  public:
    signal_cleanup();
    ~signal_cleanup();
    signal_cleanup(const signal_cleanup &) = delete;
    signal_cleanup &operator=(const signal_cleanup &) = delete;

    // Runs `step` (which makes a file called `name` in the open directory
    // `directory_fd`) with the signals held off, so that no signal falls
    // between the file's making and its being named here; a true result
    // names it. The directory must stay open until the file is unnamed.
    template <typename Step> bool make_named(int directory_fd, const char *name, Step step) {
        hold();
        const bool made = step();
        if (made)
            name_file(directory_fd, name);
        release();
        return made;
    }

    // Runs `step` (which renames or removes the named file) with the
    // signals held off, and forgets the name.
    template <typename Step> bool unname(Step step) {
        hold();
        const bool done = step();
        forget_file();
        release();
        return done;
    }

    // A signal removed the named file (and the program's handler returned).
    bool interrupted() const;

  private:
    void hold();
    void release();
    void name_file(int directory_fd, const char *name);
    void forget_file();
    sigset_t before_hold;
};
