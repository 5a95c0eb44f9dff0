// Waiting for the editor's analysis thread to be at a job, as the tests of
// giving a search up and the benchmark of the stop both need.
#pragma once

#include <chrono>
#include <mutex>
#include <thread>

#include "editor/analysis/analysis_worker.h"

// Whether the thread runs `job` within `bound`.
inline bool runs_within(analysis_worker &worker, analysis_job job,
                        std::chrono::steady_clock::duration bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until) {
        {
            const std::lock_guard<std::mutex> held(worker.lock);
            if (worker.running == job)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}
