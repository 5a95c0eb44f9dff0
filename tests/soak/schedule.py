"""The soak run's plan: every key press, pointer move and maze file change,
drawn in advance from one seed, so that a run can be repeated event for event
(only the timing is the machine's)."""

import random
from typing import NamedTuple

import game_constants as gc
import maze_files

KEYS = ["w", "a", "s", "d", "l"]
KEY_WEIGHTS = [1, 1, 1, 1, 3]  # L most often: each step it is held reloads the maze
WINDOW_SIZE = (gc.SCREEN_WIDTH, gc.SCREEN_HEIGHT)
EDGE = 2  # the pointer stays this far inside the window: focus follows it
WARMUP_RELOAD = (1.0, 2.0)  # L held from 1 s for 2 s, before the memory baseline


class Event(NamedTuple):
    time: float  # seconds after the game's first frame
    kind: str  # "down", "up", "point" or "file"
    args: tuple  # the keys; the pointer's (x, y); (kind, bytes or None, in place)


class Plan(NamedTuple):
    seed: int
    seconds: float
    events: list  # sorted by time

    def key_seconds(self, key, start=0.0):
        """How long the key is held from `start` on, by the plan."""
        total, down = 0.0, None
        for event in self.events:
            if key not in event.args:
                continue
            if event.kind == "down":
                down = event.time
            elif event.kind == "up" and down is not None:
                total += max(0.0, event.time - max(down, start))
                down = None
        return total


def press_length(rng):
    """Mostly taps and short walks, now and then a long hold."""
    roll = rng.random()
    if roll < 0.7:
        return rng.uniform(0.02, 0.4)
    if roll < 0.95:
        return rng.uniform(0.4, 1.5)
    return rng.uniform(1.5, 4.0)


def key_events(rng, seconds):
    """Presses of one key or two together, often overlapping earlier ones; a
    key is pressed again only after it has been let go."""
    last_release = seconds - 0.3
    events = []
    held_until = {key: 0.0 for key in KEYS}

    def press(keys, start, length):
        end = min(start + length, last_release)
        events.append(Event(start, "down", tuple(keys)))
        events.append(Event(end, "up", tuple(keys)))
        for key in keys:
            held_until[key] = end

    press(["l"], *WARMUP_RELOAD)
    t = 0.3
    while True:
        t += rng.expovariate(1 / 0.35)
        if t >= last_release - 0.05:
            break
        wanted = rng.choices(KEYS, KEY_WEIGHTS, k=2 if rng.random() < 0.25 else 1)
        keys = [k for k in dict.fromkeys(wanted) if held_until[k] < t]
        length = press_length(rng)
        if keys:
            press(keys, t, length)
    return events


def pointer_events(rng, seconds):
    events = []
    t = 0.0
    while t < seconds - 0.5:
        t += rng.uniform(0.05, 0.5)
        x = rng.randint(EDGE, WINDOW_SIZE[0] - 1 - EDGE)
        y = rng.randint(EDGE, WINDOW_SIZE[1] - 1 - EDGE)
        events.append(Event(t, "point", (x, y)))
    return events


def file_events(rng, seconds, bundled):
    """A new maze file about once a second; a quarter written in place."""
    events = []
    t = 0.5
    while True:
        t += rng.uniform(0.4, 1.6)
        if t >= seconds - 0.5:
            break
        kind = rng.choice(maze_files.KINDS)
        data = maze_files.content(kind, rng, bundled)
        events.append(Event(t, "file", (kind, data, rng.random() < 0.25)))
    return events


def make_plan(seed, seconds, bundled):
    """The whole run's events, from the seed; bundled is the game's own maze."""
    rng = random.Random(seed)
    # Each stream draws from a generator of its own: a change to how one is
    # drawn does not reshuffle the others.
    streams = [random.Random(rng.getrandbits(64)) for _ in range(3)]
    events = (key_events(streams[0], seconds) + pointer_events(streams[1], seconds) +
              file_events(streams[2], seconds, bundled))
    events.sort(key=lambda e: e.time)  # stable: a press's down before its up
    return Plan(seed, seconds, events)
