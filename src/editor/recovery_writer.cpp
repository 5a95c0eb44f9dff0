// The recovery writer's thread.
#include "editor/recovery_writer.h"

#include <cstring>

namespace {

// What a recovery's write or removal reads of the document: whose maze, the
// file the work began from, the recovery restored from. Not the history.
void take_recovery_fields(document &to, const document &from) {
    to.path = from.path;
    to.absolute_path = from.absolute_path;
    to.file_existed = from.file_existed;
    to.disk = from.disk;
    to.base_differs = from.base_differs;
    to.base_hash = from.base_hash;
    to.adopted_recovery = from.adopted_recovery;
    to.adopted_identity = from.adopted_identity;
}

void serve(recovery_writer &w) {
    std::unique_lock<std::mutex> held(w.lock);
    for (;;) {
        w.work.wait(held, [&] { return w.stopping || w.asked != recovery_writer::job::none; });
        if (w.asked == recovery_writer::job::none)
            return; // stopping, with nothing left to do
        const recovery_writer::job job = w.asked;
        w.asked = recovery_writer::job::none;
        document target;
        take_recovery_fields(target, w.target);
        target.recovery_file = w.written; // where this thread last put it
        std::memcpy(target.grid, w.target.grid, sizeof target.grid);
        held.unlock();
        std::string why;
        bool done = true;
        if (job == recovery_writer::job::write)
            done = write_recovery(target, why);
        else
            remove_recovery(target);
        held.lock();
        w.written = target.recovery_file;
        if (!done) {
            w.failed = true;
            w.why = why;
            if (w.wake != nullptr)
                w.wake();
        }
    }
}

void ask(recovery_writer &w, recovery_writer::job job, const document &doc) {
    {
        const std::lock_guard<std::mutex> held(w.lock);
        w.asked = job;
        take_recovery_fields(w.target, doc);
        std::memcpy(w.target.grid, doc.grid, sizeof w.target.grid);
    }
    w.work.notify_one();
}

} // namespace

void start_recovery_writer(recovery_writer &w) {
    w.thread = std::thread(serve, std::ref(w));
}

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

bool take_recovery_failure(recovery_writer &w, std::string &why) {
    const std::lock_guard<std::mutex> held(w.lock);
    if (!w.failed)
        return false;
    w.failed = false;
    why = w.why;
    return true;
}
