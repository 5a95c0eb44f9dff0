"""What keeps a maker's work whatever else happens: a second editor on the
same file says so and leaves the first one's recovery alone, even when a
quit signal ends it during its question; a hostile file
of a million digits leaves the window answering keys; a save that would make
the file too large for the game is refused; and a maze whose directory was
removed keeps its work in the player's state directory, found at the next
open."""

import os
import shutil
import signal
import time

import editor_harness as eh
import game_constants as gc
import harness

RECOVERY = "." + gc.MAZE_FILE + ".recover"
LOCK = "." + gc.MAZE_FILE + ".lock"
MAZE_FILE_LIMIT = 1048576  # src/world/game_constants.h


class Keeping(eh.CorridorsTestCase):

    def wait_file(self, path, timeout=30):
        return harness.wait_until(path, lambda: os.path.exists(path) or None, timeout,
                                  interval=0.05)

    def open_with_work(self):
        """An editor with a wall painted, its recovery written."""
        editor = self.open_editor()
        editor.keys("8")
        editor.click(*editor.tile_point(5, 3))
        editor.wait_code(5, 3, gc.WALL_TILE)
        self.wait_file(self.path(RECOVERY))
        return editor

    def test_a_second_editor_leaves_the_first_ones_work(self):
        first = self.open_with_work()
        with open(self.path(RECOVERY), "rb") as f:
            kept = f.read()

        # Read-only: nothing painted, nothing saved.
        second = self.start_editor()
        second.wait_window()
        second.wait_saying("Another editor has it open: R read-only, A open anyway, Esc quit")
        second.keys("r")
        second.wait_saying(gc.MAZE_FILE + " (read-only)")
        second.click(*second.tile_point(7, 3))
        second.keys("ctrl+s")
        second.wait_saying("is open read-only")
        self.assertEqual(second.code_at(7, 3), 15)
        second.keys("ctrl+q")
        self.assertEqual(self.wait_exit(second), 0)

        # Anyway: its save, and then a discard, leave the first one's work.
        second = self.start_editor()
        second.wait_window()
        second.wait_saying("Another editor has it open")
        second.keys("a")
        second.keys("8")
        second.click(*second.tile_point(7, 3))
        second.wait_code(7, 3, gc.WALL_TILE)
        second.keys("ctrl+s")
        second.wait_saying("saved " + gc.MAZE_FILE)
        second.click(*second.tile_point(9, 3))
        second.wait_code(9, 3, gc.WALL_TILE)
        second.keys("ctrl+q")
        second.wait_saying("Unsaved changes: S save and quit")
        second.keys("d")
        self.assertEqual(self.wait_exit(second), 0)
        with open(self.path(RECOVERY), "rb") as f:
            self.assertEqual(f.read(), kept)

        # The first one crashes: the next start offers its work.
        first.proc.kill()
        first.wait_exit()
        third = self.open_editor()
        third.wait_saying("Unsaved work was found")

    def test_a_signal_during_the_second_editors_question_leaves_the_first_ones_work(self):
        first = self.open_with_work()

        def kept():
            """The first one's recovery and lock, each as its bytes and the
            file that holds them."""
            out = []
            for name in (RECOVERY, LOCK):
                with open(self.path(name), "rb") as f:
                    out.append((f.read(), os.stat(self.path(name)).st_ino))
            return out
        before = kept()
        for ending in ("SIGTERM", "SIGINT", "SIGHUP"):
            with self.subTest(ending):
                second = self.start_editor()
                second.wait_window()
                second.wait_saying("Another editor has it open: R read-only")
                signum = getattr(signal, ending)
                os.kill(second.proc.pid, signum)
                self.assertEqual(self.wait_exit(second), 128 + signum)
                self.assertEqual(kept(), before)
                self.assertEqual(sorted(n for n in os.listdir(self.workdir)
                                        if n.endswith(".recover")), [RECOVERY])
                self.assertIsNone(first.proc.poll(), "the first editor ended")
        first.keys("ctrl+q")
        first.wait_saying("Unsaved changes")
        first.keys("d")
        self.assertEqual(self.wait_exit(first), 0)
        self.assertFalse(os.path.exists(self.path(RECOVERY)))

    def test_a_million_digits_leave_the_window_answering(self):
        with open(self.path(gc.MAZE_FILE), "wb") as f:
            f.write(b"7" * 1000000 + b"\n")
        editor = self.open_editor()
        editor.wait_status("the analysis done", lambda s: "checking" not in s and "error" in s)
        x, y = editor.origin
        direct = editor.server.direct()

        def screen():
            return direct.pixels(x, y, eh.EDITOR_WIDTH, eh.EDITOR_HEIGHT)
        before = screen()
        pressed = time.monotonic()
        editor.keys("n")  # the first finding picked: the one quoting the number
        harness.wait_until("the window to answer N", lambda: screen() != before or None, 60,
                           interval=0.02)
        answered = time.monotonic() - pressed
        self.assertLess(answered, 1.0, f"N answered after {answered:.2f} s")
        editor.wait_saying("error")
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)

    def test_a_save_past_the_games_limit_is_refused(self):
        compact = " ".join(str(code) for row in self.rows for code in row).encode() + b"\n"
        text = compact + b" " * (MAZE_FILE_LIMIT - len(compact))
        with open(self.path(gc.MAZE_FILE), "wb") as f:
            f.write(text)
        editor = self.open_editor()
        editor.keys("8")
        editor.click(*editor.tile_point(5, 3))
        editor.wait_code(5, 3, gc.WALL_TILE)
        editor.keys("ctrl+s")
        editor.wait_saying("cannot save " + gc.MAZE_FILE)
        self.assertEqual(self.read(), text)
        editor.keys("ctrl+q")
        editor.wait_saying("Unsaved changes")
        editor.keys("d")
        self.assertEqual(self.wait_exit(editor), 0)

    # Tests run as root, whom a read-only directory does not stop: the
    # maze's directory is removed instead.
    def test_a_removed_directory_keeps_the_work_in_the_players_directory(self):
        os.mkdir(self.path("level"))
        maze = os.path.join("level", gc.MAZE_FILE)
        shutil.move(self.path(gc.MAZE_FILE), self.path(maze))
        editor = self.open_editor([maze])
        shutil.rmtree(self.path("level"))
        editor.wait_saying("was removed by another program")
        editor.keys("8")
        editor.click(*editor.tile_point(5, 3))
        editor.wait_saying("the unsaved work is kept in '" + self.state_home)
        os.kill(editor.proc.pid, signal.SIGTERM)
        self.assertEqual(self.wait_exit(editor), 128 + signal.SIGTERM)
        kept = [name for name in os.listdir(os.path.join(self.state_home, "labirynt"))
                if name.endswith(".recover")]
        self.assertEqual(len(kept), 1, kept)

        os.mkdir(self.path("level"))
        with open(self.path(maze), "wb") as f:
            f.write(eh.layout(self.rows))
        editor = self.open_editor([maze])
        editor.wait_saying("Unsaved work was found")
        editor.keys("r")
        editor.wait_code(5, 3, gc.WALL_TILE)


if __name__ == "__main__":
    eh.main()
