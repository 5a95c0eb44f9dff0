"""Nothing is lost: quitting with and without unsaved changes, a quit signal
with unsaved changes and the restore at the next start, and another program
changing the file while the editor has it open."""

import os
import signal

import editor_harness as eh
import game_constants as gc
import harness

RECOVERY = "." + gc.MAZE_FILE + ".recover"


class Files(eh.CorridorsTestCase):

    def paint_wall_on_floor(self, editor, column=5, row=3):
        editor.keys("8")
        editor.click(*editor.tile_point(column, row))
        editor.wait_code(column, row, gc.WALL_TILE)
        editor.wait_saying(gc.MAZE_FILE + " *")

    def test_quitting(self):
        with self.subTest("no unsaved changes: Ctrl+Q quits at once"):
            editor = self.open_editor()
            editor.keys("ctrl+q")
            self.assertEqual(self.wait_exit(editor), 0)

        with self.subTest("Esc goes on editing, D discards and quits"):
            editor = self.open_editor()
            self.paint_wall_on_floor(editor)
            editor.keys("ctrl+q")
            editor.wait_saying("Unsaved changes: S save and quit, D discard and quit")
            editor.keys("Escape")
            editor.wait_saying(gc.MAZE_FILE + " *")
            editor.keys("ctrl+q")
            editor.wait_saying("Unsaved changes")
            editor.keys("d")
            self.assertEqual(self.wait_exit(editor), 0)
            self.assertEqual(self.read(), self.original)
            self.assertFalse(os.path.exists(self.path(RECOVERY)))

        with self.subTest("the close button asks too"):
            editor = self.open_editor()
            self.paint_wall_on_floor(editor)
            editor.close_button()
            editor.wait_saying("Unsaved changes: S save and quit")
            editor.keys("Escape")
            editor.wait_saying(gc.MAZE_FILE + " *")
            editor.close_button()
            editor.wait_saying("Unsaved changes")
            editor.keys("d")
            self.assertEqual(self.wait_exit(editor), 0)
            self.assertEqual(self.read(), self.original)

        with self.subTest("the close button quits an editor with nothing unsaved"):
            editor = self.open_editor()
            editor.close_button()
            self.assertEqual(self.wait_exit(editor), 0)

        with self.subTest("S saves and quits"):
            editor = self.open_editor()
            self.paint_wall_on_floor(editor)
            editor.keys("ctrl+q")
            editor.wait_saying("Unsaved changes")
            editor.keys("s")
            self.assertEqual(self.wait_exit(editor), 0)
            self.rows[3][5] = gc.WALL_TILE
            self.assertEqual(self.read(), eh.layout(self.rows))
            self.assertFalse(os.path.exists(self.path(RECOVERY)))

    def test_a_quit_signal_keeps_the_unsaved_work_for_the_next_start(self):
        editor = self.open_editor()
        self.paint_wall_on_floor(editor)
        os.kill(editor.proc.pid, signal.SIGTERM)
        self.assertEqual(self.wait_exit(editor), 128 + signal.SIGTERM)
        self.assertEqual(self.read(), self.original, "the signal must not save the file")
        self.assertTrue(os.path.exists(self.path(RECOVERY)))

        editor = self.open_editor()
        editor.wait_saying("Unsaved work was found: R restore it, D discard it")
        editor.keys("r")
        editor.wait_code(5, 3, gc.WALL_TILE)
        editor.wait_saying(gc.MAZE_FILE + " *")
        editor.keys("ctrl+s")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        self.rows[3][5] = gc.WALL_TILE
        self.assertEqual(self.read(), eh.layout(self.rows))
        self.assertFalse(os.path.exists(self.path(RECOVERY)))
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)

    def test_unsaved_work_outlives_a_crash(self):
        editor = self.open_editor()
        self.paint_wall_on_floor(editor)
        harness.wait_until("the recovery file",
                           lambda: os.path.exists(self.path(RECOVERY)), 20)
        os.kill(editor.proc.pid, signal.SIGKILL)
        editor.wait_exit(20)

        editor = self.open_editor()
        editor.wait_saying("Unsaved work was found")
        editor.keys("d")
        editor.wait_saying("discarded")
        self.assertFalse(os.path.exists(self.path(RECOVERY)))
        self.assertEqual(editor.code_at(5, 3), 15)
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)
        self.assertEqual(self.read(), self.original)

    def test_a_failed_save_says_why_and_keeps_every_edit(self):
        # The file's directory moves away while the editor has the file open:
        # there is nowhere to save it (root may write anywhere else).
        os.mkdir(self.path("level"))
        os.rename(self.path(gc.MAZE_FILE), self.path("level/" + gc.MAZE_FILE))
        editor = self.open_editor(["level/" + gc.MAZE_FILE])
        self.paint_wall_on_floor(editor)
        os.rename(self.path("level"), self.path("moved"))
        editor.wait_saying("Changed on disk, and unsaved changes here")
        editor.keys("k")
        editor.keys("ctrl+s")
        editor.wait_saying("Changed on disk since it was read: Y overwrite")
        editor.keys("y")
        editor.wait_saying("cannot save " + gc.MAZE_FILE)
        self.assertIn(gc.MAZE_FILE + " *", editor.status())
        self.assertEqual(editor.code_at(5, 3), gc.WALL_TILE)

        os.rename(self.path("moved"), self.path("level"))
        editor.keys("ctrl+s")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        self.rows[3][5] = gc.WALL_TILE
        self.assertEqual(self.read("level/" + gc.MAZE_FILE), eh.layout(self.rows))
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)

    def test_a_file_with_reading_errors_is_rewritten_whole_only_when_asked(self):
        # The game stops reading at the letter: the rest is its built-in room.
        text = eh.layout(self.rows).replace(b"15", b"x5", 1)
        with open(self.path(gc.MAZE_FILE), "wb") as f:
            f.write(text)
        editor = self.open_editor()
        self.assertEqual(editor.code_at(1, 5), harness.BUILT_IN_FLOOR)
        self.paint_wall_on_floor(editor, 5, 5)
        editor.keys("ctrl+s")
        editor.wait_saying("The file had reading errors: Y rewrite it whole, Esc do not save")
        editor.keys("Escape")
        editor.wait_saying("not saved")
        self.assertEqual(self.read(), text)
        editor.keys("ctrl+s")
        editor.wait_saying("The file had reading errors")
        editor.keys("y")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        saved = self.read()
        self.assertEqual(len(saved.splitlines()), gc.MAP_ROWS)
        self.assertIn(b" 8 ", saved.splitlines()[5][14:18])
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)

    def test_another_program_changes_the_file(self):
        editor = self.open_editor()
        self.assertEqual(editor.code_at(12, 3), 15)

        # Unmodified: reloaded, and the window says so.
        self.rows[3][12] = 2
        self.write_maze(self.rows)
        editor.wait_saying("was changed by another program and read again")
        editor.wait_code(12, 3, 2)

        # Modified: the editor asks; kept, the next save asks before it
        # overwrites the other program's change.
        self.paint_wall_on_floor(editor, 6, 3)
        theirs = [row[:] for row in self.rows]
        theirs[3][14] = 4
        self.write_maze(theirs)
        editor.wait_saying("Changed on disk, and unsaved changes here: R reload, K keep")
        editor.keys("k")
        editor.wait_saying(gc.MAZE_FILE + " *")
        editor.keys("ctrl+s")
        editor.wait_saying("Changed on disk since it was read: Y overwrite")
        editor.keys("Escape")
        editor.wait_saying(gc.MAZE_FILE + " *")
        self.assertEqual(self.read(), eh.layout(theirs))
        editor.keys("ctrl+s")
        editor.wait_saying("Changed on disk since it was read")
        editor.keys("y")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        self.rows[3][6] = gc.WALL_TILE
        self.assertEqual(self.read(), eh.layout(self.rows))
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)


if __name__ == "__main__":
    eh.main()
