#!/usr/bin/env bash
# A private X server for the game's tests and scripts, started one way
# everywhere (tests/e2e/harness.py, tests/valgrind/memcheck.sh,
# scripts/screenshot.sh): Xvfb at 24 bits, no TCP, with a display number of
# its own choosing, which it writes on standard output as soon as it takes
# clients. The screen is as large as the game's window unless the first
# argument says otherwise (WIDTHxHEIGHTxDEPTH): on a larger screen the
# library's pointer handling in the window races with the window's placement
# (it can warp the pointer by the offset of a centred window), and the angle
# readouts then miss a move now and then. This script becomes the server, so its process id is the
# server's. -noreset: by default the server resets when its last client
# leaves, and a game that connects in that moment finds no display.
#
# From bash:
#   coproc xvfb { exec tools/xvfb.sh; }       # or tools/xvfb.sh 1024x768x24
#   read -r -t 20 -u "${xvfb[0]}" number   # then DISPLAY=":$number"
#   ...; kill "$xvfb_PID"
screen=800x600x24
case ${1:-} in
[0-9]*x[0-9]*x[0-9]*)
    screen=$1
    shift
    ;;
esac
exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset "$@" 2>/dev/null
