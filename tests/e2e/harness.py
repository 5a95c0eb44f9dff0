"""Drives the real labirynt binary in a private X server, for the end-to-end tests.

Every test module runs as

    python3 -B test_<name>.py --game <labirynt> --data <data dir> \\
        --read-screen <read_screen> --bad-bmp <write_bad_bmp> [--budget <seconds>] \\
        [--call-trace <libcall_trace.so>] [unittest options]

Each test class gets its own Xvfb (tools/xvfb.sh: SCREEN, no TCP, display
number chosen by the server itself); each game runs in a fresh temporary directory holding
copies of the data files, or variants a test prepares. Keys and pointer moves
go in through xdotool; the debug readouts come back from screenshots (xwd,
converted by ImageMagick, read by read_screen). Everything started here is
stopped again when a test ends, when the module ends and when the process is
told to stop; the children also get SIGKILL should this process die first.

Environment:
    LABIRYNT_KEEP_SCREENSHOTS=<dir>   keep every screenshot taken, as a PNG of
                                      the game's window, in <dir>
"""

import argparse
import atexit
import ctypes
import math
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import game_constants as gc

# The one way the tests and scripts start a private X server.
XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "xvfb.sh")
WINDOW_NAME = "labirynt"
WINDOW_SIZE = (gc.SCREEN_WIDTH, gc.SCREEN_HEIGHT)
# The X screen: the game's window fills it (see tools/xvfb.sh). A module
# whose window is larger sets its own before its first test starts.
SCREEN = "%dx%dx24" % WINDOW_SIZE
GLYPH = 8  # the library's built-in font is 8 x 8 pixels
# A test module may not run longer than this; ctest's own timeout is above it.
MODULE_BUDGET_SECONDS = 270

LEFT_LABELS = ["hero x", "hero y", "Direction", "Mouse dir", "Speed",
               "doc pos x", "doc pos y", None, "monster number", "diament number"]
SANITIZER_REPORT = re.compile(r"Sanitizer|runtime error:")


class Config:
    game = data = read_screen = bad_bmp = call_trace = None
    keep_dir = None
    budget = None  # seconds the module may run


# ---------------------------------------------------------------------------
# Processes

_started = []  # every Popen made here, newest last


def _die_with_parent():
    """Runs in the child: SIGKILL it when this harness dies."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def spawn(argv, **kwargs):
    """Starts a process in a process group of its own (its children with it)."""
    proc = subprocess.Popen(argv, start_new_session=True, preexec_fn=_die_with_parent,
                            **kwargs)
    _started.append(proc)
    return proc


def processes():
    """(pid, state, parent pid, process group, command line) of every
    process, from /proc."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                stat = f.read().decode(errors="replace")
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                cmdline = f.read().decode(errors="replace").split("\0")
        except OSError:
            continue  # gone meanwhile
        state, parent, group = stat[stat.rindex(")") + 2:].split()[:3]
        yield int(entry), state, int(parent), int(group), cmdline


def stop(proc, grace=3.0):
    """Ends a process started by spawn, and what it started in its group (a
    game's message box)."""
    if proc is None:
        return
    if proc.poll() is None:
        os.killpg(proc.pid, signal.SIGTERM)
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait(10)
    for pid, state, _, group, _ in processes():
        if group != proc.pid or state == "Z":
            continue
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if proc in _started:
        _started.remove(proc)


def _stop_all():
    for proc in reversed(list(_started)):
        stop(proc, grace=1.0)


class Stopped(KeyboardInterrupt):
    """Ends the whole run: unittest lets a KeyboardInterrupt through where it
    would catch any other exception, a subtest's included."""


def _on_signal(signum, _frame):
    raise Stopped(f"stopped by signal {signum}")


def _on_budget_spent(budget):
    def handler(_signum, _frame):
        raise Stopped(f"the e2e module ran over its budget of {budget} s")
    return handler


atexit.register(_stop_all)


def run(argv, env=None, timeout=20, input=None):
    """Runs a short command to its end; its stdout, or an AssertionError."""
    done = subprocess.run(argv, env=env, input=input, capture_output=True, timeout=timeout)
    if done.returncode != 0:
        raise AssertionError(f"{argv[0]} failed ({done.returncode}): "
                             f"{done.stderr.decode(errors='replace')}")
    return done.stdout


def wait_until(what, predicate, timeout, interval=0.1):
    """Polls predicate until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def scratch_dir(test, prefix="labirynt-"):
    """A fresh private directory, removed with everything in it once the test
    `test` (a unittest.TestCase) has ended."""
    path = tempfile.mkdtemp(prefix=prefix)
    test.addCleanup(shutil.rmtree, path, True)
    return path


# ---------------------------------------------------------------------------
# The X server

class XServer:
    def __init__(self):
        # tools/xvfb.sh becomes the server and writes its display number
        # once it takes clients.
        self.proc = spawn([XVFB, SCREEN], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        read_end = self.proc.stdout.fileno()
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
            if self.proc.poll() is not None or time.monotonic() > deadline:
                break
        self.proc.stdout.close()
        if not number.strip().isdigit():
            stop(self.proc)
            raise AssertionError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip())
        self.env.pop("XAUTHORITY", None)

    def centre_pointer(self):
        """Puts the pointer in the middle of the screen, before a program
        starts. The library takes the pointer to be in the middle of its
        window when it starts, and from then on adds up the pointer's moves:
        a pointer left elsewhere (by the test before) would be seen off by as
        much for the whole run. The window fills the screen (SCREEN), so the
        two middles are one."""
        width, height = (int(n) for n in SCREEN.split("x")[:2])
        self.x("xdotool", "mousemove", str(width // 2), str(height // 2))

    def x(self, *argv, timeout=20, input=None):
        """Runs an X client (xdotool, xwininfo, ...) on this server."""
        return run(list(argv), env=self.env, timeout=timeout, input=input).decode()

    def find_windows(self, *search):
        """Ids of the visible windows that `xdotool search` finds."""
        done = subprocess.run(["xdotool", "search", "--onlyvisible", *search], env=self.env,
                              capture_output=True, timeout=10)
        return done.stdout.decode().split()

    def geometry(self, window):
        """(x, y, width, height) of a window, from xwininfo."""
        info = self.x("xwininfo", "-id", window)
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def direct(self):
        """A connection of this process's own to the server (see XDirect),
        opened on first use."""
        if getattr(self, "_direct", None) is None:
            self._direct = XDirect(self.env["DISPLAY"])
        return self._direct

    def close(self):
        if getattr(self, "_direct", None) is not None:
            self._direct.close()
            self._direct = None
        stop(self.proc)


class XDirect:
    """Keys and pixels through libX11 and the XTEST extension, in this
    process: a look at a few rows of the screen or a key event takes about a
    millisecond, where a screenshot read back takes a good part of a second
    and an xdotool run a tenth of one."""

    class _Image(ctypes.Structure):  # the head of Xlib's XImage
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                    ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                    ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    _ZPIXMAP = 2
    _ALL_PLANES = ctypes.c_ulong(-1)

    def __init__(self, display):
        x11 = self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(self._Image)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(self._Image)]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        # Xlib's own handler ends the process on a protocol error: count it
        # instead, and fail the call that caused it.
        self.errors = 0
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

        def on_error(_display, _event):
            self.errors += 1
            return 0
        self._on_error = handler_type(on_error)  # kept: Xlib holds only the pointer
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        x11.XSetErrorHandler.argtypes = [handler_type]
        x11.XSetErrorHandler(self._on_error)
        self.display = x11.XOpenDisplay(display.encode())
        if not self.display:
            raise AssertionError(f"cannot open the X display {display}")
        self.root = x11.XDefaultRootWindow(self.display)

    def pixels(self, x, y, width, height):
        """The raw pixels of a rectangle of the screen, as bytes."""
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height,
                                   self._ALL_PLANES, self._ZPIXMAP)
        if not image:
            self.errors = 0
            raise AssertionError(f"cannot read the screen at {(x, y, width, height)}")
        try:
            head = image.contents
            return ctypes.string_at(head.data, head.bytes_per_line * head.height)
        finally:
            self.x11.XDestroyImage(image)

    def keys(self, names, down):
        """Presses (down) or releases the keys, by their keysym names as
        xdotool takes them ("d", "Escape"), and waits for the server to have
        handled the events."""
        for name in names:
            code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
            if code == 0:
                raise AssertionError(f"no key for {name!r}")
            self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XSync(self.display, 0)
        if self.errors:
            self.errors = 0
            raise AssertionError(f"the X server turned down the key events for {names}")

    def close(self):
        self.x11.XCloseDisplay(self.display)


# ---------------------------------------------------------------------------
# The readouts

class Readouts:
    """The thirteen text rows that read_screen finds in the game's window."""

    def __init__(self, lines):
        self.lines = lines

    def value(self, label):
        """The text after "<label> = " in its own row, or None."""
        row = self.lines[LEFT_LABELS.index(label)]
        match = re.fullmatch(re.escape(label) + r" = (.*)", row)
        return match.group(1) if match else None

    def number(self, label):
        text = self.value(label)
        return int(text) if text is not None and re.fullmatch(r"-?\d+", text) else None

    @property
    def hero(self):
        return (self.number("hero x"), self.number("hero y"))

    @property
    def target(self):
        return (self.number("doc pos x"), self.number("doc pos y"))

    @property
    def tile(self):
        """The three rows at the right: the hero's tile, as the game describes it."""
        return self.lines[10:13]

    def __str__(self):
        return "\n".join(self.lines)


def expected_direction(hero, pointer):
    """Direction as the readout shows it: the angle from the hero's middle to
    the pointer, kept as a float and printed with six decimals."""
    dx = pointer[0] - hero[0] - gc.HERO_CENTRE_OFFSET
    dy = pointer[1] - hero[1] - gc.HERO_CENTRE_OFFSET
    degrees = math.atan2(dy, dx) / 3.141592653589793 * 180.0
    return "%f" % struct.unpack("f", struct.pack("f", degrees))[0]


# ---------------------------------------------------------------------------
# The game's files

# The floor of the plain walled room the game starts with, before a maze is
# loaded (src/world/map.cpp): plain flagstone.
BUILT_IN_FLOOR = 15


def walled_room(floor):
    """A maze as rows of tile codes: walls all around the border, `floor`
    inside; with BUILT_IN_FLOOR, the room the game starts with."""
    inner = gc.MAP_COLUMNS - 2
    rows = [[gc.WALL_TILE] * gc.MAP_COLUMNS]
    rows += [[gc.WALL_TILE] + [floor] * inner + [gc.WALL_TILE] for _ in range(gc.MAP_ROWS - 2)]
    return rows + [[gc.WALL_TILE] * gc.MAP_COLUMNS]


def maze_text(rows):
    """The maze file for rows of tile codes: one row a line."""
    return "".join(" ".join("%2d" % code for code in row) + "\n" for row in rows).encode()


def flip_to_top_down(path):
    """Rewrites an uncompressed classic BMP with its rows stored top-down."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    stride = (width * bits + 31) // 32 * 4
    rows = [data[offset + y * stride:offset + (y + 1) * stride] for y in range(height)]
    head = bytearray(data[:offset])
    struct.pack_into("<i", head, 22, -height)
    with open(path, "wb") as f:
        f.write(bytes(head) + b"".join(reversed(rows)))


def rewrite_images_as_todays_tools(directory):
    """Rewrites the game's images in `directory` (the bundled ones, classic
    BMP files) in forms that today's image tools write, the same pictures:
    ImageMagick's V5 headers, at 24 bits for the hero and at 32 with an
    alpha mask for the diamond, and the tile set's rows stored top-down."""
    hero = os.path.join(directory, gc.HERO_IMAGE_FILE)
    diamond = os.path.join(directory, gc.DIAMOND_IMAGE_FILE)
    run(["convert", hero, "bmp:" + hero], timeout=30)
    run(["convert", diamond, "-alpha", "set", "bmp:" + diamond], timeout=30)
    flip_to_top_down(os.path.join(directory, gc.TILESET_IMAGE_FILE))


# ---------------------------------------------------------------------------
# The game

class Game:
    """One run of the game in its own working directory."""

    def __init__(self, server, workdir, name):
        self.server = server
        self.workdir = workdir
        self.name = name
        self.proc = None
        self.window = None
        self.origin = (0, 0)
        self.shots = 0

    def start(self, env=None, stdin=subprocess.DEVNULL):
        self.server.centre_pointer()
        self.stdout = open(os.path.join(self.workdir, "game.stdout"), "wb")
        self.stderr = open(os.path.join(self.workdir, "game.stderr"), "wb")
        self.proc = spawn([Config.game], cwd=self.workdir,
                          env=self.server.env if env is None else env,
                          stdin=stdin, stdout=self.stdout, stderr=self.stderr)
        return self

    # -- its end

    def output(self):
        """(stdout, stderr) so far, as text."""
        self.stdout.flush()
        self.stderr.flush()
        with open(self.stdout.name, "rb") as out, open(self.stderr.name, "rb") as err:
            return out.read().decode(errors="replace"), err.read().decode(errors="replace")

    def fail_if_ended(self, when):
        """Fails, with the game's output, when the game has ended; `when`
        says what was expected of it ("before its window showed")."""
        if self.proc.poll() is not None:
            out, err = self.output()
            raise AssertionError(f"the game ended ({self.proc.returncode}) {when}:\n{out}\n{err}")

    def wait_exit(self, timeout=20):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the game did not end within {timeout} s") from None

    def check_no_sanitizer_report(self):
        _, err = self.output()
        if SANITIZER_REPORT.search(err):
            raise AssertionError("the game's run has a sanitizer report:\n" + err)

    def quit(self, timeout=20):
        """Esc, as a player ends the game (the pointer must be in the window);
        returns the exit status, or fails within `timeout` seconds when the
        game does not end."""
        status = self.hold_until_exit(["Escape"], timeout)
        self.check_no_sanitizer_report()
        return status

    def close(self):
        stop(self.proc)
        for f in (getattr(self, "stdout", None), getattr(self, "stderr", None)):
            if f is not None:
                f.close()

    # -- its window

    def wait_window(self, timeout=30):
        def shown():
            self.fail_if_ended("before its window showed")
            found = self.server.find_windows("--name", f"^{WINDOW_NAME}$")
            return found[0] if found else None
        self.window = wait_until("the game's window", shown, timeout)
        self.origin = self.server.geometry(self.window)[:2]
        return self.window

    def size(self):
        return self.server.geometry(self.window)[2:]

    def wait_ready(self, timeout=30):
        """Waits for the window and for the main loop's first frames."""
        self.wait_window()
        self.point_at(300, 300)  # focus follows the pointer: keep it inside
        return self.wait_for("the first frame with readouts",
                             lambda r: r.number("hero x") is not None, timeout)

    # -- input

    def point_at(self, x, y):
        """Moves the pointer to (x, y) in the window."""
        self.server.x("xdotool", "mousemove", str(self.origin[0] + x), str(self.origin[1] + y))

    def key_down(self, *keys):
        self.server.x("xdotool", "keydown", *keys)

    def key_up(self, *keys):
        self.server.x("xdotool", "keyup", *keys)

    # A key tap of a fixed length can fall between two looks of a slow game
    # at its keys. These hold the keys down until the game shows that it has
    # seen them, however long a pass of the game takes, then let go.

    def hold_until(self, keys, what, predicate, timeout=20, then_hold=0.0):
        """Holds the keys until the readouts show what the press is for
        (predicate holds for them), and `then_hold` seconds more; then lets
        go. Returns the readouts that showed it."""
        self.key_down(*keys)
        try:
            readouts = self.wait_for(what, predicate, timeout)
            time.sleep(then_hold)
            return readouts
        finally:
            self.key_up(*keys)

    def hold_for_a_step(self, keys, pointer, timeout=20, then_hold=0.0):
        """Holds the keys until a logic step has run with them held, for a
        press that changes no readout and does not move the hero (a walk into
        a wall, a reload of a file that is no maze), and `then_hold` seconds
        more; then lets go. Returns the readouts that showed the step.

        The pointer moves to `pointer` once the keys are down. The game
        receives the press before the move, and the Direction readout shows
        the angle to the new place only once a step has read the pointer
        there, keys and all."""
        before = self.readouts()
        angle = expected_direction(before.hero, pointer)
        if before.value("Direction") == angle:
            raise AssertionError(f"the pointer at {pointer} gives the angle already shown: "
                                 f"no step could be told from the ones before")
        self.key_down(*keys)
        try:
            self.point_at(*pointer)
            readouts = self.wait_for(f"a step with {'+'.join(keys)} held (Direction = {angle})",
                                     lambda r: r.value("Direction") == angle, timeout)
            time.sleep(then_hold)
            return readouts
        finally:
            self.key_up(*keys)

    def press(self, keys, watch, what, predicate, timeout=20):
        """A short press: the keys go down, and up again as soon as the
        readout row of the left label `watch` changes on the screen; then
        waits until the readouts show what the press was for (predicate
        holds for them) and returns them.

        Held, a walking key sends the hero on to the next tile each time it
        reaches its target, 40 logic steps (0.4 s) apart; reading the
        readouts back from a screenshot can take longer than that on a busy
        machine. So the row is watched straight from the X server, every few
        milliseconds, and the keys go up within a frame or two of the step
        that saw them. Nothing else moves over the row of the target."""
        direct = self.server.direct()
        box = self.left_row_box(watch)
        before = direct.pixels(*box)
        direct.keys(keys, down=True)
        try:
            wait_until(f"the {watch!r} row to change", lambda: direct.pixels(*box) != before,
                       timeout, interval=0.002)
        finally:
            direct.keys(keys, down=False)
        return self.wait_for(what, predicate, timeout)

    def left_row_box(self, label):
        """(x, y, width, height) on the screen of the readout row of a left
        label, as read_screen reads it: one glyph (8 pixels) high, 24
        characters wide, more than the longest row."""
        row = LEFT_LABELS.index(label)
        return (self.origin[0] + gc.READOUT_LEFT_X, self.origin[1] + gc.readout_line_y(row),
                GLYPH * 24, GLYPH)

    def hold_until_exit(self, keys, timeout=20):
        """Holds the keys until the game has ended, at most `timeout`
        seconds; lets go and returns the exit status."""
        self.key_down(*keys)
        try:
            return self.wait_exit(timeout)
        finally:
            self.key_up(*keys)

    # -- output

    def screenshot(self):
        """A screenshot of the whole screen as a BMP file; its path."""
        self.shots += 1
        path = os.path.join(self.workdir, f"shot{self.shots:03d}.bmp")
        picture = run(["xwd", "-root", "-silent"], env=self.server.env)
        argv = ["convert", "xwd:-", "-write", "bmp3:" + path]
        if Config.keep_dir:
            x, y = self.origin
            w, h = WINDOW_SIZE
            argv += ["-crop", f"{w}x{h}+{x}+{y}", "+repage",
                     "png:" + os.path.join(Config.keep_dir, f"{self.name}-{self.shots:03d}.png")]
        else:
            argv += ["null:"]
        run(argv, input=picture, timeout=30)
        return path

    def readouts(self):
        path = self.screenshot()
        lines = run([Config.read_screen, path, str(self.origin[0]), str(self.origin[1])],
                    timeout=30).decode().split("\n")
        os.remove(path)
        return Readouts(lines[:13])

    def pointing(self, x, y, wait, timeout):
        """Points at (x, y) and returns what wait(seconds) returns once the
        window shows the move. Now and then the library misses a move that
        comes while it is busy with the window's pointer (it adds up moves,
        and a moved pointer that stays put makes no new one): the move is
        made again, by way of the pixel beside, every few seconds until the
        time is up."""
        deadline = time.monotonic() + timeout
        tries = 0
        while True:
            if tries:
                self.point_at(x + 1, y)
            self.point_at(x, y)
            tries += 1
            left = deadline - time.monotonic()
            try:
                return wait(max(0.5, min(4, left)))
            except AssertionError:
                if left <= 4:
                    raise

    def point_until(self, x, y, what, predicate, timeout=20):
        """Points at (x, y) until the readouts show it (predicate holds for
        them); returns them."""
        return self.pointing(x, y, lambda seconds: self.wait_for(what, predicate, seconds),
                             timeout)

    def wait_for(self, what, predicate, timeout=20):
        """Reads the readouts until predicate holds for them; returns them."""
        last = [None]

        def check():
            self.fail_if_ended(f"while waiting for {what}")
            last[0] = self.readouts()
            return last[0] if predicate(last[0]) else None
        try:
            return wait_until(what, check, timeout, interval=0.05)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; last readouts:\n{last[0]}") from None

    def settle(self, timeout=15):
        """Waits until the hero stands still; returns the readouts then.

        Two readings 0.3 s apart (30 logic steps) agree on the hero and its
        target only when the hero has stopped: while walking it moves a pixel
        a step."""
        previous = [None]

        def still(readouts):
            key = (readouts.hero, readouts.target)
            agreed = previous[0] == key and None not in key[0] + key[1]
            previous[0] = key
            if not agreed:
                time.sleep(0.3)
            return agreed
        return self.wait_for("the hero to stand still", still, timeout)

    # -- the message box

    def message_box(self, timeout=15):
        """Waits for the message box that the library shows through xmessage, a
        child process of the game; returns its command line."""
        def child():
            self.fail_if_ended("with no message box")
            for _, _, parent, _, cmdline in processes():
                if parent == self.proc.pid and os.path.basename(cmdline[0]) == "xmessage":
                    return cmdline
            return None
        return wait_until("the message box", child, timeout)

    def dismiss_message_box(self):
        """Presses Enter in the message box, as a user would, to accept it."""
        box = wait_until("the message box's window",
                         lambda: self.server.find_windows("--class", "xmessage"), 15)[0]
        x, y, w, h = self.server.geometry(box)
        self.server.x("xdotool", "mousemove", str(x + w // 2), str(y + h // 2))
        time.sleep(0.2)
        self.server.x("xdotool", "key", "Return")


# ---------------------------------------------------------------------------
# The test cases

class GameTestCase(unittest.TestCase):
    """A private X server for the class, a fresh working directory per test."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.games = []
        # Cleanups run after tearDown: the games have ended by then.
        self.fresh_workdir()

    def tearDown(self):
        self.close_games()

    def close_games(self):
        for game in self.games:
            game.close()
        self.games = []

    def fresh_workdir(self):
        """Ends the games of this test so far and gives the next one a new
        working directory with copies of the data files; for the rows of a
        table of cases."""
        self.close_games()
        self.workdir = scratch_dir(self, "labirynt-e2e-")
        for name in os.listdir(Config.data):
            shutil.copy(os.path.join(Config.data, name), self.workdir)

    def path(self, name):
        """A file in the game's working directory."""
        return os.path.join(self.workdir, name)

    def start_game(self, env=None, stdin=subprocess.DEVNULL):
        self.runs = getattr(self, "runs", 0) + 1
        name = self.id().split(".", 1)[-1].replace(".", "-")
        game = Game(self.server, self.workdir, f"{name}-{self.runs}")
        self.games.append(game)
        return game.start(env, stdin)

    def start_ready_game(self):
        game = self.start_game()
        return game, game.wait_ready()


def main():
    """Entry point of a test module: takes the paths, then runs unittest."""
    parser = argparse.ArgumentParser()
    for option in ("--game", "--data", "--read-screen", "--bad-bmp"):
        parser.add_argument(option, required=True)
    parser.add_argument("--budget", type=int, default=MODULE_BUDGET_SECONDS,
                        help="seconds the module may run before it stops itself")
    parser.add_argument("--call-trace", help="the call_trace library, to preload")
    args, rest = parser.parse_known_args()
    # The game runs in a directory of its own: the paths must not be relative.
    Config.game, Config.data = os.path.abspath(args.game), os.path.abspath(args.data)
    Config.read_screen = os.path.abspath(args.read_screen)
    Config.bad_bmp = os.path.abspath(args.bad_bmp)
    Config.call_trace = args.call_trace and os.path.abspath(args.call_trace)
    Config.keep_dir = os.environ.get("LABIRYNT_KEEP_SCREENSHOTS") or None
    if Config.keep_dir:
        os.makedirs(Config.keep_dir, exist_ok=True)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, _on_signal)
    Config.budget = args.budget
    signal.signal(signal.SIGALRM, _on_budget_spent(args.budget))
    signal.alarm(args.budget)
    unittest.main(module="__main__", argv=[sys.argv[0], "-v"] + rest)
