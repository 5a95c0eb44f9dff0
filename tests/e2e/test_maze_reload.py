"""Holding L loads the maze from "liczby.txt" while the game runs; a file
that is not a maze, or no file at all, must not stop the game."""

import os

import game_constants as gc
import harness

START = (395, 115)
POINTER = (400, 590)  # below the hero: the angle to it is of no concern here
# For a press that changes no readout, the pointer moves here while the keys
# are held: the angle to it shows that a logic step has seen them.
POINTER_MOVED = (600, 590)
# Once a step has reloaded the bad file, L stays held this much longer (about
# 50 logic steps, each of which reads the file again).
HOLD_L_LONGER = 0.5


WALL = gc.WALL_TILE


# A long number the reader must not overflow on, then bytes that cannot
# begin a number: every read after the first fails.
GARBAGE = b"9" * 5000 + bytes(range(256)) * 4


class MazeReload(harness.GameTestCase):

    def start_here(self):
        game, readouts = self.start_ready_game()
        game.point_at(*POINTER)
        self.assertEqual(readouts.hero, START)
        return game

    def test_a_loaded_maze_changes_the_tile_and_what_the_hero_can_enter(self):
        rows = harness.walled_room(harness.BUILT_IN_FLOOR)
        rows[3][10] = 3  # the hero's own tile, as the tile readout shows it
        rows[3][11] = WALL  # right of the hero
        with open(self.path(gc.MAZE_FILE), "wb") as f:
            f.write(harness.maze_text(rows))
        game = self.start_here()
        self.assertEqual(game.readouts().tile, ["kafel = 10 x 3", "kafel = 400 x 120",
                                                "kafel = 15"])
        readouts = game.hold_until(["l"], "the loaded tile code",
                                   lambda r: r.tile[2] == "kafel = 3")
        self.assertEqual(readouts.tile[:2], ["kafel = 10 x 3", "kafel = 400 x 120"])

        game.hold_for_a_step(["d"], POINTER_MOVED)  # into the wall: nothing moves
        readouts = game.settle()
        self.assertEqual((readouts.hero, readouts.target), (START, (120, 120)))

        # The way down is still open.
        game.press(["s"], "doc pos y", "the target at y = 155", lambda r: r.target[1] == 155)
        readouts = game.settle()
        self.assertEqual((readouts.hero, readouts.target), ((395, 155), (120, 155)))
        self.assertEqual(readouts.tile, ["kafel = 10 x 4", "kafel = 400 x 160", "kafel = 15"])
        self.assertEqual(game.quit(), 0)

    def test_a_bad_or_missing_maze_file_leaves_the_game_running(self):
        for case, content in [("garbage", GARBAGE), ("no file", None)]:
            with self.subTest(case):
                self.fresh_workdir()
                os.remove(self.path(gc.MAZE_FILE))
                if content is not None:
                    with open(self.path(gc.MAZE_FILE), "wb") as f:
                        f.write(content)
                game = self.start_here()
                game.hold_for_a_step(["l"], POINTER_MOVED, then_hold=HOLD_L_LONGER)
                readouts = game.settle()
                self.assertEqual(readouts.hero, START)
                self.assertEqual(readouts.tile[2], "kafel = 15")
                # The game still answers keys.
                game.press(["d"], "doc pos x", "the target at x = 435",
                           lambda r: r.target[0] == 435)
                readouts = game.settle()
                self.assertEqual(readouts.hero, (435, 115))
                self.assertEqual(game.quit(), 0)


if __name__ == "__main__":
    harness.main()
