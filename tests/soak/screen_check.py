"""Does a screenshot's text still make sense? The readouts as read_screen
returns them, checked row by row.

Some rows cannot always be read, by the game's design: sprites are drawn
before the text, and where one lies under a row its grey pixels can turn a
glyph into a look-alike ("3o" for "30"); the outline of the hero's tile is
drawn over the left-hand rows where it crosses them; and a hero on the edge
line of two or four tiles gets the three tile rows of each drawn at the same
place, so their texts mix. Such a row is let off when it does not parse;
every other row must.
"""

import re

import game_constants as gc

NUMBER = r"-?\d+"
REAL = r"-?\d+\.\d{6}"
ROWS = [
    rf"hero x = {NUMBER}", rf"hero y = {NUMBER}", rf"Direction = {REAL}",
    rf"Mouse dir = {REAL}", rf"Speed = {REAL}", rf"doc pos x = {NUMBER}",
    rf"doc pos y = {NUMBER}", r"", r"monster number = \d+ / \d+",
    r"diament number = \d+ / \d+", rf"kafel = {NUMBER} x {NUMBER}",
    rf"kafel = {NUMBER} x {NUMBER}", rf"kafel = {NUMBER}",
]
# Every point that lies in some tile window.
REACH = gc.TILE_WINDOW_REACH
HERO_RANGE = ((-REACH, (gc.MAP_COLUMNS - 1) * gc.TILE_SIZE + REACH),
              (-REACH, (gc.MAP_ROWS - 1) * gc.TILE_SIZE + REACH))

GLYPH = 8
ROW_WIDTH = 26 * GLYPH  # the longest row, "Direction = -179.999999", and then some
# (left, top) of each row's text: ten rows on the left, three on the right.
ROW_PLACES = ([(gc.READOUT_LEFT_X, gc.readout_line_y(i)) for i in range(gc.READOUT_LEFT_LINES)]
              + [(gc.READOUT_RIGHT_X, gc.readout_line_y(i))
                 for i in range(gc.READOUT_RIGHT_LINES)])
TILE_ROWS = (10, 11, 12)

# The monster that walks the top corridor, its image 40 pixels square, from
# x = 35 to 395 at y = 35.
PATROL = (35, 35, 435, 75)


def hero_box(x, y, slack):
    """Where the hero's sprites and its tile outlines can lie: its image, the
    turned copy (whose corners reach 9 pixels out), the carried diamonds 15
    above it, and the outline, 41 pixels square, of every tile whose origin is
    within 20 pixels of it; slack widens it when the place is only known
    roughly."""
    return (x - 20 - slack, y - 15 - 9 - slack, x + 20 + 41 + slack, y + 20 + 41 + slack)


def on_tile_edge(x, y):
    """The hero lies in the windows of more than one tile."""
    return x % gc.TILE_SIZE == REACH or y % gc.TILE_SIZE == REACH


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def numbers(row, pattern):
    match = re.fullmatch(pattern, row)
    return tuple(int(n) for n in re.findall(NUMBER, row)) if match else None


def hero_place(lines):
    """The hero's place, and how roughly it is known: from its own rows, or
    else from its target (a tile's stop point, at most a tile and a half
    away), or else from its tile (whose origin it lies within 20 pixels of)."""
    x, y = numbers(lines[0], ROWS[0]), numbers(lines[1], ROWS[1])
    if x and y:
        return (x[0], y[0]), 0
    x, y = numbers(lines[5], ROWS[5]), numbers(lines[6], ROWS[6])
    if x and y:
        return (x[0], y[0]), 60
    tile = numbers(lines[11], ROWS[11])
    if tile:
        return tile, 25
    return None, None


def check(lines):
    """(hero place or None, rows let off, problem or None) for the 13 rows."""
    place, slack = hero_place(lines)
    if place is None:
        return None, [], "neither the hero's place, nor its target, nor its tile can be read"
    boxes = [PATROL, hero_box(*place, slack)]
    mixed = slack > 0 or on_tile_edge(*place)
    bad, let_off = [], []
    for i, (row, pattern) in enumerate(zip(lines, ROWS)):
        if re.fullmatch(pattern, row):
            continue
        left, top = ROW_PLACES[i]
        if (i in TILE_ROWS and mixed) or any(
                overlaps((left, top, left + ROW_WIDTH, top + GLYPH), box) for box in boxes):
            let_off.append(row)
        else:
            bad.append(row)
    if bad:
        return place, let_off, f"unreadable rows {bad}"
    (x_low, x_high), (y_low, y_high) = HERO_RANGE
    if not (x_low - slack <= place[0] <= x_high + slack and
            y_low - slack <= place[1] <= y_high + slack):
        return place, let_off, f"the hero is off the grid at {place}"
    return place, let_off, None
