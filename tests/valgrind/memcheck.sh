#!/usr/bin/env bash
# Plays the real game under valgrind's memcheck in a virtual X display: start,
# a few seconds of W/A/S/D/L presses and pointer moves, then Esc, with the
# bundled images and maze file in a scratch working directory.
#
# Fails (exit status 1) on any memory error memcheck finds (invalid reads or
# writes, uninitialised values, bad frees), on any block definitely or
# indirectly lost at exit, and when the game does not open its window or does
# not end on Esc with status 0.
#
# Builds a plain (not sanitized) -O1 -g game (the "memcheck" preset) in
# build-memcheck/, or in the directory LABIRYNT_MEMCHECK_BUILD_DIR names; set
# LABIRYNT_BINARY to check another build instead (the test command checks the
# game of its shared Release tree, built with -g). Needs valgrind, Xvfb,
# xdotool and xwininfo (x11-utils). The X server is a private one of
# tools/xvfb.sh, on a display number of its own choosing.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
suppressions="$repo/tests/valgrind/allegro.supp"

binary=${LABIRYNT_BINARY:-}
if [ -z "$binary" ]; then
    build="${LABIRYNT_MEMCHECK_BUILD_DIR:-$repo/build-memcheck}"
    mkdir -p "$build"
    if ! { (cd "$repo" && cmake --preset memcheck -B "$build") &&
        cmake --build "$build" --target labirynt -j"$(nproc)"; } >"$build/memcheck-build.log" 2>&1; then
        cat "$build/memcheck-build.log"
        echo "memcheck: the game did not build"
        exit 1
    fi
    binary="$build/labirynt"
fi

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
finish() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "memcheck: $1"
    [ -f "$work/memcheck.log" ] && cat "$work/memcheck.log"
    exit 1
}

# A display of our own.
coproc xvfb { exec "$repo/tools/xvfb.sh"; }
xvfb_pid=$xvfb_PID
number=""
[ -n "${xvfb[0]:-}" ] && read -r -t 20 -u "${xvfb[0]}" number || true
[[ $number =~ ^[0-9]+$ ]] || fail "Xvfb did not start"
export DISPLAY=":$number"
unset XAUTHORITY

cp "$repo/data/ludek.bmp" "$repo/data/diament.bmp" "$repo/data/mapa.bmp" \
    "$repo/data/liczby.txt" "$work/"
(
    cd "$work"
    exec valgrind --leak-check=full --show-leak-kinds=definite,indirect \
        --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --num-callers=30 \
        --suppressions="$suppressions" --log-file="$work/memcheck.log" "$binary"
) &
game_pid=$!

# Start-up under valgrind is slow: wait for the 800x600 window.
window=""
for _ in $(seq 120); do
    kill -0 "$game_pid" 2>/dev/null || break
    if xwininfo -root -tree | grep -q '800x600'; then
        window=yes
        break
    fi
    sleep 0.5
done
[ -n "$window" ] || fail "the game's window did not appear"

# Focus follows the pointer: put it on the window first.
xdotool mousemove 300 300
sleep 0.5
hold() { # key, seconds, pointer x, pointer y
    xdotool keydown "$1" mousemove "$3" "$4"
    sleep "$2"
    xdotool keyup "$1"
}
hold d 0.8 600 400
hold s 0.6 100 500
hold a 0.8 20 20
hold w 0.6 799 599
hold l 0.5 400 300
hold d 0.3 250 120
hold l 0.3 700 50

xdotool keydown Escape
for _ in $(seq 60); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.5
done
xdotool keyup Escape 2>/dev/null || true
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game did not end on Esc"
fi
status=0
wait "$game_pid" || status=$?
game_pid=""

case $status in
0) ;;
99) fail "memcheck found errors or leaks" ;;
*) fail "the game ended with status $status" ;;
esac
grep -E 'definitely lost|indirectly lost|ERROR SUMMARY' "$work/memcheck.log" | sed 's/^==[0-9]*== */  /'
echo "memcheck: no memory errors, nothing definitely or indirectly lost"
