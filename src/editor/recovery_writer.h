// The recovery file is written beside the window, on a thread of its own: a
// write and its sync take some 10 to 15 ms on a busy disk, more than a
// frame, and painting must not wait for it. The window hands over the grid
// (or asks for the file's removal); the newest request replaces one not yet
// started, and requests are carried out in the order given, so a removal
// never comes before the write it follows. Start it while the quit signals
// are held (main.cpp): they belong to the window's thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "editor/document/document.h"

struct recovery_writer {
    void (*wake)() = nullptr; // tells the window a write failed

    std::thread thread;
    std::mutex lock;
    std::condition_variable work;
    bool stopping = false;
    enum class job { none, write, remove } asked = job::none;
    document target;     // the grid and what the recovery records of the file
    std::string written; // where this thread last wrote the recovery
    bool failed = false;
    std::string why;
};

void start_recovery_writer(recovery_writer &w);
// Carries out the request still waiting, then ends the thread: at an exit,
// the last grid handed over is on disk.
void stop_recovery_writer(recovery_writer &w);

void ask_to_write_recovery(recovery_writer &w, const document &doc);
void ask_to_remove_recovery(recovery_writer &w, const document &doc);

// A write that failed since the last call, and why.
bool take_recovery_failure(recovery_writer &w, std::string &why);
