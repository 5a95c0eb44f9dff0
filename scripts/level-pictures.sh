#!/usr/bin/env bash
# Remakes the level-making pictures in docs/ with the level tool itself:
#   docs/palette.png   the bundled tile set, each tile with its code
#   docs/preview.png   the bundled maze as the game draws it, with the marks
#                      of --overlay and their legend
# Builds the tool (Release, the "play" preset) in build/, as scripts/play.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh --for level-pictures
cmake --preset play >/dev/null
cmake --build build --target labirynt-maze -j"$(nproc)"

mkdir -p docs
build/labirynt-maze palette --tiles data/mapa.bmp -o docs/palette.png
build/labirynt-maze render data/liczby.txt --overlay -o docs/preview.png
echo "docs/palette.png and docs/preview.png remade"
