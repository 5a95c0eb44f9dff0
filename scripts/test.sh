#!/usr/bin/env bash
# Sets up and runs every test: unit and end-to-end tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer at -O1 (the "test" preset,
# warnings are errors), the format check and the slow runs, by ctest, side by
# side on every core; the tests with a window take turns. The Release tree
# (package, benchmarks, play script, memcheck) and the fuzz tree are built
# once, inside build-test/, by the tests that set them up. Arguments go to
# ctest: for instance `scripts/test.sh -LE slow` is the quick loop.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every test's Debian packages: the "test" set in scripts/install-packages.sh.
scripts/install-packages.sh --for test
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"
cd build-test
# Every test sets its own timeout; --timeout bounds one added without.
ctest --output-on-failure --timeout 300 -j"$(nproc)" "$@"
