"""The hero walks from tile to tile while W, A, S or D is held, and stops on
the next tile when the key is let go, or at the wall."""

import harness

START = (395, 115)

# (case, keys, how long they are held: a "press" lets go as soon as the
# game has taken the next tile as its target, a hold "to the wall" lasts
# until the hero stands where it comes to rest by the wall, and
# PAST_THE_WALL longer; where the hero comes to rest, and its target then)
CASES = [
    ("short D press", ["d"], "press", (435, 115), (435, 120)),
    ("long D hold", ["d"], "to the wall", (715, 115), (715, 120)),
    ("long W hold", ["w"], "to the wall", (395, 35), (120, 35)),
    ("S and D held together", ["s", "d"], "to the wall", (715, 515), (715, 515)),
]

# The pointer stays below the hero, wherever it walks: the angle to it is of
# no concern here.
POINTER = (400, 590)

# Once at the wall, the keys stay held this much longer (50 logic steps):
# the hero must not go on into it.
PAST_THE_WALL = 0.5


class Walking(harness.GameTestCase):

    def test_walking(self):
        for case, keys, held, rest, target in CASES:
            with self.subTest(case):
                self.fresh_workdir()
                game, readouts = self.start_ready_game()
                self.assertEqual(readouts.hero, START)
                game.point_at(*POINTER)
                if held == "press":
                    game.press(keys, "doc pos x", f"the target at {target}",
                               lambda r: r.target == target)
                else:
                    game.hold_until(keys, f"the hero at {rest}", lambda r: r.hero == rest,
                                    timeout=30, then_hold=PAST_THE_WALL)
                readouts = game.settle()
                self.assertEqual((readouts.hero, readouts.target), (rest, target))
                self.assertEqual(game.quit(), 0)


if __name__ == "__main__":
    harness.main()
