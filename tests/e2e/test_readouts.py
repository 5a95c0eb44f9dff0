"""The debug readouts as a player sees them: the start screen, and the angle
to the pointer."""

import harness

START = (395, 115)


class Readouts(harness.GameTestCase):

    def test_start_screen(self):
        game, _ = self.start_ready_game()
        pointer = (600, 400)
        angle = harness.expected_direction(START, pointer)
        readouts = game.point_until(*pointer, "the angle to the pointer",
                                    lambda r: r.value("Direction") == angle)
        self.assertEqual(readouts.lines, [
            "hero x = 395",
            "hero y = 115",
            "Direction = " + angle,
            "Mouse dir = " + angle,
            "Speed = 2.000000",
            "doc pos x = 120",
            "doc pos y = 120",
            "",
            "monster number = 4 / 4",
            "diament number = 4 / 4",
            "kafel = 10 x 3",
            "kafel = 400 x 120",
            "kafel = 15",
        ])
        self.assertEqual(game.quit(), 0)

    def test_direction_follows_the_pointer(self):
        game, _ = self.start_ready_game()
        # The hero's middle is at (415, 135).
        for pointer, angle in [
            ((416, 137), "63.434948"),  # a float's digits: the double is 63.434949
            ((315, 135), "180.000000"),
            ((415, 35), "-90.000000"),
            ((700, 520), harness.expected_direction(START, (700, 520))),
        ]:
            with self.subTest(pointer=pointer):
                self.assertEqual(angle, harness.expected_direction(START, pointer))
                readouts = game.point_until(*pointer, f"Direction = {angle}",
                                            lambda r: r.value("Direction") == angle)
                self.assertEqual(readouts.value("Mouse dir"), angle)
                self.assertEqual(readouts.hero, START)
        self.assertEqual(game.quit(), 0)


if __name__ == "__main__":
    harness.main()
