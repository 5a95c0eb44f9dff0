"""New, Open and Save As as a maker uses them: Ctrl+N starts an untitled
maze, Ctrl+Shift+S names it on the path line (the file checked byte for
byte), Ctrl+O goes back to the first file, and at every step the claim
(.NAME.lock) and the recovery (.NAME.recover) are where the document is;
saving as a file that is there asks first; a quit signal while the path line
is up keeps the unsaved work for the next start."""

import os
import signal

import editor_harness as eh
import game_constants as gc
import harness

LOCK = ".%s.lock"
RECOVER = ".%s.recover"


class NewOpenSave(eh.CorridorsTestCase):

    def there(self, name):
        return os.path.exists(self.path(name))

    def wait_files(self, what, present=(), absent=()):
        """Waits until every name in `present` is there and none in `absent`."""
        harness.wait_until(what, lambda: all(map(self.there, present))
                           and not any(map(self.there, absent)), 30, interval=0.05)

    def untitled_recovery(self):
        return os.path.join(self.state_home, "labirynt", "untitled.recover")

    def type_path(self, editor, path, prompt):
        editor.wait_saying(prompt + ": ")
        editor.keys("ctrl+u")
        editor.wait_saying(prompt + ": _")
        editor.server.x("xdotool", "type", "--delay", "30", path)
        editor.wait_saying(prompt + ": " + path + "_")

    def save_room_as(self, editor, name, column, row):
        """Names the untitled maze on the path line; the file holds the
        built-in room with a wall at (column, row), byte for byte."""
        self.type_path(editor, name, "Save as")
        editor.keys("Return")
        editor.wait_saying("saved " + name)
        room = harness.walled_room(harness.BUILT_IN_FLOOR)
        room[row][column] = gc.WALL_TILE
        self.assertEqual(self.read(name), eh.layout(room))
        return room

    def paint_wall(self, editor, column, row):
        editor.keys("8")
        editor.click(*editor.tile_point(column, row))
        editor.wait_code(column, row, gc.WALL_TILE)

    def window_named(self, name):
        harness.wait_until(f"the window's title naming {name}",
                           lambda: self.server.find_windows("--name", "^labirynt-edit: " + name + "$"),
                           30)

    def test_new_save_as_and_open_back(self):
        editor = self.open_editor()
        self.wait_files("the maze claimed", present=[LOCK % gc.MAZE_FILE])

        editor.keys("ctrl+n")
        editor.wait_saying("a new maze: the built-in room, untitled")
        self.window_named("untitled")
        self.wait_files("the first maze's claim let go", absent=[LOCK % gc.MAZE_FILE])
        self.paint_wall(editor, 5, 3)
        editor.wait_saying("untitled *")
        # Untitled, its work is kept in the player's own directory.
        harness.wait_until("the untitled maze's recovery",
                           lambda: os.path.exists(self.untitled_recovery()), 30)

        editor.keys("ctrl+shift+s")
        room = self.save_room_as(editor, "new.txt", 5, 3)
        self.window_named("new.txt")
        self.wait_files("the claim on the new name", present=[LOCK % "new.txt"])
        harness.wait_until("the untitled recovery gone",
                           lambda: not os.path.exists(self.untitled_recovery()), 30)

        # Unsaved work from here on is kept beside the new file.
        self.paint_wall(editor, 6, 3)
        self.wait_files("the recovery beside new.txt", present=[RECOVER % "new.txt"])

        editor.keys("ctrl+o")
        editor.wait_saying("Unsaved changes: S save first, D go on without them")
        editor.keys("d")
        editor.wait_saying("Open: _")
        editor.server.x("xdotool", "type", "--delay", "30", "licz")
        editor.keys("Tab")
        editor.wait_saying("Open: " + gc.MAZE_FILE + "_")
        editor.keys("Return")
        editor.wait_saying("opened " + gc.MAZE_FILE)
        self.window_named(gc.MAZE_FILE)
        self.wait_files("the claim and the recovery with the open file",
                        present=[LOCK % gc.MAZE_FILE],
                        absent=[LOCK % "new.txt", RECOVER % "new.txt"])
        self.assertEqual(editor.code_at(6, 3), self.rows[3][6])
        self.assertEqual(self.read("new.txt"), eh.layout(room))

        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)
        self.assertFalse(self.there(LOCK % gc.MAZE_FILE))
        self.assertEqual(self.read(), self.original)

    def test_saving_as_a_file_that_is_there_asks(self):
        other = [row[:] for row in self.rows]
        other[3][12] = gc.WALL_TILE
        self.write_maze(other, "other.txt")
        editor = self.open_editor()
        self.paint_wall(editor, 5, 3)
        self.wait_files("the recovery", present=[RECOVER % gc.MAZE_FILE])

        editor.keys("ctrl+shift+s")
        editor.wait_saying("Save as: " + gc.MAZE_FILE + "_")
        self.type_path(editor, "other.txt", "Save as")
        editor.keys("Return")
        editor.wait_saying("other.txt exists: Y replace it, Esc choose another name")
        editor.keys("Escape")
        editor.wait_saying("Save as: other.txt_")
        self.assertEqual(self.read("other.txt"), eh.layout(other))
        editor.keys("Return")
        editor.wait_saying("other.txt exists")
        editor.keys("y")
        editor.wait_saying("saved other.txt")
        painted = [row[:] for row in self.rows]
        painted[3][5] = gc.WALL_TILE
        self.assertEqual(self.read("other.txt"), eh.layout(painted))
        self.assertEqual(self.read(), self.original)
        self.wait_files("the work gone with the document",
                        present=[LOCK % "other.txt"],
                        absent=[RECOVER % gc.MAZE_FILE, LOCK % gc.MAZE_FILE])
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)

    def test_a_quit_signal_in_the_path_line_keeps_the_work(self):
        with self.subTest("a named maze: beside it"):
            editor = self.open_editor()
            self.paint_wall(editor, 5, 3)
            editor.keys("ctrl+o")
            editor.wait_saying("Unsaved changes")
            editor.keys("d")
            self.type_path(editor, "elsewhere", "Open")
            os.kill(editor.proc.pid, signal.SIGTERM)
            self.assertEqual(self.wait_exit(editor), 128 + signal.SIGTERM)
            self.assertTrue(self.there(RECOVER % gc.MAZE_FILE))
            self.assertEqual(self.read(), self.original)

            editor = self.open_editor()
            editor.wait_saying("Unsaved work was found: R restore it")
            editor.keys("r")
            editor.wait_code(5, 3, gc.WALL_TILE)
            editor.keys("ctrl+q")
            editor.wait_saying("Unsaved changes")
            editor.keys("d")
            self.assertEqual(self.wait_exit(editor), 0)
            self.assertFalse(self.there(RECOVER % gc.MAZE_FILE))

        with self.subTest("an untitled maze: in the player's directory"):
            editor = self.open_editor()
            editor.keys("ctrl+n")
            editor.wait_saying("untitled")
            self.paint_wall(editor, 7, 5)
            editor.keys("ctrl+s")
            editor.wait_saying("Save as: _")
            os.kill(editor.proc.pid, signal.SIGHUP)
            self.assertEqual(self.wait_exit(editor), 128 + signal.SIGHUP)
            self.assertTrue(os.path.exists(self.untitled_recovery()))

            editor = self.open_editor()
            editor.wait_saying("Unsaved work on an untitled maze was found")
            editor.keys("r")
            editor.wait_saying("untitled *")
            editor.wait_code(7, 5, gc.WALL_TILE)
            self.assertFalse(self.there(LOCK % gc.MAZE_FILE))
            editor.keys("ctrl+s")
            self.save_room_as(editor, "kept.txt", 7, 5)
            harness.wait_until("the untitled recovery answered for",
                               lambda: not os.path.exists(self.untitled_recovery()), 30)
            editor.keys("ctrl+q")
            self.assertEqual(self.wait_exit(editor), 0)


if __name__ == "__main__":
    eh.main()
