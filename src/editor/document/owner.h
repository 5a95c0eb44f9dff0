// Which process wrote a file, told so that a reused process id is never
// taken for the writer: the machine, the boot, the id and the moment the
// process started.
#pragma once

#include <cstdint>
#include <string>

struct process_owner {
    long pid = 0; // 0: unknown (a file written before owners were recorded)
    std::string host;
    std::string boot;          // the kernel's boot id; "" when unknown
    std::uint64_t started = 0; // clock ticks after boot (/proc/PID/stat); 0 when unknown
};

// This process.
process_owner this_process();

// The same process: equal in every part known of both.
bool same_process(const process_owner &a, const process_owner &b);

// The process is running now on this machine: same host, same boot, its id
// alive and started at the moment recorded. An owner on another machine
// cannot be asked and is taken as running: its work is never removed from
// under it.
bool owner_running(const process_owner &owner);

// "process N" or "process N on HOST", for the window to say who.
std::string owner_name(const process_owner &owner);
