#!/usr/bin/env bash
# Sets up, builds (Release) and plays labirynt on the bundled data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh --for play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLABIRYNT_TESTS=OFF >/dev/null
cmake --build build --target labirynt labirynt-maze labirynt-edit -j"$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
    echo "labirynt is built (build/labirynt, its level tool build/labirynt-maze), but there is"
    echo "no display to open its window on:"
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
exec ../build/labirynt
