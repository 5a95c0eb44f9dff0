"""The README's first command, scripts/play.sh: it sets up, builds and plays.
The test command points it (LABIRYNT_BUILD_DIR) at its shared Release tree,
already built, so the script's build finds nothing to do and the source
tree's build/ is left alone."""

import os
import subprocess

import harness

CONTROLS = """labirynt controls:
  W / A / S / D   walk up / left / down / right
  L (hold)        reload the maze from data/liczby.txt
  Esc             quit
"""


class PlayScript(harness.GameTestCase):

    def test_play_script_prints_the_controls_before_the_window_opens(self):
        repo = os.path.dirname(harness.Config.data)
        game = harness.Game(self.server, self.workdir, "play-script")
        self.games.append(game)
        game.stdout = open(self.path("play.stdout"), "wb")
        game.stderr = open(self.path("play.stderr"), "wb")
        game.proc = harness.spawn([os.path.join(repo, "scripts", "play.sh")],
                                  env=self.server.env, stdin=subprocess.DEVNULL,
                                  stdout=game.stdout, stderr=game.stderr)
        game.wait_window(timeout=60)
        out, _ = game.output()
        self.assertTrue(out.endswith(CONTROLS), out[-500:])
        game.point_at(300, 300)
        self.assertEqual(game.quit(), 0)


if __name__ == "__main__":
    harness.main()
