"""A proven fix from the findings list: the picked finding's fix outlined
on the map, applied with one key, the overlay and the list showing the
maze mended, and one undo giving the grid back as it was."""

import re

import editor_harness as eh
import game_constants as gc
import harness

AFTER_WALKING = (170 >> 3, 90 >> 2, 255 >> 3)  # the dots of floor reached only after a walk
FIX = (160 >> 3, 255 >> 2, 0 >> 3)  # the outline of the picked finding's fix
WARNING = (255 >> 3, 200 >> 2, 60 >> 3)  # a warning's row in the findings list
FINDINGS_TOP = gc.SCREEN_HEIGHT + 6 + eh.FINDINGS_LINE  # the list's first row (layout.h)
FINDINGS_BOTTOM = eh.EDITOR_HEIGHT - 12 - 16  # above the status line


def counts(status):
    match = re.search(r"(\d+) errors?, (\d+) warnings?", status)
    return (int(match.group(1)), int(match.group(2))) if match else None


def walled_corner():
    """The top left corner walled off from the room the hero starts in,
    three diamonds in it: picked up only by a player who walks in the
    built-in room before loading the maze."""
    picture = ["####################",
               "#..#.......#########",
               "#..#.......#########",
               "####.......#########"]
    rows = [[gc.WALL_TILE] * gc.MAP_COLUMNS for _ in range(gc.MAP_ROWS)]
    for row, line in enumerate(picture):
        for column, c in enumerate(line):
            rows[row][column] = gc.WALL_TILE if c == "#" else 15
    return rows


class Fixes(eh.EditorTestCase):

    def tile_pixels(self, editor, column, row, colour):
        pixels = editor.map_565()
        return sum(1 for y in range(row * eh.TILE, (row + 1) * eh.TILE)
                   for x in range(column * eh.TILE, (column + 1) * eh.TILE)
                   if pixels[y * gc.SCREEN_WIDTH + x] == colour)

    def list_pixels(self, editor, colour):
        """How many pixels of the findings list are in `colour`."""
        height = FINDINGS_BOTTOM - FINDINGS_TOP
        raw = self.server.direct().pixels(editor.origin[0], editor.origin[1] + FINDINGS_TOP,
                                          gc.SCREEN_WIDTH, height)
        return sum(1 for p in eh.to_565(raw, 4, "bgr") if p == colour)

    def test_the_key_applies_the_picked_fix_and_one_undo_takes_it_back(self):
        rows = walled_corner()
        self.write_maze(rows)
        original = self.read()
        editor = self.open_editor()
        editor.point_at(*eh.PANEL)
        # The floor of the corner and each of its diamonds: four warnings.
        self.assertEqual(counts(editor.wait_status("the analysis", counts)), (0, 4))
        self.assertGreater(self.tile_pixels(editor, 1, 1, AFTER_WALKING), 50)
        self.assertGreater(self.list_pixels(editor, WARNING), 0)

        # The list: the note on walks before the load, the corner's floor,
        # then diamond 1. Its fix, once found, is outlined: the wall between
        # the corner and the room opened.
        editor.click(*eh.findings_row(2))
        editor.point_at(*eh.PANEL)
        harness.wait_until("the fix outlined",
                           lambda: self.tile_pixels(editor, 3, 1, FIX) > 50, 120)

        editor.keys("x")
        editor.wait_saying("fixed: set tile 3 x 1 to 15 (Ctrl+Z takes it back)")
        self.assertEqual(counts(editor.wait_status("the analysis of the mended grid",
                                                   lambda s: counts(s) == (0, 0), 120)), (0, 0))
        self.assertEqual(self.tile_pixels(editor, 1, 1, AFTER_WALKING), 0)
        self.assertEqual(self.list_pixels(editor, WARNING), 0)
        self.assertEqual(editor.code_at(3, 1), 15)
        editor.point_at(*eh.PANEL)

        editor.keys("ctrl+s")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        mended = [row[:] for row in rows]
        mended[1][3] = 15
        self.assertEqual(self.read(), eh.layout(mended))

        editor.keys("ctrl+z")
        editor.wait_saying(gc.MAZE_FILE + " *")
        editor.keys("ctrl+s")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        self.assertEqual(self.read(), original)
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)


if __name__ == "__main__":
    eh.main()
