// The owner of a file: this process, and whether a recorded one still runs.
#include "editor/document/owner.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

std::string host_name() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "";
    return name;
}

std::string boot_id() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

// The process's start in clock ticks after boot: field 22 of its stat line,
// counted after the name in parentheses (which may hold blanks and ')').
std::uint64_t start_ticks(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(name_end + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; number++)
        if (number == 22)
            return std::strtoull(field.c_str(), nullptr, 10);
    return 0;
}

bool alive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

process_owner this_process() {
    // Read once (and again in a forked child); the recovery may be written
    // off the window's thread.
    static std::mutex guard;
    static process_owner self;
    const std::lock_guard<std::mutex> hold(guard);
    if (self.pid != ::getpid()) {
        self.pid = ::getpid();
        self.host = host_name();
        self.boot = boot_id();
        self.started = start_ticks(self.pid);
    }
    return self;
}

bool same_process(const process_owner &a, const process_owner &b) {
    const auto agree = [](const std::string &x, const std::string &y) {
        return x.empty() || y.empty() || x == y;
    };
    return a.pid != 0 && a.pid == b.pid && agree(a.host, b.host) && agree(a.boot, b.boot) &&
           (a.started == 0 || b.started == 0 || a.started == b.started);
}

bool owner_running(const process_owner &owner) {
    if (owner.pid == 0)
        return false;
    const process_owner self = this_process();
    if (!owner.host.empty() && owner.host != self.host)
        return true;
    if (!owner.boot.empty() && !self.boot.empty() && owner.boot != self.boot)
        return false; // written before this machine last started
    if (!alive(owner.pid))
        return false;
    const std::uint64_t started = start_ticks(owner.pid);
    return owner.started == 0 || started == 0 || started == owner.started;
}

std::string owner_name(const process_owner &owner) {
    const std::string process = "process " + std::to_string(owner.pid);
    return owner.host.empty() || owner.host == this_process().host ? process
                                                                   : process + " on " + owner.host;
}
