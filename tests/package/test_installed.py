"""The packaged game played as a player would: the package unpacked into a
scratch root (laid out as dpkg installs it under /), the menu entry's command
started from the PATH under Xvfb, with HOME and XDG_DATA_HOME in a fresh
directory. Uses the end-to-end harness (tests/e2e/harness.py) for the X
server, the window, the keys and the readouts.

    python3 -B test_installed.py --build <package build dir> \\
        --read-screen <read_screen> --bad-bmp <write_bad_bmp>
"""

import argparse
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "editor"))
import debian_package  # noqa: E402
import editor_harness  # noqa: E402
import game_constants as gc  # noqa: E402
import harness  # noqa: E402

DATA_FILES = debian_package.DATA_FILES
HERO_TILE = 3 * gc.MAP_COLUMNS + 10  # the hero starts in row 3, column 10
# Characters a shell would act on, were a path ever left unquoted or
# evaluated: blanks, quotes, a command substitution, globs, a line break.
ODD_NAME = "a player's \"data\" $(touch pwned) `touch pwned` * ? [x] -n\nend"


class Installed:
    root = None     # the scratch root
    command = None  # the menu entry's command
    version = None


def installed(path):
    return os.path.join(Installed.root, path)


def bundled(name):
    """A data file as the package installs it."""
    return installed(os.path.join("usr/share/games/labirynt", name))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def setUpModule():
    # The menu entry's command, as a desktop starts it: by name, on the PATH.
    entry = debian_package.desktop_entry(installed("usr/share/applications/labirynt.desktop"))
    Installed.command = entry["Exec"]
    harness.Config.game = Installed.command


class PlayerTestCase(harness.GameTestCase):
    """A fresh home directory per test, the installed games directory on the
    PATH."""

    def setUp(self):
        super().setUp()
        self.home = harness.scratch_dir(self, "labirynt-home-")

    def player_env(self, **changes):
        """The environment the launcher starts in; a change to None unsets."""
        env = dict(self.server.env, HOME=self.home,
                   XDG_DATA_HOME=os.path.join(self.home, "data"),
                   PATH=installed("usr/games") + os.pathsep + os.environ.get("PATH", ""))
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def no_game_window(self):
        return self.server.find_windows("--name", f"^{harness.WINDOW_NAME}$") == []


class Playing(PlayerTestCase):

    def test_first_start_fills_the_players_directory_and_later_starts_keep_the_edits(self):
        player = os.path.join(self.home, "data", "labirynt")
        game = self.start_game(self.player_env())
        game.wait_ready()
        self.assertEqual(game.size(), harness.WINDOW_SIZE)
        self.assertEqual(game.quit(), 0)
        self.assertEqual(sorted(os.listdir(player)), sorted(DATA_FILES))
        for made in (player, os.path.dirname(player)):  # the player's alone
            self.assertEqual(stat.S_IMODE(os.stat(made).st_mode), 0o700, made)
        for name in DATA_FILES:
            self.assertEqual(read(os.path.join(player, name)),
                             read(bundled(name)), name)

        # The player edits the tile under the hero's start and loses an image.
        codes = read(os.path.join(player, gc.MAZE_FILE)).split()
        edited = b"12" if codes[HERO_TILE] != b"12" else b"13"
        codes[HERO_TILE] = edited
        width = gc.MAP_COLUMNS
        maze = b"".join(b" ".join(codes[row * width:(row + 1) * width]) + b"\n"
                        for row in range(gc.MAP_ROWS))
        with open(os.path.join(player, gc.MAZE_FILE), "wb") as f:
            f.write(maze)
        os.remove(os.path.join(player, gc.DIAMOND_IMAGE_FILE))

        game = self.start_game(self.player_env())
        readouts = game.wait_ready()
        self.assertEqual(readouts.tile[2], "kafel = 15")  # the built-in room, before L
        game.hold_until(["l"], "the edited tile code",
                        lambda r: r.tile[2] == "kafel = " + edited.decode())
        self.assertEqual(game.quit(), 0)
        self.assertEqual(read(os.path.join(player, gc.MAZE_FILE)), maze)
        self.assertEqual(read(os.path.join(player, gc.DIAMOND_IMAGE_FILE)),
                         read(bundled(gc.DIAMOND_IMAGE_FILE)))

    def test_the_players_directory_is_where_the_environment_says(self):
        def through_a_link(home):
            """A relative link to the launcher, first on the PATH, as a
            player might put in ~/bin."""
            bin_dir = os.path.join(home, "bin")
            os.makedirs(bin_dir)
            os.symlink(os.path.relpath(installed("usr/games/labirynt"), bin_dir),
                       os.path.join(bin_dir, Installed.command))
            return {"PATH": bin_dir + os.pathsep + os.environ.get("PATH", "")}

        cases = [
            ("XDG_DATA_HOME", lambda home: {"XDG_DATA_HOME": os.path.join(home, "xdg")},
             lambda home: os.path.join(home, "xdg", "labirynt")),
            ("no XDG_DATA_HOME", lambda home: {"XDG_DATA_HOME": None},
             lambda home: os.path.join(home, ".local", "share", "labirynt")),
            ("a relative XDG_DATA_HOME is ignored", lambda home: {"XDG_DATA_HOME": "xdg"},
             lambda home: os.path.join(home, ".local", "share", "labirynt")),
            ("odd characters", lambda home: {"XDG_DATA_HOME": os.path.join(home, ODD_NAME)},
             lambda home: os.path.join(home, ODD_NAME, "labirynt")),
            ("odd characters in HOME",
             lambda home: {"HOME": os.path.join(home, ODD_NAME), "XDG_DATA_HOME": None},
             lambda home: os.path.join(home, ODD_NAME, ".local", "share", "labirynt")),
            ("started through a link", through_a_link,
             lambda home: os.path.join(home, "data", "labirynt")),
        ]
        for case, env, where in cases:
            with self.subTest(case):
                self.fresh_workdir()
                self.home = harness.scratch_dir(self, "labirynt-home-")
                game = self.start_game(self.player_env(**env(self.home)))
                game.wait_ready()
                # The launcher has become the game, running in the player's directory.
                pid = game.proc.pid
                self.assertEqual(os.readlink(f"/proc/{pid}/exe"),
                                 installed("usr/lib/games/labirynt/labirynt"))
                self.assertEqual(os.readlink(f"/proc/{pid}/cwd"), where(self.home))
                self.assertEqual(game.quit(), 0)
                self.assertEqual(sorted(os.listdir(where(self.home))), sorted(DATA_FILES))
                for top in (self.home, self.workdir):
                    self.assertNotIn("pwned", os.listdir(top))


class Refusals(PlayerTestCase):

    def launch(self, env, args=(), as_user=()):
        """Runs the launcher to its end; (status, stdout, stderr)."""
        done = subprocess.run([*as_user, Installed.command, *args], env=env, cwd=self.workdir,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=20)
        return done.returncode, done.stdout, done.stderr

    def unwritable(self, path):
        """Makes path a directory its user cannot write to; the command
        prefix that runs the launcher as that user (root writes anywhere)."""
        os.makedirs(path)
        os.chmod(path, 0o555)
        if os.geteuid() != 0:
            return ()
        for directory in (Installed.root, self.home):  # mkdtemp's are private
            os.chmod(directory, 0o755)
        return ("setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--")

    def test_a_data_directory_that_cannot_be_made_or_written_stops_it_with_a_reason(self):
        def in_a_file(home):
            with open(os.path.join(home, "file"), "w"):
                pass
            return {"XDG_DATA_HOME": os.path.join(home, "file")}, ()

        def read_only(home):
            return {}, self.unwritable(os.path.join(home, "data", "labirynt"))

        cases = [
            ("below a file", in_a_file,
             [r"cannot make the data directory .*/file/labirynt", "Not a directory"]),
            ("not writable", read_only,
             [r"cannot write to the data directory .*/data/labirynt: it is not writable "
              r"for you", "XDG_DATA_HOME"]),
            ("no HOME", lambda home: ({"HOME": None, "XDG_DATA_HOME": None}, ()),
             ["neither XDG_DATA_HOME nor HOME is an absolute path"]),
        ]
        for case, prepare, messages in cases:
            with self.subTest(case):
                self.home = harness.scratch_dir(self, "labirynt-home-")
                env, as_user = prepare(self.home)
                status, out, err = self.launch(self.player_env(**env), as_user=as_user)
                self.assertEqual((status, out), (1, ""), err)
                for message in messages:
                    self.assertRegex(err, message)
                self.assertTrue(self.no_game_window())

    def test_command_line(self):
        nothing = r"\A\Z"
        cases = [
            (["--version"], 0, rf"^labirynt {re.escape(Installed.version)}\n$", nothing),
            (["--help"], 0, r"(?s)^Usage: labirynt\n.*labirynt\(6\)", nothing),
            (["--fullscreen"], 2, nothing, r"takes no arguments; try 'labirynt --help'"),
        ]
        for args, status, out, err in cases:
            with self.subTest(args=args):
                result = self.launch(self.player_env(), args)
                self.assertEqual(result[0], status, result)
                self.assertRegex(result[1], out)
                self.assertRegex(result[2], err)
                self.assertFalse(os.path.exists(os.path.join(self.home, "data")))
                self.assertTrue(self.no_game_window())


class LevelEditor(PlayerTestCase):
    """The level editor's menu entry: its launcher is the game's, made for it."""

    def command(self):
        entry = debian_package.desktop_entry(
            installed("usr/share/applications/labirynt-edit.desktop"))
        return entry["Exec"]

    def test_opens_the_players_maze_in_the_players_directory(self):
        player = os.path.join(self.home, "data", "labirynt")
        editor = harness.spawn([self.command()], env=self.player_env(), cwd=self.workdir,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        try:
            window = harness.wait_until(
                "the editor's window",
                lambda: self.server.find_windows("--name", "^labirynt-edit: liczby.txt$"), 30)[0]
            # While it edits, the maze is claimed by a lock beside it (taken
            # once the window is there to ask about another editor's claim);
            # the close takes the claim away and leaves the player's files as
            # they were.
            claimed = sorted(DATA_FILES + [".liczby.txt.lock"])
            harness.wait_until("the claim beside the maze",
                               lambda: sorted(os.listdir(player)) == claimed, 30)
            self.assertEqual(os.readlink(f"/proc/{editor.pid}/cwd"), player)
            editor_harness.click_close_button(self.server, window)
            self.assertEqual(editor.wait(120), 0)
            self.assertEqual(sorted(os.listdir(player)), sorted(DATA_FILES))
        finally:
            harness.stop(editor)

    def test_edits_a_file_of_the_makers_choosing_where_the_maker_is(self):
        # A relative name in a directory whose name a shell would act on.
        where = os.path.join(self.workdir, ODD_NAME)
        os.makedirs(where)
        editor = harness.spawn([self.command(), "new maze.txt"], env=self.player_env(),
                               cwd=where, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = harness.wait_until(
                "the editor's window",
                lambda: self.server.find_windows("--name", "^labirynt-edit: new maze.txt"), 30)[0]
            self.assertEqual(os.readlink(f"/proc/{editor.pid}/cwd"), where)
            x, y = self.server.geometry(window)[:2]
            self.server.x("xdotool", "mousemove", str(x + editor_harness.PANEL[0]),
                          str(y + editor_harness.PANEL[1]))
            made = os.path.join(where, "new maze.txt")
            # Saved, the new file is the built-in room the window showed.
            harness.wait_until("the new file saved", lambda: (
                self.server.x("xdotool", "key", "ctrl+s"), os.path.exists(made))[1], 30)
            self.assertEqual(len(read(made).splitlines()), gc.MAP_ROWS)
            editor_harness.click_close_button(self.server, window)
            self.assertEqual(editor.wait(120), 0)
            # Nothing of the player's own directory was needed.
            self.assertFalse(os.path.exists(os.path.join(self.home, "data")))
            self.assertNotIn("pwned", os.listdir(self.workdir))
        finally:
            harness.stop(editor)

    def test_command_line(self):
        nothing = r"\A\Z"
        cases = [(["--version"], 0, rf"^labirynt-edit {re.escape(Installed.version)}\n$", nothing),
                 (["--help"], 0, r"(?s)^Usage: labirynt-edit \[FILE\]\n.*labirynt-edit\(6\)",
                  nothing),
                 (["a.txt", "b.txt"], 2, nothing, r"one maze file at a time"),
                 (["--fullscreen"], 2, nothing, r"unrecognized option '--fullscreen'")]
        for args, status, out, err in cases:
            with self.subTest(args=args):
                done = subprocess.run([self.command(), *args], env=self.player_env(),
                                      cwd=self.workdir, capture_output=True, text=True,
                                      timeout=20)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertRegex(done.stdout, out)
                self.assertRegex(done.stderr, err)
                self.assertFalse(os.path.exists(os.path.join(self.home, "data")))
                self.assertEqual(self.server.find_windows("--name", "^labirynt-edit"), [])


def png_size(path):
    """Width and height of a PNG file."""
    return debian_package.png_header(path)[:2]


def one_colour_bmp(width, height, rgb):
    """A 24-bit BMP file of one colour."""
    row = bytes((rgb[2], rgb[1], rgb[0])) * width
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


class LevelTool(unittest.TestCase):
    """The level maker's tool from the package, on the installed data, with no
    display: it finds the bundled tile set beside itself, in ../share."""

    def tool(self, args, cwd, root=None):
        """Runs the installed tool to its end; (status, stdout, stderr)."""
        program = os.path.join(root or Installed.root, "usr/bin/labirynt-maze")
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        done = subprocess.run([program, *args], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=120)
        return done.returncode, done.stdout, done.stderr

    def test_checks_and_draws_the_installed_maze(self):
        work = harness.scratch_dir(self, "labirynt-maze-")
        maze = os.path.join(work, gc.MAZE_FILE)  # no tile set beside it
        shutil.copy(bundled(gc.MAZE_FILE), maze)
        status, out, err = self.tool(["check", bundled(gc.MAZE_FILE)], work)
        self.assertEqual((status, err), (0, ""), out)
        self.assertEqual(out.splitlines()[-1], "0 errors, 0 warnings")

        window = (gc.SCREEN_WIDTH, gc.SCREEN_HEIGHT)
        for args, size in [(["render", maze, "-o", "preview.png"], window),
                           (["render", maze, "-o", "big.png", "--scale", "2"],
                            (2 * window[0], 2 * window[1])),
                           (["palette", "-o", "palette.png"], None)]:
            with self.subTest(args[0]):
                status, out, err = self.tool(args, work)
                self.assertEqual((status, out, err), (0, "", ""))
                width, height = png_size(os.path.join(work, args[args.index("-o") + 1]))
                if size:
                    self.assertEqual((width, height), size)

        status, out, err = self.tool(["--version"], work)
        self.assertEqual((status, out, err), (0, f"labirynt-maze {Installed.version}\n", ""))

    def test_takes_the_tile_set_installed_beside_it(self):
        # A copy of the tool's part of the package with a one-tile set: what
        # it finds there is what it draws and judges with.
        root = harness.scratch_dir(self, "labirynt-maze-")
        os.makedirs(os.path.join(root, "usr/bin"))
        shutil.copy2(installed("usr/bin/labirynt-maze"), os.path.join(root, "usr/bin"))
        data = os.path.join(root, "usr/share/games/labirynt")
        os.makedirs(data)
        shutil.copy(bundled(gc.MAZE_FILE), data)
        tile = gc.TILE_SIZE
        with open(os.path.join(data, gc.TILESET_IMAGE_FILE), "wb") as f:
            f.write(one_colour_bmp(tile, tile, (30, 160, 30)))
        work = harness.scratch_dir(self, "labirynt-maze-")

        status, out, err = self.tool(["check", os.path.join(data, gc.MAZE_FILE)], work, root)
        self.assertEqual(status, 0, err)
        self.assertIn(f"has no tile in {gc.TILESET_IMAGE_FILE} ({tile} x {tile} pixels: "
                      f"codes 0 to 0)", out)
        status, out, err = self.tool(["palette", "-o", "palette.png"], work, root)
        self.assertEqual((status, err), (0, ""))
        one_row = png_size(os.path.join(work, "palette.png"))
        status, out, err = self.tool(["palette", "-o", "palette.png"], work)
        self.assertEqual((status, err), (0, ""))
        four_rows = png_size(os.path.join(work, "palette.png"))
        self.assertLess(one_row[1], four_rows[1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    args, rest = parser.parse_known_args()
    deb = debian_package.find(os.path.abspath(args.build))
    Installed.version = debian_package.field(deb, "Version")
    Installed.root = tempfile.mkdtemp(prefix="labirynt-root-")
    try:
        debian_package.unpack(deb, Installed.root)
        sys.argv = [sys.argv[0], "--game", installed("usr/games/labirynt"),
                    "--data", installed("usr/share/games/labirynt")] + rest
        harness.main()
    finally:
        shutil.rmtree(Installed.root, ignore_errors=True)


if __name__ == "__main__":
    main()
