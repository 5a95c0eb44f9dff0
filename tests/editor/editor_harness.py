"""Drives the real labirynt-edit in a private X server, on the end-to-end
tests' harness (tests/e2e/harness.py): its X server, processes, waits and
screenshots.

Every test module runs as

    python3 -B test_<name>.py --editor <labirynt-edit> --maze-tool <labirynt-maze> \\
        --data <data dir> --read-screen <read_screen> [--budget <seconds>] [unittest options]

The editor runs in a fresh temporary directory holding copies of the data
files. What the window says is read back from its status line (read_screen
--row); what it draws, straight from the X server.
"""

import argparse
import ctypes
import os
import re
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import game_constants as gc  # noqa: E402
import harness  # noqa: E402

WINDOW_NAME = "^labirynt-edit: "
EDITOR_WIDTH, EDITOR_HEIGHT = 1024, 768  # src/editor/layout.h
STATUS_X, STATUS_Y, STATUS_LINE = 4, EDITOR_HEIGHT - 12, 10
FINDINGS_LINE = 11  # src/editor/layout.h


def findings_row(n):
    """A point on the findings list's row n, from 0."""
    return (100, gc.SCREEN_HEIGHT + 6 + FINDINGS_LINE * (n + 1) + 3)
PANEL = (900, 700)  # a place in the window off the map, over nothing that reacts
TILE = gc.TILE_SIZE
STATUS = re.compile(r"tile (\d+) x (\d+) +code (-?\d+)")
# The editor's window fills the screen, as the game's fills its own.
harness.SCREEN = "%dx%dx24" % (EDITOR_WIDTH, EDITOR_HEIGHT)


class Paths:
    maze_tool = None


def layout(rows):
    """The text the editor saves for a grid: every code right-aligned to the
    widest, one space apart, a line break after each row."""
    width = max(len(str(code)) for row in rows for code in row)
    return "".join(" ".join(str(code).rjust(width) for code in row) + "\n"
                   for row in rows).encode()


def corridors():
    """A small maze that the analysis explores quickly: walls, with the
    hero's row (3) and one column (10) open."""
    rows = [[gc.WALL_TILE] * gc.MAP_COLUMNS for _ in range(gc.MAP_ROWS)]
    for column in range(1, gc.MAP_COLUMNS - 1):
        rows[3][column] = 15
    for row in range(1, gc.MAP_ROWS - 1):
        rows[row][10] = 15
    return rows


def to_565(raw, bytes_per_pixel, order):
    """Pixels as 16-bit colours (5 bits red, 6 green, 5 blue), as the game
    draws them: a screen and a PNG file widen them to 24 bits each its own
    way."""
    out = []
    for i in range(0, len(raw), bytes_per_pixel):
        if order == "bgr":
            b, g, r = raw[i], raw[i + 1], raw[i + 2]
        else:
            r, g, b = raw[i], raw[i + 1], raw[i + 2]
        out.append((r >> 3, g >> 2, b >> 3))
    return out


class _ClientMessage(ctypes.Structure):  # Xlib's XClientMessageEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                ("pad", ctypes.c_long * 12)]  # to the size of an XEvent


def click_close_button(server, window):
    """What a window manager sends when the window's close button is clicked:
    WM_DELETE_WINDOW, in a WM_PROTOCOLS message."""
    direct = server.direct()
    x11 = direct.x11
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    event = _ClientMessage()
    event.type = 33  # ClientMessage
    event.window = int(window)
    event.message_type = x11.XInternAtom(direct.display, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = x11.XInternAtom(direct.display, b"WM_DELETE_WINDOW", 0)
    event.data[1] = 0  # CurrentTime
    if not x11.XSendEvent(direct.display, int(window), 0, 0, ctypes.byref(event)):
        raise AssertionError("the X server turned down the close message")
    x11.XSync(direct.display, 0)


class Editor(harness.Game):
    """One run of the editor in its own working directory."""

    def start(self, args=(), env=None, stdin=subprocess.DEVNULL):
        self.server.centre_pointer()
        self.stdout = open(os.path.join(self.workdir, "editor.stdout"), "wb")
        self.stderr = open(os.path.join(self.workdir, "editor.stderr"), "wb")
        self.proc = harness.spawn([harness.Config.game, *args], cwd=self.workdir,
                                  env=self.server.env if env is None else env,
                                  stdin=stdin, stdout=self.stdout, stderr=self.stderr)
        return self

    def wait_window(self, timeout=30):
        def shown():
            if self.proc.poll() is not None:
                out, err = self.output()
                raise AssertionError(f"the editor ended ({self.proc.returncode}) before its "
                                     f"window showed:\n{out}\n{err}")
            found = self.server.find_windows("--name", WINDOW_NAME)
            return found[0] if found else None
        self.window = harness.wait_until("the editor's window", shown, timeout)
        self.origin = self.server.geometry(self.window)[:2]
        self.point_at(EDITOR_WIDTH + 50, EDITOR_HEIGHT + 50)
        self.point_at(*PANEL)  # focus follows the pointer: keep it inside
        return self.window

    # -- what it says

    def status(self):
        """The status line's text; a long one wraps upward over the lines
        above it, read here in order and joined."""
        path = self.screenshot()
        lines = []
        for up in (2, 1, 0):
            line = harness.run([harness.Config.read_screen, "--row", path,
                                str(self.origin[0] + STATUS_X),
                                str(self.origin[1] + STATUS_Y - up * STATUS_LINE),
                                str(EDITOR_WIDTH - STATUS_X)], timeout=30).decode().strip()
            if line:
                lines.append(line)
        os.remove(path)
        return " ".join(lines)

    def wait_status(self, what, predicate, timeout=30):
        """Reads the status line until predicate holds for it; returns it."""
        last = [None]

        def check():
            if self.proc.poll() is not None:
                raise AssertionError(f"the editor ended ({self.proc.returncode}) while waiting "
                                     f"for {what}:\n" + "\n".join(self.output()))
            last[0] = self.status()
            return last[0] if predicate(last[0]) else None
        try:
            return harness.wait_until(what, check, timeout, interval=0.05)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; last status line: {last[0]!r}") from None

    def wait_saying(self, words, timeout=30):
        return self.wait_status(repr(words), lambda s: words in s, timeout)

    def point_until(self, x, y, what, done, timeout=30):
        """Points at (x, y) until done() gives something; returns it."""
        return self.pointing(
            x, y, lambda seconds: harness.wait_until(what, done, seconds, interval=0.05), timeout)

    def status_for_tile(self, column, row, what, predicate, timeout=30):
        """The pointer on a tile until the status line names it and
        predicate holds for it; returns the line."""
        return self.pointing(column * TILE + TILE // 2, row * TILE + TILE // 2,
                             lambda seconds: self.wait_status(what, predicate, seconds), timeout)

    def code_at(self, column, row, timeout=30):
        """The code the window shows for a tile: the pointer goes there and
        the status line names it."""
        status = self.status_for_tile(column, row, f"the status line for tile {column} x {row}",
                                      lambda s: (m := STATUS.search(s)) is not None
                                      and (int(m.group(1)), int(m.group(2))) == (column, row),
                                      timeout)
        return int(STATUS.search(status).group(3))

    def wait_code(self, column, row, code, timeout=30):
        self.status_for_tile(column, row, f"code {code} at tile {column} x {row}",
                             lambda s: (m := STATUS.search(s)) is not None
                             and (int(m.group(1)), int(m.group(2)), int(m.group(3)))
                             == (column, row, code), timeout)

    def map_565(self):
        """The map's area of the window, as 16-bit colours, row by row."""
        raw = self.server.direct().pixels(self.origin[0], self.origin[1],
                                          gc.SCREEN_WIDTH, gc.SCREEN_HEIGHT)
        return to_565(raw, 4, "bgr")

    def tile_pixels(self, column, row, colour):
        """How many pixels of a tile on the map are in a 16-bit colour."""
        pixels = self.map_565()
        return sum(1 for y in range(row * TILE, (row + 1) * TILE)
                   for x in range(column * TILE, (column + 1) * TILE)
                   if pixels[y * gc.SCREEN_WIDTH + x] == colour)

    # -- the player's hands

    def close_button(self):
        click_close_button(self.server, self.window)

    def tile_point(self, column, row):
        return column * TILE + TILE // 2, row * TILE + TILE // 2

    def keys(self, *chord):
        """One press of a chord ("ctrl+z")."""
        self.server.x("xdotool", "key", "--delay", "30", *chord)

    def click(self, x, y, button=1, holding=()):
        self.drag([(x, y)], button, holding)

    def drag(self, points, button=1, holding=()):
        """The button down at the first point, moved through the others, up
        at the last; with the keys in `holding` held throughout."""
        (x, y), rest = points[0], points[1:]
        argv = ["xdotool"]
        if holding:
            argv += ["keydown", *holding]
        argv += ["mousemove", str(self.origin[0] + x), str(self.origin[1] + y),
                 "mousedown", str(button)]
        for px, py in rest:
            argv += ["mousemove", str(self.origin[0] + px), str(self.origin[1] + py)]
        argv += ["mouseup", str(button)]
        if holding:
            argv += ["keyup", *holding]
        self.server.x(*argv)


class EditorTestCase(harness.GameTestCase):
    """A private X server for the class, a fresh working directory per test,
    and a player's state directory of its own, so that no editor started
    here writes into the home of whoever runs the tests."""

    def setUp(self):
        super().setUp()
        self.state_home = harness.scratch_dir(self, "labirynt-state-")

    def write_maze(self, rows, name=gc.MAZE_FILE):
        with open(self.path(name), "wb") as f:
            f.write(layout(rows))

    def start_editor(self, args=(), env=None):
        self.runs = getattr(self, "runs", 0) + 1
        name = self.id().split(".", 1)[-1].replace(".", "-")
        editor = Editor(self.server, self.workdir, f"{name}-{self.runs}")
        self.games.append(editor)
        env = dict(self.server.env if env is None else env)
        env.setdefault("XDG_STATE_HOME", self.state_home)
        return editor.start(args, env)

    def open_editor(self, args=()):
        editor = self.start_editor(args)
        editor.wait_window()
        editor.wait_status("the status line", lambda s: s != "")
        return editor

    def save_and_wait(self, editor, name=gc.MAZE_FILE):
        """Ctrl+S, and the status line saying the file is saved."""
        editor.keys("ctrl+s")
        editor.wait_status("the save", lambda s: "saved " + name in s and name + " *" not in s)

    def read(self, name=gc.MAZE_FILE):
        with open(self.path(name), "rb") as f:
            return f.read()

    def render(self, maze):
        """labirynt-maze render of a maze file in the working directory, as
        16-bit colours row by row."""
        png = self.path("render.png")
        harness.run([Paths.maze_tool, "render", self.path(maze), "-o", png], timeout=60)
        raw = harness.run(["convert", png, "-depth", "8", "rgb:-"], timeout=60)
        return to_565(raw, 3, "rgb")

    # The window closes at once; the process ends once an analysis under way
    # is done (some seconds for an open room in a sanitized build).
    def wait_exit(self, editor, timeout=120):
        status = editor.wait_exit(timeout)
        editor.check_no_sanitizer_report()
        return status


class CorridorsTestCase(EditorTestCase):
    """The maze of corridors in the working directory, its rows and its
    bytes kept to compare with."""

    def setUp(self):
        super().setUp()
        self.rows = corridors()
        self.write_maze(self.rows)
        self.original = self.read()


def main():
    parser = argparse.ArgumentParser()
    for option in ("--editor", "--maze-tool", "--data", "--read-screen"):
        parser.add_argument(option, required=True)
    parser.add_argument("--budget", type=int, default=harness.MODULE_BUDGET_SECONDS)
    args, rest = parser.parse_known_args()
    harness.Config.game = os.path.abspath(args.editor)
    harness.Config.data = os.path.abspath(args.data)
    harness.Config.read_screen = os.path.abspath(args.read_screen)
    harness.Config.keep_dir = os.environ.get("LABIRYNT_KEEP_SCREENSHOTS") or None
    if harness.Config.keep_dir:
        os.makedirs(harness.Config.keep_dir, exist_ok=True)
    Paths.maze_tool = os.path.abspath(args.maze_tool)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, harness._on_signal)
    signal.signal(signal.SIGALRM, harness._on_budget_spent(args.budget))
    signal.alarm(args.budget)
    unittest.main(module="__main__", argv=[sys.argv[0], "-v"] + rest)
