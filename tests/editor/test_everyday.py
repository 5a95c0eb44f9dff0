"""The editor as a maker uses it every day: a palette that says what each
code paints, Shift+digits and the wheel for choosing codes; an overlay that
stays in sight while a new analysis is on its way; a play-test whose
readouts step aside."""

import os

import editor_harness as eh
import game_constants as gc
import harness

# Where the palette stands (src/editor/layout.h).
PANEL_X = gc.SCREEN_WIDTH + 8
PALETTE_TOP, CELL_W, CELL_H, COLUMNS, ROWS = 18, 52, 64, 4, 5
LABEL_LINE = 10


def read_row(editor, x, y, width):
    """The text in the game's grey at (x, y) of the window."""
    path = editor.screenshot()
    try:
        return harness.run([harness.Config.read_screen, "--row", path,
                            str(editor.origin[0] + x), str(editor.origin[1] + y), str(width)],
                           timeout=30).decode().strip()
    finally:
        os.remove(path)


def slot(code):
    return (PANEL_X + (code % COLUMNS) * CELL_W, PALETTE_TOP + (code // COLUMNS) * CELL_H)


def current_line(editor):
    return read_row(editor, PANEL_X, PALETTE_TOP + ROWS * CELL_H, 200)


class Palette(eh.EditorTestCase):

    def test_each_code_says_what_it_paints(self):
        self.write_maze(eh.corridors())
        editor = self.open_editor()
        cases = [(0, "grass", "floor"), (2, "water", "floor"), (8, "bricks", "wall"),
                 (13, "arrow", "floor"), (15, "stone", "floor")]
        for code, name, kind in cases:
            with self.subTest(code=code):
                x, y = slot(code)
                self.assertEqual(read_row(editor, x, y + gc.TILE_SIZE + 3, CELL_W), name)
                if kind == "floor":  # the wall's word is red, out of the reader's grey
                    self.assertEqual(
                        read_row(editor, x, y + gc.TILE_SIZE + 3 + LABEL_LINE, CELL_W), kind)
        harness.wait_until("the current code named", lambda: current_line(editor)
                           == "current: 8 bricks, wall", 20)

    def test_shift_digits_and_the_wheel_choose_codes_past_nine(self):
        rows = eh.corridors()
        self.write_maze(rows)
        editor = self.open_editor()
        editor.keys("shift+3")
        harness.wait_until("code 13 chosen",
                           lambda: current_line(editor) == "current: 13 arrow, floor", 20)
        editor.click(*editor.tile_point(4, 3))
        editor.wait_code(4, 3, 13)

        # The bundled tile set draws 0 to 15: 17 is turned down, 13 stays.
        editor.point_at(*eh.PANEL)
        editor.keys("shift+7")
        editor.wait_saying("code 17 has no tile in this tile set (it draws 0 to 15)")
        self.assertEqual(current_line(editor), "current: 13 arrow, floor")

        # The wheel: towards the maker (button 5) on, away (4) back, held at
        # the last code.
        x, y = eh.PANEL
        for button, notches, shown in [(5, 1, "current: 14 grate, floor"),
                                       (5, 3, "current: 15 stone, floor"),
                                       (4, 2, "current: 13 arrow, floor")]:
            with self.subTest(button=button, notches=notches):
                editor.server.x("xdotool", "mousemove", str(editor.origin[0] + x),
                                str(editor.origin[1] + y),
                                *sum([["click", str(button)] for _ in range(notches)], []))
                harness.wait_until(shown, lambda: current_line(editor) == shown, 20)
        editor.click(*editor.tile_point(5, 3))
        editor.wait_code(5, 3, 13)


def red_pixels(editor):
    """How many of a sample of the map's pixels are strongly red or magenta:
    the overlay's marks, at full strength or dimmed (no bundled tile is)."""
    raw = editor.server.direct().pixels(editor.origin[0], editor.origin[1],
                                        gc.SCREEN_WIDTH, gc.SCREEN_HEIGHT)
    step = 4 * 3  # every third pixel
    return sum(1 for r, g in zip(raw[2::step], raw[1::step]) if r - g > 80)


def updating_shown(editor):
    """The small "updating..." mark in the map's bottom-left corner: its
    black box holds the game's grey."""
    x, y, w, h = 4, gc.SCREEN_HEIGHT - 18, 90, 12
    raw = editor.server.direct().pixels(editor.origin[0] + x, editor.origin[1] + y, w, h)
    pixels = list(zip(raw[2::4], raw[1::4], raw[0::4]))
    black = sum(1 for p in pixels if max(p) < 8)
    grey = sum(1 for p in pixels if all(190 <= c <= 215 for c in p))
    return black > len(pixels) // 2 and grey > 20


class Overlay(eh.EditorTestCase):

    def test_the_last_analysis_stays_in_sight_until_the_new_one_comes(self):
        rows = eh.corridors()
        self.write_maze(rows)
        editor = self.open_editor()
        # The walls the hero gets into here lead nowhere: L shows them all,
        # marks enough to see whether they stay.
        editor.keys("l")
        full = harness.wait_until("the overlay drawn", lambda: (
            not updating_shown(editor) and red_pixels(editor) > 1000 and red_pixels(editor)) or None, 30)
        self.assertGreater(full, 1000)

        # An edit asks for a new analysis; every frame until it comes still
        # shows the marks. The analysis may be too quick to catch: the edit
        # is tried again (a tile painted and painted back) until it is caught.
        caught = 0
        for attempt in range(8):
            editor.keys(str(15 if attempt % 2 else 1))
            editor.click(*editor.tile_point(5, 3))
            seen_updating = False
            for _ in range(400):
                updating = updating_shown(editor)
                marks = red_pixels(editor)
                self.assertGreater(marks, full // 4, f"the marks vanished (updating: {updating})")
                if updating:
                    seen_updating = True
                    caught += 1
                elif seen_updating:
                    break
            if caught:
                break
        self.assertGreater(caught, 0, "no frame between an edit and its analysis was seen")
        harness.wait_until("the update done", lambda: not updating_shown(editor), 30)


class Notice(eh.EditorTestCase):

    def test_saved_is_said_until_the_next_change(self):
        self.write_maze(eh.corridors())
        editor = self.open_editor()
        editor.keys("1")
        editor.click(*editor.tile_point(5, 3))
        editor.wait_saying(gc.MAZE_FILE + " *")
        editor.keys("ctrl+s")
        editor.wait_saying("saved " + gc.MAZE_FILE)
        editor.click(*editor.tile_point(6, 3))
        editor.wait_status("the notice gone after the change",
                           lambda s: gc.MAZE_FILE + " *" in s and "saved" not in s)


def ring_pixels(editor, x, y):
    """The in-a-wall ring's red in the 40-pixel square round (x, y)."""
    raw = editor.server.direct().pixels(editor.origin[0] + x - 20, editor.origin[1] + y - 20,
                                        40, 40)
    return sum(1 for b, g, r in zip(raw[0::4], raw[1::4], raw[2::4])
               if r > 240 and 45 < g < 75 and 45 < b < 75)


class Objects(eh.EditorTestCase):

    def test_a_diamond_in_a_wall_is_ringed(self):
        rows = eh.corridors()
        rows[1][10] = 15  # the diamond's tile, floor on the open column
        self.write_maze(rows)
        editor = self.open_editor()
        centre = (10 * gc.TILE_SIZE + 15, 1 * gc.TILE_SIZE + 15)  # where the overlay marks it
        harness.wait_until("the overlay drawn", lambda: not updating_shown(editor), 30)
        self.assertEqual(ring_pixels(editor, *centre), 0)
        editor.keys("8")
        editor.click(*editor.tile_point(10, 1))
        editor.point_at(*eh.PANEL)
        harness.wait_until("the ring round the diamond in the wall",
                           lambda: ring_pixels(editor, *centre) > 20, 30)


class PlayTest(eh.EditorTestCase):

    def test_r_hides_and_shows_the_games_readouts(self):
        self.write_maze(eh.corridors())
        editor = self.open_editor()
        editor.keys("p")
        editor.wait_for("the game's readouts", lambda r: any(r.lines))
        for shown in (False, True):
            with self.subTest(shown=shown):
                editor.keys("r")
                editor.wait_for("the readouts " + ("back" if shown else "gone"),
                                lambda r: any(r.lines) == shown)
                editor.wait_saying("R " + ("hides" if shown else "shows") + " the readouts")
        editor.keys("Escape")
        editor.wait_saying(gc.MAZE_FILE)


if __name__ == "__main__":
    eh.main()
