// Where the benchmarks find the game's images and maze file.
#pragma once

#include <cstdlib>
#include <string>

// The directory named by LABIRYNT_DATA_DIR in the environment, else the
// repository's data/ directory.
inline std::string data_dir() {
    const char *from_environment = std::getenv("LABIRYNT_DATA_DIR");
    if (from_environment != nullptr && from_environment[0] != '\0')
        return from_environment;
    return LABIRYNT_DATA_DIR;
}

inline std::string data_path(const char *file_name) {
    return data_dir() + "/" + file_name;
}
