// The recovery writer's thread.
#include "editor/recovery_writer.h"

#include <cstring>

namespace {

// What a recovery needs of the window's document: its grid, the maze's
// paths, the file the work began from, and the recovery it restored from.
void copy_record_of(document &to, const document &from) {
    // Copies just these fields; the rest of `to`, its stroke for one, stays as it was. A field
    // that writing or removing a recovery comes to need must be added here, or the thread works
    // from an old value.
    to.path = from.path;
    to.absolute_path = from.absolute_path;
    std::memcpy(to.grid, from.grid, sizeof to.grid);
    to.file_existed = from.file_existed;
    to.disk = from.disk;
    to.base_differs = from.base_differs;
    to.base_hash = from.base_hash;
    to.adopted_recovery = from.adopted_recovery;
    to.adopted_identity = from.adopted_identity;
}

// The caller holds `lock`. `wake` runs under it too, so it must not call back into the writer:
// taking the same mutex again would deadlock. News not yet taken is replaced.
void tell(recovery_writer &w, const std::string &words, bool error) {
    w.news = true;
    w.news_is_error = error;
    w.words = words;
    if (w.wake != nullptr)
        w.wake();
}

void serve(recovery_writer &w) {
    std::unique_lock<std::mutex> held(w.lock);
    for (;;) {
        // A stop alone does not end the loop: a request still waiting is served first, and the
        // next pass returns.
        w.work.wait(held, [&] { return w.stopping || w.asked != recovery_writer::job::none; });
        if (w.asked == recovery_writer::job::none)
            return; // stopping, with nothing left to do
        const recovery_writer::job job = w.asked;
        // Cleared and marked busy under one lock, so that finish_recovery_work never sees the
        // writer idle between the two, and a request made during the disk work is kept for the
        // next pass.
        w.asked = recovery_writer::job::none;
        w.busy = true;
        copy_record_of(w.kept, w.asked_doc);
        held.unlock();
        // Only this thread touches `kept` between the locks.
        std::string message;
        bool done = true;
        if (job == recovery_writer::job::write)
            done = write_recovery(w.kept, message);
        else
            remove_recovery(w.kept);
        held.lock();
        w.busy = false;
        w.idle.notify_all();
        if (!done) {
            // After a failure the place is news again, even if it is the one told before.
            w.told_place.clear();
            tell(w, message, true);
        } else if (job == recovery_writer::job::write && message != w.told_place) {
            w.told_place = message;
            if (!message.empty())
                tell(w, message, false);
        }
    }
}

// A request not yet started is overwritten: a removal asked while a write waits means that the
// write never runs.
void ask(recovery_writer &w, recovery_writer::job job, const document &doc) {
    {
        const std::lock_guard<std::mutex> held(w.lock);
        w.asked = job;
        copy_record_of(w.asked_doc, doc);
    }
    w.work.notify_one();
}

} // namespace

void start_recovery_writer(recovery_writer &w) {
    w.thread = std::thread(serve, std::ref(w));
}

// Setting `stopping` under the lock keeps the thread from missing it between its test and its
// sleep. A writer never started is not joinable, and is left alone.
void stop_recovery_writer(recovery_writer &w) {
    {
        const std::lock_guard<std::mutex> held(w.lock);
        w.stopping = true;
    }
    w.work.notify_one();
    if (w.thread.joinable())
        w.thread.join();
}

void ask_to_write_recovery(recovery_writer &w, const document &doc) {
    ask(w, recovery_writer::job::write, doc);
}

void ask_to_remove_recovery(recovery_writer &w, const document &doc) {
    ask(w, recovery_writer::job::remove, doc);
}

void finish_recovery_work(recovery_writer &w) {
    std::unique_lock<std::mutex> held(w.lock);
    // Both are tested: during the disk work `asked` is already none, and `busy` alone tells that
    // the request is unfinished.
    w.idle.wait(held, [&] { return w.asked == recovery_writer::job::none && !w.busy; });
}

bool take_recovery_news(recovery_writer &w, std::string &words, bool &error) {
    const std::lock_guard<std::mutex> held(w.lock);
    if (!w.news)
        return false;
    w.news = false;
    words = w.words;
    error = w.news_is_error;
    return true;
}
