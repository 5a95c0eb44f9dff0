# Sourced by the scripts that take a picture of a window (screenshot.sh,
# editor-screenshot.sh): a scratch directory $work, a private X server
# through tools/xvfb.sh (on the screen "$1" of `start_x`, or its own), and a
# clean-up that ends every program listed in $pids and then the server.

work=$(mktemp -d)
pids=
xvfb_pid=
cleanup() {
    set +e
    for pid in $pids $xvfb_pid; do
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

# Starts the server, on a display number of its own choosing, and points
# DISPLAY at it.
start_x() {
    coproc xvfb { exec tools/xvfb.sh "$@"; }
    xvfb_pid=$xvfb_PID
    local number=""
    [ -n "${xvfb[0]:-}" ] && read -r -t 20 -u "${xvfb[0]}" number || true
    [[ $number =~ ^[0-9]+$ ]] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$number"
    unset XAUTHORITY
}

# Waits for the window whose name matches $1 (the program's log is $2) and
# sets X, Y, WIDTH and HEIGHT to its place and size.
wait_window() {
    wait_for 30 xdotool search --onlyvisible --name "$1" ||
        { echo "the window '$1' did not show" >&2; cat "$2" >&2; exit 1; }
    local window
    window=$(xdotool search --onlyvisible --name "$1" | head -n1)
    eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
}
