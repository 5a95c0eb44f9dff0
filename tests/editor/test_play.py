"""Seeing and trying what the hero can do: the overlay follows every edit
(never shown stale as current), Alt spells the way to a tile, and P plays
the grid with the game's own world, the file untouched and the grid as it
was afterwards."""

import re

import editor_harness as eh
import game_constants as gc
import harness

UNREACHABLE = (255 >> 3, 40 >> 2, 40 >> 3)  # the overlay's hatches, as 16-bit colour
AFTER_WALKING = (170 >> 3, 90 >> 2, 255 >> 3)  # the dots of floor reached only after a walk
PICKED = (255 >> 3, 235 >> 2, 0 >> 3)  # the frame of the finding picked
START = (395, 115)  # where the game puts the hero


def warnings_in(status):
    match = re.search(r"(\d+) errors?, (\d+) warnings?", status)
    return int(match.group(2)) if match else None


class Overlay(eh.EditorTestCase):

    def tile_pixels(self, editor, column, row, colour):
        return editor.tile_pixels(column, row, colour)

    def test_the_overlay_and_the_way_follow_the_edits(self):
        self.write_maze(eh.corridors())
        editor = self.open_editor()
        before = warnings_in(editor.wait_status("the analysis", warnings_in))
        self.assertEqual(self.tile_pixels(editor, 1, 13, AFTER_WALKING), 0)

        # Floor in a corner of the walls: reached only by a player who walks
        # there in the built-in room before loading the maze, as soon as the
        # analysis of the new grid is in.
        editor.keys("bracketright")  # 9
        editor.keys("5")
        editor.click(*editor.tile_point(1, 13))
        editor.point_at(*eh.PANEL)
        editor.wait_status("the new analysis", lambda s: warnings_in(s) == before + 1)
        self.assertGreater(self.tile_pixels(editor, 1, 13, AFTER_WALKING), 50)
        self.assertEqual(self.tile_pixels(editor, 1, 13, UNREACHABLE), 0)

        editor.key_down("alt")
        try:
            editor.point_at(*editor.tile_point(12, 3))
            editor.wait_saying("tile 12 x 3: hold L before any other key")
            editor.point_at(*editor.tile_point(1, 13))
            editor.wait_saying("tile 1 x 13: not from the start; after a walk: in the built-in room")
        finally:
            editor.key_up("alt")

        # The first finding is the note about the whole maze (a walk before
        # the load); the second, a diamond picked up only after such a walk,
        # in tile 1 x 1. N steps to it and frames its tile; the list picks by
        # a click too.
        editor.keys("n")
        editor.keys("n")
        harness.wait_until("the finding's tile framed",
                           lambda: self.tile_pixels(editor, 1, 1, PICKED) > 100, 20)
        editor.keys("Escape")
        harness.wait_until("the frame gone",
                           lambda: self.tile_pixels(editor, 1, 1, PICKED) == 0, 20)
        editor.click(*eh.findings_row(1))
        harness.wait_until("the finding's tile framed again",
                           lambda: self.tile_pixels(editor, 1, 1, PICKED) > 100, 20)

        editor.keys("ctrl+z")
        editor.point_at(*eh.PANEL)
        editor.wait_status("the analysis after the undo", lambda s: warnings_in(s) == before)
        self.assertEqual(self.tile_pixels(editor, 1, 13, AFTER_WALKING), 0)
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)


class PlayTest(eh.EditorTestCase):

    def test_p_plays_the_grid_as_the_game_does_and_gives_it_back(self):
        original = self.read()
        editor = self.open_editor()
        editor.keys("o")  # the overlay off: the map shows the grid alone
        editor.point_at(*eh.PANEL)
        grid = self.render(gc.MAZE_FILE)
        harness.wait_until("the grid drawn", lambda: editor.map_565() == grid, 20)

        editor.keys("p")
        readouts = editor.wait_for("the game's readouts", lambda r: r.hero == START)
        self.assertEqual(readouts.target, (120, 120))  # the game's start values
        self.assertEqual(readouts.tile, ["kafel = 10 x 3", "kafel = 400 x 120", "kafel = 15"])
        editor.wait_saying("Play-testing")

        # D held walks the hero right, tile by tile, as in the game; let go,
        # it comes to rest on a tile's stop point.
        editor.hold_until(["d"], "the hero a tile further right",
                          lambda r: r.hero[0] is not None and r.hero[0] >= START[0] + 40)
        rest = editor.settle()
        self.assertEqual(rest.hero[1], START[1])
        self.assertIn(rest.hero[0], (START[0] + 40, START[0] + 80))

        editor.keys("Escape")
        editor.point_at(*eh.PANEL)
        editor.wait_status("editing again", lambda s: "Play-testing" not in s
                           and gc.MAZE_FILE in s)
        self.assertNotIn(gc.MAZE_FILE + " *", editor.status())
        harness.wait_until("the grid drawn as before the play",
                           lambda: editor.map_565() == grid, 20)
        self.assertEqual(self.read(), original)
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)


if __name__ == "__main__":
    eh.main()
