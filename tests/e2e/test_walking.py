"""The hero walks from tile to tile while W, A, S or D is held, and stops on
the next tile when the key is let go, or at the wall."""

import time

import harness

START = (395, 115)

# (case, keys, how long they are held: seconds, or until the hero stands at
# this place by the wall; where the hero comes to rest, and its target then)
CASES = [
    ("short D press", ["d"], 0.1, (435, 115), (435, 120)),
    ("long D hold", ["d"], (715, 115), (715, 115), (715, 120)),
    ("long W hold", ["w"], (395, 35), (395, 35), (120, 35)),
    ("S and D held together", ["s", "d"], (715, 515), (715, 515), (715, 515)),
]

# The pointer stays below the hero, wherever it walks: the angle to it is of
# no concern here.
POINTER = (400, 590)

# Once at the wall, the keys stay held this much longer (50 logic steps):
# the hero must not go on into it.
PAST_THE_WALL = 0.5


class Walking(harness.GameTestCase):

    def test_walking(self):
        for case, keys, hold, rest, target in CASES:
            with self.subTest(case):
                self.fresh_workdir()
                game, readouts = self.start_ready_game()
                self.assertEqual(readouts.hero, START)
                game.point_at(*POINTER)
                if isinstance(hold, float):
                    game.hold(keys, hold)
                else:
                    game.key_down(*keys)
                    try:
                        game.wait_for(f"the hero at {hold}", lambda r: r.hero == hold,
                                      timeout=30)
                        time.sleep(PAST_THE_WALL)
                    finally:
                        game.key_up(*keys)
                readouts = game.settle()
                self.assertEqual((readouts.hero, readouts.target), (rest, target))
                self.assertEqual(game.quit(), 0)


if __name__ == "__main__":
    harness.main()
