#!/usr/bin/env bash
# Regenerates docs/editor.png: the level editor on the bundled maze with its
# overlay, in a private X server. The editor runs on a temporary copy of
# data/; the picture is taken once the analysis is in (the overlay's
# "updating" mark gone), with the findings list's note picked and the
# pointer over a tile, so the status line names it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The Release build of scripts/play.sh, or LABIRYNT_BUILD_DIR.
build=${LABIRYNT_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLABIRYNT_TESTS=OFF >/dev/null
cmake --build "$build" --target labirynt-edit -j"$(nproc)"
editor=$(cd "$build" && pwd)/labirynt-edit

# shellcheck source=scripts/x-session.sh
. scripts/x-session.sh
# Room around the window, so the pointer can come into it from outside.
start_x 1280x1024x24

cp data/* "$work"
(cd "$work" && exec "$editor") >"$work/editor.log" 2>&1 &
pids=$!
wait_window '^labirynt-edit: ' "$work/editor.log"

# The overlay's "updating" mark stands on black at the map's bottom left.
pixel() {
    import -window root -crop "1x1+$((X + $1))+$((Y + $2))" txt:- | tail -n1
}
analysed() {
    ! pixel 6 580 | grep -q '#000000'
}
xdotool mousemove $((X + 900)) $((Y + 700))
wait_for 120 analysed || { echo "the analysis did not finish" >&2; exit 1; }
xdotool key n
xdotool mousemove $((X + 15 * 40 + 20)) $((Y + 7 * 40 + 20))
sleep 0.5 # the next frame
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage docs/editor.png
echo "docs/editor.png written"
