#!/usr/bin/env bash
# Builds the maze reader's fuzz target with clang (libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer; the "fuzz" preset) in build-fuzz/, or in the
# directory LABIRYNT_FUZZ_BUILD_DIR names (the test command's is inside its own
# build directory), and runs it over a copy of fuzz/corpus, so the committed
# corpus never changes.
#
#   scripts/fuzz-maze.sh                          # brief: 200000 runs or 30 s
#   nice -n 10 scripts/fuzz-maze.sh -runs=10000000
#   scripts/fuzz-maze.sh -max_total_time=600
#
# Any arguments replace the default run length and go to libFuzzer as they
# are. An input that takes the reader more than 10 s is a finding (a hang);
# -timeout=N changes that. Exits non-zero on a finding; the input that caused
# it is kept in artifacts/ of the build directory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LABIRYNT_FUZZ_BUILD_DIR:-$root/build-fuzz}"

log="$(mktemp)"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus" "$log"' EXIT

if ! { (cd "$root" && cmake --preset fuzz -B "$build") &&
       cmake --build "$build" --target map_reader_fuzz -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "fuzz-maze: building the fuzz target failed" >&2
    exit 1
fi

cp "$root"/fuzz/corpus/* "$corpus"/
mkdir -p "$build/artifacts"
[ $# -eq 0 ] && set -- -runs=200000 -max_total_time=30
# Inputs up to 8 KiB reach past the reader's first 4 KiB block.
"$build/fuzz/map_reader_fuzz" -max_len=8192 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" "$@" "$corpus"
