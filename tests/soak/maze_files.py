"""The maze files that the soak run puts under the game's feet: what goes into
"liczby.txt", and how it gets there."""

import os

import game_constants as gc

MAZE = gc.MAZE_FILE

# What the file can hold. "valid" is the bundled maze or a layout of random
# codes; the others are files a player could leave behind by mistake.
KINDS = ["valid", "short", "garbage", "huge", "empty", "missing"]

HUGE_NUMBERS = [
    "99999999999999999999", "-99999999999999999999",  # beyond any int
    "2147483648", "-2147483649", "4294967304",  # just past 32 bits; 8 + 2^32
    "+0000000000000000000008", "-0",
]


def random_layout(rng):
    """300 codes spread over odd white space: walls, floor, codes the tile set
    has no picture for, negative ones."""
    codes = [rng.choice([8, 8, 15, 15, 15, 0, 3, 13, 14, 16, 100, -1, -32768, 32767])
             for _ in range(300)]
    gaps = [" ", "\t", "\n", "\r\n", "  ", " \n\n "]
    return "".join(str(c) + rng.choice(gaps) for c in codes).encode()


def short_file(rng):
    """A few numbers: the first cells change, the rest stay."""
    count = rng.randint(1, 40)
    text = " ".join(str(rng.choice([8, 15, 15, -5, 2])) for _ in range(count))
    return (text + rng.choice(["", "\n"])).encode()


def garbage(rng):
    """Random bytes, NULs included, sometimes after a run of good numbers;
    long enough at times to span several of the reader's blocks."""
    length = rng.choice([1, 17, 300, 4095, 4097, 9000, 70000])
    junk = rng.randbytes(length)
    if rng.random() < 0.3:
        junk = b"8 15 15 8 " * rng.randint(1, 40) + junk
    return junk


def huge_numbers(rng):
    """300 numbers none of which fits 16 bits as written; those of the form
    8 + 65536k still come out as walls."""
    words = []
    for _ in range(300):
        roll = rng.random()
        if roll < 0.4:
            words.append(str(8 + 65536 * rng.randint(1, 10**12)))
        elif roll < 0.5:
            words.append("-" + str(65536 * rng.randint(1, 10**6) - 15))  # -15 mod 65536
        elif roll < 0.52:
            words.append("9" * rng.randint(100, 3000))  # far past any integer type
        else:
            words.append(rng.choice(HUGE_NUMBERS))
    return " ".join(words).encode()


def content(kind, rng, bundled):
    """The bytes of a maze file of the given kind (None for "missing")."""
    if kind == "valid":
        return bundled if rng.random() < 0.6 else random_layout(rng)
    if kind == "short":
        return short_file(rng)
    if kind == "garbage":
        return garbage(rng)
    if kind == "huge":
        return huge_numbers(rng)
    if kind == "empty":
        return b""
    return None


def put(workdir, data, in_place, pause):
    """Makes the game's maze file hold data, or removes it (data None).

    Atomically by default: written under another name and renamed over the
    old one, so the game reads either file whole. In place, it is truncated
    and written in a few pieces with pauses between them, as a plain editor
    might, and the game may read any prefix of it; pause(seconds) sleeps."""
    path = os.path.join(workdir, MAZE)
    if data is None:
        try:
            os.remove(path)
        except FileNotFoundError:
            pass
        return
    if not in_place:
        scratch = os.path.join(workdir, ".liczby.txt.new")
        with open(scratch, "wb") as f:
            f.write(data)
        os.replace(scratch, path)
        return
    with open(path, "wb") as f:
        pieces = 3
        step = max(1, len(data) // pieces)
        for start in range(0, len(data), step):
            f.write(data[start:start + step])
            f.flush()
            pause(0.005)
