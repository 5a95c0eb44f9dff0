"""Editing in the window as a level maker does: paint (a drag paints every
tile the pointer crosses), pick, fill, rectangle, undo and redo, save (the
file checked byte for byte), and the map drawn pixel for pixel as
`labirynt-maze render` draws the saved file. And the command line."""

import copy
import os
import subprocess

import editor_harness as eh
import game_constants as gc
import harness


def flood(rows, column, row, code):
    """The grid after a fill of the region of (column, row)'s code."""
    rows = copy.deepcopy(rows)
    old = rows[row][column]
    todo = [(column, row)]
    while todo:
        c, r = todo.pop()
        if not (0 <= c < gc.MAP_COLUMNS and 0 <= r < gc.MAP_ROWS) or rows[r][c] != old:
            continue
        rows[r][c] = code
        todo += [(c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)]
    return rows


class Editing(eh.EditorTestCase):

    def test_tools_undo_redo_save_and_the_map_as_the_game_draws_it(self):
        rows = eh.corridors()
        self.write_maze(rows)
        editor = self.open_editor()

        # A drag with two pointer samples far apart paints every tile between.
        editor.keys("1")
        editor.drag([editor.tile_point(2, 3), editor.tile_point(6, 3)])
        for column in range(2, 7):
            rows[3][column] = 1
        editor.wait_code(4, 3, 1)
        editor.wait_saying(gc.MAZE_FILE + " *")

        # The right button picks the code under the pointer, which the left
        # one then paints.
        editor.click(*editor.tile_point(10, 5), button=3)
        editor.click(*editor.tile_point(1, 1))
        rows[1][1] = 15
        editor.wait_code(1, 1, 15)

        # F and a click fill the connected region of one code.
        editor.keys("2")
        editor.click(*editor.tile_point(10, 8), holding=("f",))
        rows = flood(rows, 10, 8, 2)
        editor.wait_code(10, 12, 2)
        self.assertEqual(editor.code_at(1, 1), 15, "the fill leaked across a wall")

        # Shift and a drag fill a rectangle, corners in either order.
        editor.keys("9")
        editor.drag([editor.tile_point(15, 10), editor.tile_point(13, 8)], holding=("shift",))
        for row in range(8, 11):
            for column in range(13, 16):
                rows[row][column] = 9
        editor.wait_code(14, 9, 9)

        # Undo takes back the whole rectangle, redo puts it back; both redo
        # keys work.
        editor.keys("ctrl+z")
        editor.wait_code(14, 9, gc.WALL_TILE)
        self.assertEqual(editor.code_at(13, 8), gc.WALL_TILE)
        editor.keys("ctrl+y")
        editor.wait_code(14, 9, 9)
        editor.keys("ctrl+z")
        editor.wait_code(15, 10, gc.WALL_TILE)
        editor.keys("ctrl+shift+z")
        editor.wait_code(15, 10, 9)

        editor.keys("ctrl+s")
        editor.wait_status("the save", lambda s: "saved " + gc.MAZE_FILE in s
                           and gc.MAZE_FILE + " *" not in s)
        self.assertEqual(self.read(), eh.layout(rows))
        self.assertFalse(os.path.exists(self.path("." + gc.MAZE_FILE + ".recover")))

        # Overlay off and the pointer off the map: the map's area is what the
        # level tool draws of the saved file, pixel for pixel.
        editor.keys("o")
        expected = self.render(gc.MAZE_FILE)
        editor.point_until(*eh.PANEL, "the map drawn as labirynt-maze render draws it",
                           lambda: editor.map_565() == expected)

        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)

    def test_a_missing_file_starts_from_the_built_in_room_and_is_created_on_save(self):
        os.remove(self.path(gc.MAZE_FILE))
        editor = self.open_editor(["new.txt"])
        self.assertEqual(editor.code_at(5, 5), harness.BUILT_IN_FLOOR)
        editor.keys("8")
        editor.click(*editor.tile_point(5, 5))
        editor.wait_code(5, 5, gc.WALL_TILE)
        editor.keys("ctrl+s")
        editor.wait_saying("saved new.txt")
        rows = harness.walled_room(harness.BUILT_IN_FLOOR)
        rows[5][5] = gc.WALL_TILE
        self.assertEqual(self.read("new.txt"), eh.layout(rows))
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)


class CommandLine(eh.EditorTestCase):

    def run_editor(self, *args):
        return subprocess.run([harness.Config.game, *args], cwd=self.workdir,
                              env=self.server.env, capture_output=True, timeout=30)

    def test_help_version_and_paths_it_cannot_edit(self):
        done = self.run_editor("--help")
        self.assertEqual(done.returncode, 0)
        self.assertIn(b"Usage: labirynt-edit [FILE]", done.stdout)
        # Every status it can end with, 1 (no window) included.
        self.assertRegex(done.stdout.decode(), r"(?s)Exit status: 0 .*, 1 when .*, 2 for .*128\+N")
        # The keys of the question a second editor on the file asks.
        self.assertRegex(done.stdout.decode(),
                         r"(?s)another editor has the file open.*R opens it\s+read-only, A anyway"
                         r".*Esc quits")
        done = self.run_editor("--version")
        self.assertEqual(done.returncode, 0)
        self.assertRegex(done.stdout.decode(), r"^labirynt-edit \S+\n$")
        done = self.run_editor("--bogus")
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"Try 'labirynt-edit --help'", done.stderr)

        os.mkdir(self.path("a directory"))
        os.mkfifo(self.path("a pipe"))
        unreadable = self.path("unreadable.txt")
        with open(unreadable, "w") as f:
            f.write("8\n")
        os.chmod(unreadable, 0)
        cases = [("a directory", "a directory"), ("a pipe", "named pipe"),
                 ("/dev/null", "device")]
        if os.geteuid() != 0:
            cases.append((unreadable, "Permission denied"))
        for path, words in cases:
            with self.subTest(path):
                done = self.run_editor(path)
                self.assertEqual(done.returncode, 2)
                self.assertIn(f"labirynt-edit: cannot read '{path}'", done.stderr.decode())
                self.assertIn(words, done.stderr.decode())


if __name__ == "__main__":
    eh.main()
