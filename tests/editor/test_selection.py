"""The selection tool and its stamps as a maker uses them: M and a drag
select a rectangle, Ctrl+C copies it, Ctrl+V lifts the block, which follows
the pointer until a click places it; undo and redo; Ctrl+X and Delete fill
with the current code; Shift+click draws a line from the last painted tile;
G lays a grid over the tiles. Every grid is checked by saving it and
reading the file."""

import copy

import editor_harness as eh
import game_constants as gc
import harness


def rgb565(r, g, b):
    return (r >> 3, g >> 2, b >> 3)


SELECTION = rgb565(0, 255, 255)  # src/editor/selection_draw.cpp
GRID = rgb565(180, 180, 200)
WHITE = rgb565(255, 255, 255)
TILE = gc.TILE_SIZE


def grid_line_pixels(pixels):
    """The map's pixels on the lines between tiles, but for the crossings."""
    points = []
    for column in range(1, gc.MAP_COLUMNS):
        points += [(column * TILE, y) for y in range(gc.SCREEN_HEIGHT) if y % TILE]
    for row in range(1, gc.MAP_ROWS):
        points += [(x, row * TILE) for x in range(gc.SCREEN_WIDTH) if x % TILE]
    return [pixels[y * gc.SCREEN_WIDTH + x] for x, y in points]


def grid_share(editor):
    """How much of the lines between tiles is drawn in the grid's colour."""
    on_lines = grid_line_pixels(editor.map_565())
    return sum(1 for p in on_lines if p == GRID) / len(on_lines)


class Selection(eh.EditorTestCase):

    def save_and_check(self, editor, rows, what):
        self.save_and_wait(editor)
        self.assertEqual(self.read(), eh.layout(rows), what)

    def wait_outline_at(self, editor, column, row, width, height):
        """Points at a tile until the window draws the pasted block's outline
        with its top-left there: the right edge's line, off the pointer's
        own tile."""
        x = (column + width) * TILE - 1
        y = (row + height) * TILE - TILE // 2
        editor.point_until(*editor.tile_point(column, row),
                           f"the block's outline at tile {column} x {row}",
                           lambda: editor.map_565()[y * gc.SCREEN_WIDTH + x] == SELECTION)

    def test_select_copy_paste_undo_redo_cut_delete_and_the_line(self):
        rows = eh.corridors()
        self.write_maze(rows)
        editor = self.open_editor()

        # A block of two codes on the hero's row, over the wall below.
        editor.keys("1")
        editor.click(*editor.tile_point(2, 3))
        editor.keys("2")
        editor.click(*editor.tile_point(3, 3))
        rows[3][2], rows[3][3] = 1, 2
        editor.wait_code(3, 3, 2)

        editor.keys("m")
        editor.wait_saying("selecting")
        editor.drag([editor.tile_point(2, 3), editor.tile_point(3, 4)])
        editor.wait_saying("selected 2 x 2 tiles")
        editor.keys("ctrl+c")
        editor.wait_saying("copied 2 x 2 tiles")

        # The lifted block follows the pointer until the click.
        editor.keys("ctrl+v")
        editor.wait_saying("pasting 2 x 2 tiles")
        self.wait_outline_at(editor, 12, 6, 2, 2)
        self.wait_outline_at(editor, 14, 8, 2, 2)
        before_paste = copy.deepcopy(rows)
        editor.click(*editor.tile_point(14, 8))
        for column, row in ((14, 8), (15, 8), (14, 9), (15, 9)):
            rows[row][column] = rows[row - 5][column - 12]
        editor.wait_code(14, 8, 1)
        self.assertEqual(editor.code_at(15, 8), 2)
        self.save_and_check(editor, rows, "the pasted block")
        pasted = copy.deepcopy(rows)

        editor.keys("ctrl+z")
        editor.wait_code(14, 8, gc.WALL_TILE)
        self.save_and_check(editor, before_paste, "the paste undone")
        editor.keys("ctrl+y")
        editor.wait_code(14, 8, 1)
        self.save_and_check(editor, pasted, "the paste redone")

        # The pasted block stays selected: cut, it leaves the current code,
        # and lands where the next click puts it.
        editor.keys("0")
        editor.keys("ctrl+x")
        editor.wait_saying("cut 2 x 2 tiles")
        editor.wait_code(14, 8, 0)
        editor.keys("ctrl+v")
        self.wait_outline_at(editor, 5, 10, 2, 2)
        editor.click(*editor.tile_point(5, 10))
        editor.wait_code(5, 10, 1)
        for column, row in ((14, 8), (15, 8), (14, 9), (15, 9)):
            rows[row + 2][column - 9] = pasted[row][column]
            rows[row][column] = 0
        self.save_and_check(editor, rows, "the block cut and pasted")

        # Delete fills the selection (the block just placed) with the code.
        editor.keys("9")
        editor.keys("Delete")
        editor.wait_code(6, 11, 9)
        for column, row in ((5, 10), (6, 10), (5, 11), (6, 11)):
            rows[row][column] = 9
        self.save_and_check(editor, rows, "the selection filled")

        # Back to painting: Shift+click paints a straight line from the
        # last tile painted, one undo step.
        editor.keys("m")
        editor.wait_saying("painting")
        editor.keys("4")
        editor.click(*editor.tile_point(1, 7))
        editor.wait_code(1, 7, 4)
        # Shift held shows the line before the click: a white frame in
        # each of its tiles.
        frame_x, frame_y = 4 * TILE + 3, 7 * TILE + TILE // 2
        editor.key_down("shift")
        try:
            editor.point_until(*editor.tile_point(7, 7), "the line shown before the click",
                               lambda: editor.map_565()[frame_y * gc.SCREEN_WIDTH + frame_x]
                               == WHITE)
        finally:
            editor.key_up("shift")
        editor.click(*editor.tile_point(7, 7), holding=("shift",))
        editor.wait_code(4, 7, 4)
        line = copy.deepcopy(rows)
        for column in range(1, 8):
            line[7][column] = 4
        self.save_and_check(editor, line, "the line")
        editor.keys("ctrl+z")
        editor.wait_code(4, 7, rows[7][4])
        rows[7][1] = 4
        self.assertEqual(editor.code_at(1, 7), 4, "the undo took more than the line")
        self.save_and_check(editor, rows, "the line undone")

        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)

    def test_g_lays_a_grid_over_the_tiles_and_takes_it_away(self):
        self.write_maze(eh.corridors())
        editor = self.open_editor()
        editor.keys("o")  # the overlay out of the way: only tiles and grid
        editor.point_until(*eh.PANEL, "the map without a grid", lambda: grid_share(editor) < 0.1)
        editor.keys("g")
        harness.wait_until("the grid drawn", lambda: grid_share(editor) > 0.95, 20)
        editor.keys("g")
        harness.wait_until("the grid gone", lambda: grid_share(editor) < 0.1, 20)
        editor.keys("ctrl+q")
        self.assertEqual(self.wait_exit(editor), 0)


if __name__ == "__main__":
    eh.main()
