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

work=$(mktemp -d)
xvfb_pid=
editor_pid=
cleanup() {
    set +e
    for pid in $editor_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Room around the window, so the pointer can come into it from outside.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
wait_for 20 grep -q . "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset XAUTHORITY

cp data/* "$work"
(cd "$work" && exec "$editor") >"$work/editor.log" 2>&1 &
editor_pid=$!
wait_for 30 xdotool search --onlyvisible --name '^labirynt-edit: ' ||
    { echo "the editor's window did not show" >&2; cat "$work/editor.log" >&2; exit 1; }
window=$(xdotool search --onlyvisible --name '^labirynt-edit: ' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT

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
