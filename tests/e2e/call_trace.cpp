// Preloaded into the game by the end-to-end tests (LD_PRELOAD): notes the
// game's own calls of the library's start and stop functions, one line each,
// in the file named by CALL_TRACE_FILE, and passes each call on. Calls the
// library makes itself are passed on unnoted.
//
// CALL_TRACE_RAISE=<call>:<signal number> also raises that signal on the
// calling thread once, right after the game's first such call returns: a
// signal that lands at a known point of start-up or shutdown. <call> is one
// of the names noted (allegro_init, load_bmp_pf, allegro_exit, ...).
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Whether `address` lies in the program itself (the first object loaded)
// rather than in a shared library.
bool in_program(const void *address) {
    struct query {
        const void *address;
        bool found;
    } q{address, false};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *q = static_cast<query *>(data);
            const auto at = reinterpret_cast<ElfW(Addr)>(q->address);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr) &ph = info->dlpi_phdr[i];
                const ElfW(Addr) start = info->dlpi_addr + ph.p_vaddr;
                if (ph.p_type == PT_LOAD && at >= start && at < start + ph.p_memsz)
                    q->found = true;
            }
            return 1; // the program is the first object: stop after it
        },
        &q);
    return q.found;
}

void note(const char *line) {
    const char *path = std::getenv("CALL_TRACE_FILE");
    if (path == nullptr)
        return;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const ssize_t written = write(fd, line, std::strlen(line));
    (void)written;
    close(fd);
}

// Raises the signal asked for, if `call` is the call named and it was not
// raised yet.
void raise_after(const char *call) {
    static bool raised = false;
    const char *wanted = std::getenv("CALL_TRACE_RAISE");
    if (raised || wanted == nullptr)
        return;
    const char *colon = std::strchr(wanted, ':');
    if (colon == nullptr || std::strncmp(wanted, call, colon - wanted) != 0 ||
        call[colon - wanted] != '\0')
        return;
    raised = true;
    char line[64];
    std::snprintf(line, sizeof line, "raise %d\n", std::atoi(colon + 1));
    note(line);
    raise(std::atoi(colon + 1));
}

template <typename F> F real(const char *name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

#define CALLER_IS_GAME in_program(__builtin_return_address(0))

extern "C" {

int _install_allegro_version_check(int system_id, int *errno_ptr, int (*atexit_ptr)(void (*)(void)),
                                   int version) {
    static const auto next =
        real<int (*)(int, int *, int (*)(void (*)(void)), int)>("_install_allegro_version_check");
    const bool noted = CALLER_IS_GAME;
    if (noted)
        note("allegro_init\n");
    const int result = next(system_id, errno_ptr, atexit_ptr, version);
    if (noted)
        raise_after("allegro_init");
    return result;
}

// The game hands each image to the loader from memory, as a PACKFILE.
void *load_bmp_pf(void *packfile, void *palette) {
    static const auto next = real<void *(*)(void *, void *)>("load_bmp_pf");
    const bool noted = CALLER_IS_GAME;
    if (noted)
        note("load_bmp_pf\n");
    void *result = next(packfile, palette);
    if (noted)
        raise_after("load_bmp_pf");
    return result;
}

void allegro_message(const char *format, ...) {
    static const auto next = real<void (*)(const char *, ...)>("allegro_message");
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (CALLER_IS_GAME)
        note("allegro_message\n");
    next("%s", text);
}

void remove_int(void (*proc)()) {
    static const auto next = real<void (*)(void (*)())>("remove_int");
    if (CALLER_IS_GAME)
        note("remove_int\n");
    next(proc);
}

void destroy_bitmap(void *bitmap) {
    static const auto next = real<void (*)(void *)>("destroy_bitmap");
    if (CALLER_IS_GAME) {
        char line[64];
        std::snprintf(line, sizeof line, "destroy_bitmap %p\n", bitmap);
        note(line);
    }
    next(bitmap);
}

void allegro_exit() {
    static const auto next = real<void (*)()>("allegro_exit");
    const bool noted = CALLER_IS_GAME;
    if (noted)
        note("allegro_exit\n");
    next();
    if (noted)
        raise_after("allegro_exit");
}

} // extern "C"
