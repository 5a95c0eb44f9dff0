// Runs the built labirynt-maze as a level maker would, and the files around
// it: a scratch directory, the tool's exit status and messages, its PNG
// pictures read back with the library's PNG add-on.
#pragma once

#include <allegro.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <loadpng.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "allegro_headless.h"

namespace maze_tool_run {

struct result {
    int status = -1; // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

struct run_options {
    std::string directory;     // the working directory; empty: the test's own
    long file_size_limit = -1; // RLIMIT_FSIZE for the tool; below zero: none
};

inline std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool write_file(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// Runs `labirynt-maze args...` to its end, its output in files (never a
// pipe, which a large output could fill).
inline result run(const std::vector<std::string> &args, const run_options &options = {}) {
    result r;
    FILE *out = std::tmpfile();
    FILE *err = std::tmpfile();
    if (out == nullptr || err == nullptr)
        return r;
    std::vector<std::string> words{LABIRYNT_MAZE_TOOL};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(err), 2);
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0)
            ::_exit(126);
        if (options.file_size_limit >= 0) {
            // A write past the limit then fails (EFBIG) instead of killing.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                               static_cast<rlim_t>(options.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    auto slurp = [](FILE *f) {
        std::string text;
        std::rewind(f);
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            text.append(chunk, n);
        std::fclose(f);
        return text;
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// A directory of the test's own, removed with everything in it.
class scratch {
  public:
    scratch() {
        path_ = ::testing::TempDir() + "labirynt_maze_XXXXXX";
        if (::mkdtemp(&path_[0]) == nullptr)
            path_.clear();
    }
    ~scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    scratch(const scratch &) = delete;
    scratch &operator=(const scratch &) = delete;

    bool made() const { return !path_.empty(); }
    const std::string &path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }

    // The names in it, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        std::error_code ignored;
        for (const auto &entry : std::filesystem::directory_iterator(path_, ignored))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

  private:
    std::string path_;
};

// A PNG file read back at the game's colour depth, with no gamma
// correction, so that its pixels compare with the game's own bitmaps.
inline BITMAP *load_picture(const std::string &path) {
    ensure_allegro_headless();
    _png_screen_gamma = 0.0;
    return load_png(path.c_str(), nullptr);
}

// How many pixels of two bitmaps of one size differ (all of them when the
// sizes differ), and where the first one is.
struct difference {
    long count = 0;
    int x = -1, y = -1;
};

inline difference compare(BITMAP *a, BITMAP *b) {
    difference d;
    if (a->w != b->w || a->h != b->h) {
        d.count = static_cast<long>(a->w) * a->h + 1;
        return d;
    }
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y) && d.count++ == 0)
                d.x = x, d.y = y;
    return d;
}

// A command line the tool must refuse: its exit status and what it says.
struct refusal {
    const char *name;
    std::vector<std::string> args; // after the command; "{dir}" stands for a scratch directory
    int status;
    std::string message; // a regular expression the error output must match

    std::vector<std::string> in(const scratch &dir, const char *command) const {
        std::vector<std::string> line{command};
        for (std::string a : args) {
            const std::size_t at = a.find("{dir}");
            if (at != std::string::npos)
                a.replace(at, 5, dir.path());
            line.push_back(a);
        }
        return line;
    }
};

inline void PrintTo(const refusal &c, std::ostream *os) {
    *os << c.name;
}

// How a usage error ends.
const std::string usage = "\nTry 'labirynt-maze --help' for more information.\n$";

} // namespace maze_tool_run
