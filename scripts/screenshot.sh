#!/usr/bin/env bash
# Regenerates docs/screenshot.png: a real frame of the game, taken in a
# private X server. The game runs in a temporary copy of data/; L loads the
# bundled maze, then the hero walks up for the diamond above the start, left
# along the top corridor for the three at its end, and down and right into the
# room at the bottom left, carrying all four; the pointer turns it toward the
# room's door.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
scripts/install-packages.sh --for screenshot
cmake --preset play >/dev/null
cmake --build build --target labirynt -j"$(nproc)"

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    set +e
    for pid in $game_pid $xvfb_pid; do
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

# A private X server, on a display number of its own choosing.
coproc xvfb { exec tools/xvfb.sh; }
xvfb_pid=$xvfb_PID
number=""
[ -n "${xvfb[0]:-}" ] && read -r -t 20 -u "${xvfb[0]}" number || true
[[ $number =~ ^[0-9]+$ ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
unset XAUTHORITY

cp data/* "$work"
(cd "$work" && exec "$repo/build/labirynt") >"$work/game.log" 2>&1 &
game_pid=$!
wait_for 30 xdotool search --onlyvisible --name '^labirynt$' ||
    { echo "the game's window did not show" >&2; cat "$work/game.log" >&2; exit 1; }
window=$(xdotool search --onlyvisible --name '^labirynt$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT

# Keys reach the window under the pointer, so the pointer stays inside.
xdotool mousemove $((X + 300)) $((Y + 300))
sleep 1

# Holds a key for the given seconds. Every walk below ends at a wall, so how
# long it is held past that does not change where the hero stops.
hold() { xdotool keydown "$1" sleep "$2" keyup "$1"; }
hold l 0.3
hold w 1.5 # to the diamond at tile (10, 1)
hold a 4.5 # along the top corridor to the three at tile (1, 1)
hold s 5.5 # down to tile (1, 13)
hold d 2.5 # to tile (5, 13), by the room's wall
xdotool mousemove $((X + 330)) $((Y + 420))
sleep 1

mkdir -p docs
xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -strip \
    -define png:exclude-chunks=date,time docs/screenshot.png
echo "docs/screenshot.png: ${WIDTH}x${HEIGHT}"

# Esc ends the game as a player would; the clean-up stops it otherwise.
game_ended() { ! ps -o stat= -p "$game_pid" | grep -qv Z; }
hold Escape 0.3
if wait_for 10 game_ended; then
    wait "$game_pid" || echo "the game ended with status $?" >&2
    game_pid=
fi
