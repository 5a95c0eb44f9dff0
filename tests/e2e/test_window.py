"""The game's window, its normal end, the same picture from images in the
forms today's tools write, and a start with no display at all."""

import os
import struct
import subprocess

import harness

CONTROLS = """labirynt controls:
  W / A / S / D   walk up / left / down / right
  L (hold)        reload the maze from data/liczby.txt
  Esc             quit
"""


def flip_to_top_down(path):
    """Rewrites an uncompressed classic BMP with its rows stored top-down."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    stride = (width * bits + 31) // 32 * 4
    rows = [data[offset + y * stride:offset + (y + 1) * stride] for y in range(height)]
    head = bytearray(data[:offset])
    struct.pack_into("<i", head, 22, -height)
    with open(path, "wb") as f:
        f.write(bytes(head) + b"".join(reversed(rows)))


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
        game.point_at(*pointer)
        game.wait_for("the hero to turn toward the pointer", lambda r: r.value("Direction") ==
                      harness.expected_direction(r.hero, pointer))
        picture = self.below_the_corridor(game)
        self.assertEqual(game.quit(), 0)
        return picture

    def test_images_in_v5_and_top_down_form_show_the_same_picture(self):
        expected = self.picture_of_a_game()

        self.fresh_workdir()
        # ImageMagick writes V5 headers: 24 bits, and 32 with an alpha mask.
        harness.run(["convert", self.path("ludek.bmp"), "bmp:" + self.path("ludek.bmp")])
        harness.run(["convert", self.path("diament.bmp"), "-alpha", "set",
                     "bmp:" + self.path("diament.bmp")])
        flip_to_top_down(self.path("mapa.bmp"))
        self.assertTrue(self.picture_of_a_game() == expected,
                        "the picture differs from the one the original images give")


class PlayScript(harness.GameTestCase):

    def test_play_script_prints_the_controls_before_the_window_opens(self):
        """The README's first command: sets up, builds (build/, Release) and
        plays. A build from nothing takes under a minute here."""
        repo = os.path.dirname(harness.Config.data)
        game = harness.Game(self.server, self.workdir, "play-script")
        self.games.append(game)
        game.stdout = open(self.path("play.stdout"), "wb")
        game.stderr = open(self.path("play.stderr"), "wb")
        game.proc = harness.spawn([os.path.join(repo, "scripts", "play.sh")],
                                  env=self.server.env, stdin=subprocess.DEVNULL,
                                  stdout=game.stdout, stderr=game.stderr)
        game.wait_window(timeout=200)
        out, _ = game.output()
        self.assertTrue(out.endswith(CONTROLS), out[-500:])
        game.point_at(300, 300)
        self.assertEqual(game.quit(), 0)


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
