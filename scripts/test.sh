#!/usr/bin/env bash
# Sets up and runs every test: unit and end-to-end tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors), the
# format check and the slow runs, by ctest. Arguments go to ctest: for
# instance `scripts/test.sh -LE slow` is the quick loop.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every test's Debian packages: the "test" set in scripts/install-packages.sh.
scripts/install-packages.sh --for test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLABIRYNT_SANITIZE=ON -DLABIRYNT_BENCH=ON \
    -DLABIRYNT_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
# Every test sets its own timeout; --timeout bounds one added without.
ctest --output-on-failure --timeout 300 "$@"
