"""Nothing is lost whatever way the editor ends: a quit signal during the
start-up question about unsaved work, or during the quit question, keeps the
recovery file for the next start; a button released while a question is up
paints nothing afterwards; and a maker who never pauses, killed outright,
loses at most the last two seconds of clicks."""

import os
import signal
import time

import editor_harness as eh
import game_constants as gc
import harness

RECOVERY = "." + gc.MAZE_FILE + ".recover"
QUIT_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


def grid_of(text):
    # The grid's numbers come first; the lines after them say whose it is.
    numbers = [int(n) for n in text.split()[:gc.MAP_COLUMNS * gc.MAP_ROWS]]
    return [numbers[r * gc.MAP_COLUMNS:(r + 1) * gc.MAP_COLUMNS] for r in range(gc.MAP_ROWS)]


class Recovery(eh.CorridorsTestCase):

    def recovery(self):
        with open(self.path(RECOVERY), "rb") as f:
            return f.read()

    def test_quit_signals_during_the_restore_question_keep_it(self):
        left = [row[:] for row in self.rows]
        left[3][5] = gc.WALL_TILE
        with open(self.path(RECOVERY), "wb") as f:
            f.write(eh.layout(left))
        kept = self.recovery()
        for signum in QUIT_SIGNALS:
            with self.subTest(signal=signum.name):
                # Each start offers what the one before it left.
                editor = self.open_editor()
                editor.wait_saying("Unsaved work was found: R restore it, D discard it")
                os.kill(editor.proc.pid, signum)
                self.assertEqual(self.wait_exit(editor), 128 + signum)
                self.assertEqual(self.recovery(), kept)
                self.assertEqual(self.read(), self.original)
        editor = self.open_editor()
        editor.wait_saying("Unsaved work was found")
        editor.keys("r")
        editor.wait_code(5, 3, gc.WALL_TILE)
        editor.keys("ctrl+s")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)
        self.assertEqual(self.read(), eh.layout(left))
        self.assertFalse(os.path.exists(self.path(RECOVERY)))

    def test_quit_signals_during_the_quit_question_keep_the_work(self):
        for n, signum in enumerate(QUIT_SIGNALS):
            with self.subTest(signal=signum.name):
                editor = self.open_editor()
                if n > 0:  # what the last one left is offered, and taken
                    editor.wait_saying("Unsaved work was found")
                    editor.keys("r")
                    editor.wait_code(4 + n, 3, gc.WALL_TILE)
                editor.keys("8")
                editor.click(*editor.tile_point(5 + n, 3))
                editor.wait_code(5 + n, 3, gc.WALL_TILE)
                editor.keys("ctrl+q")
                editor.wait_saying("Unsaved changes: S save and quit")
                os.kill(editor.proc.pid, signum)
                self.assertEqual(self.wait_exit(editor), 128 + signum)
                self.assertEqual(self.read(), self.original)
                walls = [c for c in range(gc.MAP_COLUMNS)
                         if grid_of(self.recovery())[3][c] == gc.WALL_TILE
                         and self.rows[3][c] != gc.WALL_TILE]
                self.assertEqual(walls, list(range(5, 6 + n)))
        editor = self.open_editor()
        editor.wait_saying("Unsaved work was found")
        editor.keys("d")
        editor.wait_saying("discarded")
        self.assertFalse(os.path.exists(self.path(RECOVERY)))
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)

    def press_and_ask(self, editor, start, through, ask, holding=()):
        """The button down on `start`, moved to `through`, and a question
        asked while it is still down."""
        argv = ["xdotool"]
        if holding:
            argv += ["keydown", *holding]
        argv += ["mousemove", *self.at(editor, start), "mousedown", "1",
                 "mousemove", *self.at(editor, through)]
        if holding:
            argv += ["keyup", *holding]
        editor.server.x(*argv)
        editor.status_for_tile(through[0], through[1], f"tile {through[0]} x {through[1]}",
                               lambda s: f"tile {through[0]} x {through[1]} " in s)
        ask()
        editor.wait_saying("Unsaved changes: S save and quit")

    def release_and_wander(self, editor, off, on):
        """The button let go during the question, the pointer moved, the
        question dismissed, the pointer moved again."""
        editor.server.x("xdotool", "mouseup", "1", "mousemove", *self.at(editor, off))
        editor.keys("Escape")
        editor.wait_saying(gc.MAZE_FILE + " *")
        editor.status_for_tile(on[0], on[1], f"tile {on[0]} x {on[1]}",
                               lambda s: f"tile {on[0]} x {on[1]} " in s)

    def at(self, editor, tile):
        x, y = editor.tile_point(*tile)
        return str(editor.origin[0] + x), str(editor.origin[1] + y)

    def test_a_button_released_during_a_question_paints_nothing(self):
        editor = self.open_editor()
        editor.keys("2")
        expected = [row[:] for row in self.rows]

        # A stroke along the corridor; Ctrl+Q while the button is down.
        self.press_and_ask(editor, (2, 3), (6, 3), lambda: editor.keys("ctrl+q"))
        self.release_and_wander(editor, (6, 9), (14, 11))
        for column in range(2, 7):
            expected[3][column] = 2

        # A rectangle over walls and floor.
        self.press_and_ask(editor, (12, 5), (15, 7), lambda: editor.keys("ctrl+q"),
                           holding=("shift",))
        self.release_and_wander(editor, (3, 12), (17, 12))
        for row in range(5, 8):
            for column in range(12, 16):
                expected[row][column] = 2

        # A stroke down the column; the close button while the button is down.
        self.press_and_ask(editor, (10, 9), (10, 11), editor.close_button)
        self.release_and_wander(editor, (1, 13), (18, 1))
        for row in range(9, 12):
            expected[row][10] = 2

        editor.keys("ctrl+s")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        self.assertEqual(grid_of(self.read()), expected)
        # Each was one undo step.
        for _ in range(3):
            editor.keys("ctrl+z")
        editor.wait_code(10, 10, 15)
        editor.wait_code(13, 6, gc.WALL_TILE)
        editor.wait_code(4, 3, 15)
        editor.keys("ctrl+q")
        editor.wait_saying("Unsaved changes")
        editor.keys("d")
        self.assertEqual(self.wait_exit(editor), 0)

    def test_a_maker_who_never_pauses_loses_at_most_two_seconds(self):
        floor = [(c, 3) for c in range(1, gc.MAP_COLUMNS - 1) if c != 10]
        floor += [(10, r) for r in range(1, gc.MAP_ROWS - 1)]
        editor = self.open_editor()
        editor.keys("8")
        editor.wait_status("the wall chosen", lambda s: gc.MAZE_FILE in s)
        sent = []
        start = time.monotonic()
        for n in range(25):  # one every 0.4 s for 10 s
            pause = start + 0.4 * n - time.monotonic()
            if pause > 0:
                time.sleep(pause)  # the maker's pace, not a wait for the editor
            editor.click(*editor.tile_point(*floor[n]))
            sent.append(time.monotonic())
        os.kill(editor.proc.pid, signal.SIGKILL)
        killed = time.monotonic()
        editor.wait_exit(20)
        kept = grid_of(self.recovery())
        for n, when in enumerate(sent):
            column, row = floor[n]
            if when <= killed - 2.0:
                self.assertEqual(kept[row][column], gc.WALL_TILE,
                                 f"click {n} ({killed - when:.1f} s before the kill) is lost")
        self.assertEqual(self.read(), self.original)


if __name__ == "__main__":
    eh.main()
