// Starts the library without a display, then runs the benchmarks.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "world/game_constants.h"

int main(int argc, char **argv) {
    // Memory bitmaps, BMP loading, every drawing call and the built-in font
    // work without a window; the key table and pointer are plain globals.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "labirynt_bench: cannot start the library: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(COLOUR_DEPTH);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
END_OF_MAIN()
