"""The README's first command, scripts/play.sh: it sets up, builds (build/ of
the source tree, Release) and plays. Its build from nothing takes one to two
minutes on the 2-core machine, several when other work shares the cores; the
module's budget (tests/e2e/CMakeLists.txt) leaves room for that."""

import os
import subprocess

import harness

CONTROLS = """labirynt controls:
  W / A / S / D   walk up / left / down / right
  L (hold)        reload the maze from data/liczby.txt
  Esc             quit
"""
# Of the module's budget, what the game's start and end may take once the
# window shows (and the X server before the script starts); the build may
# take the rest.
AFTER_THE_BUILD = 60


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
        game.wait_window(timeout=harness.Config.budget - AFTER_THE_BUILD)
        out, _ = game.output()
        self.assertTrue(out.endswith(CONTROLS), out[-500:])
        game.point_at(300, 300)
        self.assertEqual(game.quit(), 0)


if __name__ == "__main__":
    harness.main()
