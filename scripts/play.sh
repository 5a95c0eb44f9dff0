#!/usr/bin/env bash
# Sets up, builds (Release, the "play" preset, in build/) and plays labirynt on
# the bundled data. LABIRYNT_BUILD_DIR=<dir> builds and plays from a tree
# already configured there instead (the test command's shared Release tree).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh --for play
build=${LABIRYNT_BUILD_DIR:-}
if [ -z "$build" ]; then
    cmake --preset play >/dev/null
    build=build
fi
build=$(cd "$build" && pwd)
cmake --build "$build" --target labirynt labirynt-maze -j"$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
    echo "labirynt is built ($build/labirynt, its level tool $build/labirynt-maze), but"
    echo "there is no display to open its window on:"
    echo "DISPLAY is not set. Run this command again from a desktop session."
    exit 1
fi
cat <<'CONTROLS'
labirynt controls:
  W / A / S / D   walk up / left / down / right
  L (hold)        reload the maze from data/liczby.txt
  Esc             quit
CONTROLS
# The game finds its images and maze file in its working directory.
cd data
exec "$build/labirynt"
