"""The game's shared constants, read from src/world/game_constants.h, so that the
Python test helpers never retype them: every `constexpr <type> NAME = value;`
there is a name here (ints as int, strings as str), and readout_line_y(n) is
the same function as the header's."""

import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src",
                      "world", "game_constants.h")
_DEFINITION = re.compile(
    r"^constexpr\s+(?:int|std::int16_t|std::size_t|char)\s+([A-Z_][A-Z0-9_]*)(\[\])?\s*=\s*(.+?);\s*$")


def _read(path):
    values = {}
    with open(path, encoding="utf-8") as header:
        for line in header:
            match = _DEFINITION.match(line.strip())
            if not match:
                continue
            name, is_text, value = match.groups()
            values[name] = value.strip('"') if is_text else int(value, 0)
    return values


globals().update(_read(HEADER))


def readout_line_y(line):
    """Top edge of readout line `line` (0 = the first) in either column."""
    return READOUT_TOP_Y + line * READOUT_LINE_HEIGHT  # noqa: F821 (read above)
