"""The game's window, its normal end, the same picture from images in the
forms today's tools write, and a start with no display at all."""

import os

import harness


class Window(harness.GameTestCase):

    def test_window_is_800_by_600_shows_the_game_and_ends_on_esc_with_0(self):
        game, readouts = self.start_ready_game()
        self.assertEqual(game.size(), harness.WINDOW_SIZE)
        self.assertEqual(readouts.value("Speed"), "2.000000", readouts)
        self.assertEqual(game.quit(), 0)


class TodaysImages(harness.GameTestCase):

    def below_the_corridor(self, game):
        """The window below the top corridor, where the monsters walk, as raw
        RGB bytes: the tiles, the hero and the readouts, none of which moves
        by itself."""
        x, y = game.origin
        w, h = harness.WINDOW_SIZE
        top = 100
        return harness.run(["convert", game.screenshot(), "-crop",
                            f"{w}x{h - top}+{x}+{y + top}", "rgb:-"], timeout=30)

    def picture_of_a_game(self):
        """Starts a game, turns the hero toward a fixed point and takes the
        picture below the corridor; ends the game with Esc."""
        game, _ = self.start_ready_game()
        pointer = (200, 400)
        game.point_until(*pointer, "the hero to turn toward the pointer",
                         lambda r: r.value("Direction") ==
                         harness.expected_direction(r.hero, pointer))
        picture = self.below_the_corridor(game)
        self.assertEqual(game.quit(), 0)
        return picture

    def test_images_in_v5_and_top_down_form_show_the_same_picture(self):
        expected = self.picture_of_a_game()

        self.fresh_workdir()
        harness.rewrite_images_as_todays_tools(self.workdir)
        self.assertTrue(self.picture_of_a_game() == expected,
                        "the picture differs from the one the original images give")


class NoDisplay(harness.GameTestCase):

    def test_without_a_display_it_says_so_on_standard_error_and_ends_with_1(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        game = self.start_game(env=env)
        status = game.wait_exit()
        out, err = game.output()
        game.check_no_sanitizer_report()
        # The message whole, with its Polish letters, then why, each on a
        # line; nothing on standard output, where the library would have
        # printed the message stripped of its letters' marks.
        self.assertEqual(err, "labirynt: nie mogę uruchomić biblioteki Allegro\n"
                              "labirynt: cannot start the Allegro library: "
                              "no display (DISPLAY is not set)\n")
        self.assertEqual(out, "")
        self.assertEqual(status, 1)


if __name__ == "__main__":
    harness.main()
