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

# shellcheck source=scripts/x-session.sh
. scripts/x-session.sh
start_x

cp data/* "$work"
(cd "$work" && exec "$repo/build/labirynt") >"$work/game.log" 2>&1 &
game_pid=$!
pids=$game_pid
wait_window '^labirynt$' "$work/game.log"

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
    pids=
fi
