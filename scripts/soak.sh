#!/usr/bin/env bash
# Soak run of the real game under Xvfb: random W/A/S/D/L presses and pointer
# moves while "liczby.txt" keeps changing (bundled, random, short, garbage,
# huge numbers, empty, missing), built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-soak/ (the "soak" preset). Fails if the game dies, its
# resident memory grows after the warm-up, its readouts stop making sense, Esc
# does not end it with status 0, or a sanitizer reports anything.
#
#   scripts/soak.sh                       # 15 minutes, a fresh seed
#   scripts/soak.sh 60 --seed 7           # the test command's run (soak_60s)
#   nice -n 10 scripts/soak.sh 900 --seed 1234
#
# The first argument is the length in seconds; the rest go to
# tests/soak/soak.py as they are (--seed N repeats a run's events,
# --warmup S sets the time before the memory baseline). The seed is printed
# first: a failed run replays with --seed and the same length. The memory bound
# grows by 128 KiB a minute for the sanitizer's own slow creep (about 1 MiB
# in 15 minutes); a plain build stays flat, and soak.py takes one as well:
#   python3 -B tests/soak/soak.py --game build/labirynt --data data \
#       --read-screen build-soak/tests/e2e/read_screen --seconds 14400
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-soak"
seconds="${1:-900}"
[ $# -gt 0 ] && shift

"$root/scripts/install-packages.sh" --for soak

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { (cd "$root" && cmake --preset soak && cmake --build --preset soak -j"$(nproc)"); } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "soak: building the game failed" >&2
    exit 1
fi
rm -f "$log"
trap - EXIT

# The end-to-end tests' sanitizer settings (tests/soak/CMakeLists.txt).
export ASAN_OPTIONS="detect_leaks=1:exitcode=86:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="print_stacktrace=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:exitcode=88"
exec python3 -B "$root/tests/soak/soak.py" --game "$build/labirynt" --data "$root/data" \
    --read-screen "$build/tests/e2e/read_screen" --seconds "$seconds" "$@"
