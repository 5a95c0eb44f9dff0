"""The game's window, its normal end, and a start with no display at all."""

import os

import harness


class Window(harness.GameTestCase):

    def test_window_is_800_by_600_shows_the_game_and_ends_on_esc_with_0(self):
        game, readouts = self.start_ready_game()
        self.assertEqual(game.size(), harness.WINDOW_SIZE)
        self.assertEqual(readouts.value("Speed"), "2.000000", readouts)
        self.assertEqual(game.quit(), 0)


class NoDisplay(harness.GameTestCase):

    def test_without_a_display_it_says_so_on_the_terminal_and_ends_with_1(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        game = self.start_game(env=env)
        status = game.wait_exit()
        out, _ = game.output()
        game.check_no_sanitizer_report()
        # The library prints its message box text on the terminal, with the
        # Polish letters spelt without their marks.
        self.assertRegex(out, r"nie mog. uruchomi. biblioteki Allegro")
        self.assertEqual(status, 1)


if __name__ == "__main__":
    harness.main()
