"""Alt over a tile draws the hero's way there as the hero walks it: over the
map only in the tiles the hero passes once the maze is loaded, never across
a wall it does not enter, and the walk before L, which happens in the
built-in room, on its own beside the map in a small drawing of that room."""

import re

import editor_harness as eh
import game_constants as gc
import harness

PANEL_X, PALETTE_TOP = gc.SCREEN_WIDTH + 8, 18  # src/editor/layout.h
ROOM_W, ROOM_H = 200, 162  # src/level_draw/way_drawing.h
LINE = (255 >> 3, 255 >> 2, 255 >> 3)  # the way's line, as 16-bit colour


def closed_room():
    """The hero's room around its start, and a two-tile room (tiles 5 x 5
    and 6 x 5) walled off from it: reached only by loading the maze after a
    walk in the built-in room."""
    rows = [[gc.WALL_TILE] * gc.MAP_COLUMNS for _ in range(gc.MAP_ROWS)]
    for row in range(1, 4):
        for column in range(1, 11):
            rows[row][column] = 15
    rows[5][5] = rows[5][6] = 15
    return rows


def window_565(editor, x, y, width, height):
    raw = editor.server.direct().pixels(editor.origin[0] + x, editor.origin[1] + y, width, height)
    return eh.to_565(raw, 4, "bgr")


class AltWay(eh.EditorTestCase):

    def test_the_walk_before_l_is_drawn_apart_and_the_path_tile_by_tile(self):
        self.write_maze(closed_room())
        editor = self.open_editor()
        editor.wait_status("the analysis", lambda s: re.search(r"\d+ errors?, \d+ warnings?", s))
        editor.point_at(*editor.tile_point(5, 5))
        editor.wait_code(5, 5, 15)
        plain_map = editor.map_565()
        plain_panel = window_565(editor, PANEL_X, PALETTE_TOP, ROOM_W, ROOM_H)

        editor.key_down("alt")
        try:
            editor.wait_saying("tile 5 x 5: not from the start; after a walk: in the built-in room",
                               timeout=120)
            harness.wait_until("the way drawn",
                               lambda: LINE in editor.map_565()[5 * eh.TILE * gc.SCREEN_WIDTH:],
                               30)
            way_map = editor.map_565()
            way_panel = window_565(editor, PANEL_X, PALETTE_TOP, ROOM_W, ROOM_H)
        finally:
            editor.key_up("alt")

        # Over the map: the way in row 5 only, between the tile the maze
        # loads in (a wall the hero stands in, 7 x 5) and the tile asked
        # for; every other tile, the hero's room among them, as it was.
        changed = {(x // eh.TILE, y // eh.TILE)
                   for y in range(gc.SCREEN_HEIGHT) for x in range(gc.SCREEN_WIDTH)
                   if way_map[y * gc.SCREEN_WIDTH + x] != plain_map[y * gc.SCREEN_WIDTH + x]}
        self.assertTrue(changed)
        self.assertLessEqual(changed, {(5, 5), (6, 5), (7, 5)}, sorted(changed))
        # The walk in the built-in room: its drawing over the palette, with
        # the line in it.
        self.assertGreater(sum(1 for a, b in zip(way_panel, plain_panel) if a != b), 1000)
        self.assertGreater(way_panel.count(LINE), 10)
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)


if __name__ == "__main__":
    eh.main()
