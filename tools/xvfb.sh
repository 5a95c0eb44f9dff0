#!/usr/bin/env bash
# A private X server for the game's tests and scripts, started one way
# everywhere (tests/e2e/harness.py, tests/valgrind/memcheck.sh,
# scripts/screenshot.sh): Xvfb, 1024x768 at 24 bits, no TCP, with a display
# number of its own choosing, which it writes on standard output as soon as it
# takes clients. This script becomes the server, so its process id is the
# server's. -noreset: by default the server resets when its last client
# leaves, and a game that connects in that moment finds no display.
#
# From bash:
#   coproc xvfb { exec tools/xvfb.sh; }
#   read -r -t 20 -u "${xvfb[0]}" number   # then DISPLAY=":$number"
#   ...; kill "$xvfb_PID"
exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 2>/dev/null
