// The handlers that remove a temporary file on SIGINT, SIGTERM and SIGHUP.
// A handler may use only what is safe in one: unlinkat, _exit, a plain copy.
#include "files/signal_cleanup.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int cleaned_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int signal_count = sizeof cleaned_signals / sizeof cleaned_signals[0];

struct sigaction program_actions[signal_count];
bool installed[signal_count];
char named_file[NAME_MAX + 1];
int named_directory = -1;
volatile sig_atomic_t has_named_file = 0;
volatile sig_atomic_t removed_by_signal = 0;

int index_of(int signal_number) {
    for (int i = 0; i < signal_count; i++)
        if (cleaned_signals[i] == signal_number)
            return i;
    return 0;
}

void remove_then_go_on(int signal_number, siginfo_t *info, void *context) {
    const int saved_errno = errno;
    if (has_named_file) {
        ::unlinkat(named_directory, named_file, 0);
        has_named_file = 0;
        removed_by_signal = 1;
    }
    const struct sigaction &program = program_actions[index_of(signal_number)];
    if ((program.sa_flags & SA_SIGINFO) != 0)
        program.sa_sigaction(signal_number, info, context);
    else if (program.sa_handler == SIG_DFL)
        ::_exit(128 + signal_number);
    else if (program.sa_handler != SIG_IGN)
        program.sa_handler(signal_number);
    errno = saved_errno;
}

sigset_t cleaned_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : cleaned_signals)
        sigaddset(&set, s);
    return set;
}

} // namespace

signal_cleanup::signal_cleanup() {
    has_named_file = 0;
    removed_by_signal = 0;
    struct sigaction ours;
    std::memset(&ours, 0, sizeof ours);
    ours.sa_sigaction = remove_then_go_on;
    // Restarted calls keep writers that do not expect EINTR working when a
    // program's handler returns; the others are held off in the handler.
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    ours.sa_mask = cleaned_set();
    for (int i = 0; i < signal_count; i++) {
        installed[i] = false;
        if (::sigaction(cleaned_signals[i], nullptr, &program_actions[i]) != 0)
            continue;
        // An ignored signal stays ignored: a nohup'd run goes on past SIGHUP.
        if ((program_actions[i].sa_flags & SA_SIGINFO) == 0 &&
            program_actions[i].sa_handler == SIG_IGN)
            continue;
        installed[i] = ::sigaction(cleaned_signals[i], &ours, nullptr) == 0;
    }
}

signal_cleanup::~signal_cleanup() {
    for (int i = 0; i < signal_count; i++)
        if (installed[i])
            ::sigaction(cleaned_signals[i], &program_actions[i], nullptr);
    has_named_file = 0;
}

bool signal_cleanup::interrupted() const {
    return removed_by_signal != 0;
}

void signal_cleanup::hold() {
    const sigset_t set = cleaned_set();
    ::pthread_sigmask(SIG_BLOCK, &set, &before_hold);
}

void signal_cleanup::release() {
    ::pthread_sigmask(SIG_SETMASK, &before_hold, nullptr);
}

void signal_cleanup::name_file(int directory_fd, const char *name) {
    const std::size_t length = std::strlen(name);
    if (length >= sizeof named_file)
        return; // no name that long was made: the file system allows none
    std::memcpy(named_file, name, length + 1);
    named_directory = directory_fd;
    has_named_file = 1;
}

void signal_cleanup::forget_file() {
    has_named_file = 0;
}
