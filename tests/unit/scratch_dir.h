// A directory of the test's own for the files it makes, for the unit tests
// and the level tool's tests alike.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace test_files {

inline std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// False when the file cannot be written in full.
inline bool write_file(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// A fresh directory under the test framework's temporary directory, removed
// with everything in it at the end.
class scratch_dir {
  public:
    scratch_dir() {
        std::string pattern = ::testing::TempDir() + "labirynt-test-XXXXXX";
        if (::mkdtemp(&pattern[0]) == nullptr)
            ADD_FAILURE() << "cannot make a scratch directory from " << pattern;
        else
            path = pattern;
    }
    ~scratch_dir() {
        std::error_code ignored;
        if (made())
            std::filesystem::remove_all(path, ignored);
    }
    scratch_dir(const scratch_dir &) = delete;
    scratch_dir &operator=(const scratch_dir &) = delete;

    bool made() const { return !path.empty(); }

    // The path of `name` in it.
    std::string operator/(const std::string &name) const { return (path / name).string(); }

    // Writes a file here; returns its path.
    std::string write(const std::string &name, const std::string &bytes) const {
        const std::string file = *this / name;
        EXPECT_TRUE(write_file(file, bytes)) << "cannot write " << file;
        return file;
    }
    std::string read(const std::string &name) const { return read_file(*this / name); }

    // The names in it, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        std::error_code ignored;
        for (const auto &entry : std::filesystem::directory_iterator(path, ignored))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path path; // empty when it could not be made
};

} // namespace test_files
