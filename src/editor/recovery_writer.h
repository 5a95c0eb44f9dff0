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
    void (*wake)() = nullptr; // tells the window there is news

    std::thread thread;
    std::mutex lock;
    std::condition_variable work;
    std::condition_variable idle; // a request carried out
    bool busy = false;            // carrying one out now
    bool stopping = false;
    enum class job { none, write, remove } asked = job::none;
    document asked_doc; // what a recovery needs of the window's document
    document kept;      // the thread's own: which file it wrote last
    // What the window is to say at once: where the work went when not
    // beside the file, or why it went nowhere.
    bool news = false;
    bool news_is_error = false;
    std::string words;
    std::string told_place; // the place said last, said again only when it changes
};

void start_recovery_writer(recovery_writer &w);
// Carries out the request still waiting, then ends the thread: at an exit,
// the last grid handed over is on disk.
void stop_recovery_writer(recovery_writer &w);

void ask_to_write_recovery(recovery_writer &w, const document &doc);
void ask_to_remove_recovery(recovery_writer &w, const document &doc);

// Waits until every request handed over is carried out: the document left
// for another has its recovery removed before any of the new one's is
// written.
void finish_recovery_work(recovery_writer &w);

// What happened since the last call that the window says at once: the work
// written away from the file (`error` false: where it went), or not written
// (`error` true: why).
bool take_recovery_news(recovery_writer &w, std::string &words, bool &error);
