"""Whatever lies at "liczby.txt" (a named pipe nobody writes to, a link to
one or to standard input, a file far too large), holding L must never stop
the game: steps and frames go on, the hero still walks, and Esc still ends
it at once. Only a regular file of at most MAZE_FILE_LIMIT bytes is read."""

import os
import subprocess
import time

import game_constants as gc
import harness

POINTER = (400, 590)  # below the hero: the angle to it is of no concern here
FLOOR_LOADED = 3  # the floor of the maze written here
# From Esc to the end of the process: the shutdown, and the leak check of a
# sanitized build, on a loaded machine (about 0.2 s on a busy 2-core one). A
# game that blocks or falls behind while L is held does not end until L is
# let go, if at all.
ESC_ANSWERED_WITHIN = 2.0
HUGE_FILE = 200 * 1024 * 1024


LIMIT = gc.MAZE_FILE_LIMIT
MAZE = harness.maze_text(harness.walled_room(FLOOR_LOADED))


def write_padded(path, head, size):
    """`head`, then spaces up to `size` bytes."""
    with open(path, "wb") as f:
        f.write(head)
        block = b" " * (1024 * 1024)
        left = size - len(head)
        while left > 0:
            f.write(block[:min(left, len(block))])
            left -= len(block)


class StrangeMazeFiles(harness.GameTestCase):

    def make_maze_file(self, kind):
        """Puts a `kind` of thing at liczby.txt; returns the game's stdin."""
        path = self.path(gc.MAZE_FILE)
        os.remove(path)
        if kind == "named pipe":
            os.mkfifo(path)
        elif kind == "link to a named pipe":
            os.mkfifo(self.path("pipe"))
            os.symlink("pipe", path)
        elif kind == "link to standard input":
            # A pipe the test holds open and never writes to: a read waits.
            read_end, write_end = os.pipe()
            self.addCleanup(os.close, write_end)
            self.addCleanup(os.close, read_end)
            os.symlink("/dev/stdin", path)
            return read_end
        elif kind == "200 MB of white space":
            write_padded(path, b"", HUGE_FILE)
        elif kind == "a maze in exactly the limit":
            write_padded(path, MAZE, LIMIT)
        elif kind == "a maze in one byte over the limit":
            write_padded(path, MAZE, LIMIT + 1)
        return subprocess.DEVNULL

    def test_holding_l_keeps_the_game_running_and_esc_answered(self):
        # (what lies at liczby.txt, whether the game loads the maze from it)
        for kind, loaded in [("named pipe", False),
                             ("link to a named pipe", False),
                             ("link to standard input", False),
                             ("200 MB of white space", False),
                             ("a maze in exactly the limit", True),
                             ("a maze in one byte over the limit", False)]:
            with self.subTest(kind):
                self.fresh_workdir()
                stdin = self.make_maze_file(kind)
                game = self.start_game(stdin=stdin)
                start = game.wait_ready().hero
                game.point_at(*POINTER)
                game.key_down("l", "d")  # L first: every step of the walk reads the file
                try:
                    # A whole tile walked with L held: 40 steps run, their
                    # frames drawn, while each step looked at the file.
                    readouts = game.wait_for(
                        "the hero to walk a tile with L held",
                        lambda r: r.hero[0] is not None and r.hero[0] >= start[0] + gc.TILE_SIZE)
                    floor = FLOOR_LOADED if loaded else harness.BUILT_IN_FLOOR
                    self.assertEqual(readouts.tile[2], f"kafel = {floor}")
                    pressed = time.monotonic()
                    status = game.hold_until_exit(["Escape"])
                    answered_in = time.monotonic() - pressed
                finally:
                    game.key_up("d", "l")
                game.check_no_sanitizer_report()
                self.assertEqual(status, 0)
                self.assertLess(answered_in, ESC_ANSWERED_WITHIN)


if __name__ == "__main__":
    harness.main()
