"""Soak run: the real game in a private X server for a bounded time, under a
storm of W/A/S/D/L presses and pointer moves, while "liczby.txt" keeps
changing under it (the bundled maze, random layouts, a few numbers, random
bytes, huge numbers, an empty file, no file at all).

    python3 -B soak.py --game <labirynt> --data <data dir> --read-screen <read_screen>
                       [--seconds 60] [--seed N] [--warmup 10]

It fails when the game dies or stops answering, when its resident memory
grows after the warm-up, when the readouts stop making sense (hero outside
the grid, unreadable text), when Esc does not end it with status 0, or when a
sanitizer reports anything. The seed is printed first; --seed repeats a run's
events. Exits 0 on success, 1 on failure.

Environment: LABIRYNT_KEEP_SCREENSHOTS=<dir> keeps every screenshot, as the
end-to-end tests do.
"""

import argparse
import os
import random
import shutil
import signal
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import harness  # noqa: E402
import maze_files  # noqa: E402
import schedule  # noqa: E402
import screen_check  # noqa: E402

RSS_EVERY = 1.0  # seconds between memory samples
SCREEN_EVERY = 5.0  # seconds between readout checks
REPORT_EVERY = 10.0  # seconds between progress lines
EXIT_TIMEOUT = 60  # Esc to exit, leak check at exit included
OVERHEAD_BUDGET = 150  # seconds on top of the run: start-up, checks, exit

# Memory. The instrumented allocator keeps freed blocks in a quarantine (to
# catch use after free) and only then reuses them. The running game frees
# about 1 MB a second, some 15 000 small blocks with their redzones, and with
# the default quarantine of 256 MiB the resident size climbs some 2.5 MiB a
# second for minutes: the quarantine filling, not a leak. Capped at 1 MiB,
# plus 64 KiB held per thread before it goes to the shared one, it is full
# within the warm-up, and an idle game then stays within 0.25 MiB for minutes
# (measured: 22.62 to 22.85 MiB over 4 minutes). With the default 1 MiB per
# thread it still crept by 1.5 MiB over the first 100 s.
QUARANTINE = "quarantine_size_mb=1:thread_local_quarantine_size_kb=64"

# After the warm-up, no sample may lie more than RSS_SLACK_KIB, plus
# RSS_CREEP_KIB for every minute since the warm-up, above the largest one
# taken during it.
#
# The slack covers allocator noise: regions grow in 64 KiB steps and pages go
# back and come again, a sawtooth of a few hundred KiB (measured: within
# 0.4 MiB over 20 s of L held without a break; +40 to +490 KiB in ten 60 s
# runs). The creep is the sanitizer's own: built without it, the game stays
# flat to 4 KiB over 5 minutes and 13 000 reloads, but the instrumented game
# grows by 0.9 to 1.3 MiB in 15 minutes while its count of live blocks stays
# the same (about 90 KiB a minute at most).
#
# A real leak in the reload path is far larger: a stream left open costs about
# 6.4 KiB under the sanitizer (its block and its 4 KiB read buffer, with
# redzones; measured at 640 KiB a second with L held), and the open-file list
# still points to it, so the leak check at exit says nothing. L is held for 15
# to 27 s of the 50 s after the warm-up of a 60 s run, 100 reloads a second:
# 1500 reloads or more, some 8 MiB even though a reload finds no file a sixth
# of the time (measured: +10.7 MiB in a 60 s run of a game with that leak),
# against a bound of 2.1 MiB. Each run prints the smallest leak per reload it
# would have caught.
RSS_SLACK_KIB = 2048
RSS_CREEP_KIB = 128


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("the game has no resident size: has it ended?")


class Soak:
    def __init__(self, plan, workdir, server, warmup):
        self.plan = plan
        self.workdir = workdir
        self.server = server
        self.warmup = warmup
        self.failures = []
        self.rss = []  # (seconds, KiB)
        self.heroes = set()
        self.tiles = set()
        self.screens = 0
        self.let_off = 0  # rows that did not read where the picture may hide them
        self.files = {kind: 0 for kind in maze_files.KINDS}
        self.in_place = 0
        self.presses = {key: 0 for key in schedule.KEYS}
        self.game = None

    def fail(self, message):
        self.failures.append(message)
        print("FAIL:", message, flush=True)

    def elapsed(self):
        return time.monotonic() - self.start_time

    # -- the plan

    def apply(self, event):
        game = self.game
        if event.kind == "down":
            game.key_down(*event.args)
            for key in event.args:
                self.presses[key] += 1
        elif event.kind == "up":
            game.key_up(*event.args)
        elif event.kind == "point":
            game.point_at(*event.args)
        else:
            kind, data, in_place = event.args
            maze_files.put(self.workdir, data, in_place, time.sleep)
            self.files[kind] += 1
            self.in_place += in_place

    # -- the checks

    def sample_memory(self):
        t = self.elapsed()
        self.rss.append((t, resident_kib(self.game.proc.pid)))

    def check_screen(self, tries=3):
        """The readouts parse and put the hero inside the grid. A few tries,
        a moment apart, tell a passing misread from a screen that stays
        wrong."""
        for attempt in range(tries):
            readouts = self.game.readouts()
            place, let_off, problem = screen_check.check(readouts.lines)
            if problem is None:
                self.screens += 1
                self.let_off += len(let_off)
                self.heroes.add(place)
                self.tiles.add(readouts.lines[12])
                return
            if attempt + 1 < tries:
                time.sleep(0.3)
        self.fail(f"at {self.elapsed():.1f} s the readouts make no sense: {problem}\n{readouts}")

    def check_alive(self):
        status = self.game.proc.poll()
        if status is not None:
            self.fail(f"the game ended with status {status} at {self.elapsed():.1f} s")
            return False
        return True

    def rss_bound(self, t):
        """The most a sample taken at t may lie above the warm-up's largest."""
        return RSS_SLACK_KIB + RSS_CREEP_KIB * max(0.0, t - self.warmup) / 60

    def check_memory(self):
        early = [kib for t, kib in self.rss if t <= self.warmup]
        late = [(t, kib) for t, kib in self.rss if t > self.warmup]
        if not early or not late:
            self.fail("too few memory samples")
            return
        self.baseline, self.late_max = max(early), max(kib for _, kib in late)
        over = [(t, kib) for t, kib in late if kib > self.baseline + self.rss_bound(t)]
        if over:
            t, kib = over[0]
            self.fail(f"resident memory grew from {self.baseline} KiB (warm-up) to {kib} KiB "
                      f"at {t:.1f} s, past the bound of +{self.rss_bound(t):.0f} KiB; "
                      f"{self.late_max} KiB at most")

    # -- the run

    def run(self, env):
        self.game = harness.Game(self.server, self.workdir, f"soak-{self.plan.seed}")
        self.game.start(env)
        self.game.wait_ready()
        self.start_time = time.monotonic()
        events = iter(self.plan.events)
        pending = next(events, None)
        next_rss = next_screen = 0.0
        next_report = REPORT_EVERY
        while True:
            if not self.check_alive():
                return  # nothing left to end
            now = self.elapsed()
            while pending is not None and pending.time <= now:
                self.apply(pending)
                pending = next(events, None)
            if now >= next_rss:
                self.sample_memory()
                next_rss = now + RSS_EVERY
            if now >= next_screen:
                self.check_screen()
                next_screen = now + SCREEN_EVERY
            if now >= next_report:
                self.report_progress()
                next_report = now + REPORT_EVERY
            if now >= self.plan.seconds:
                break
            wake = min(self.plan.seconds, next_rss, next_screen,
                       pending.time if pending else self.plan.seconds)
            time.sleep(max(0.0, min(wake - self.elapsed(), 0.05)))
        self.sample_memory()
        self.check_memory()
        if len(self.heroes) < 2:
            self.fail(f"the hero never moved (seen at {self.heroes}): do the keys reach the game?")
        self.end()

    def end(self):
        """Lets go of every key and ends the game with Esc, as a player would,
        held until the game has ended."""
        self.game.key_up(*schedule.KEYS)
        try:
            self.status = self.game.hold_until_exit(["Escape"], EXIT_TIMEOUT)
        except AssertionError as failure:
            self.fail(str(failure))
            return
        if self.status != 0:
            self.fail(f"Esc ended the game with status {self.status}, not 0")

    def check_output(self):
        """No sanitizer report in anything the game printed."""
        if self.game is None:
            return
        out, err = self.game.output()
        if harness.SANITIZER_REPORT.search(out + err):
            self.fail("the game's output has a sanitizer report")
        if self.failures and (out or err):
            tail = (out + err)[-20000:]
            print("the game's output (its end):\n" + tail, flush=True)

    # -- what it saw

    def report_progress(self):
        t, kib = self.rss[-1]
        print(f"  {t:6.1f} s  RSS {kib} KiB  screens {self.screens}  "
              f"files {sum(self.files.values())}", flush=True)

    def summary(self):
        samples = [kib for _, kib in self.rss]
        l_after = self.plan.key_seconds("l", self.warmup)
        reloads = round(l_after * 100)  # a reload in every logic step, 100 a second
        print(f"seed {self.plan.seed}: {self.plan.seconds:g} s, warm-up {self.warmup:g} s")
        print("  presses: " + ", ".join(f"{k.upper()} {n}" for k, n in self.presses.items()))
        print(f"  L held {self.plan.key_seconds('l'):.1f} s in all, {l_after:.1f} s after the "
              f"warm-up: about {reloads} reloads")
        print("  maze files: " + ", ".join(f"{k} {n}" for k, n in self.files.items()) +
              f" ({self.in_place} written in place)")
        if samples:
            print(f"  RSS: {len(samples)} samples, min {min(samples)} KiB, max {max(samples)} KiB,"
                  f" last {samples[-1]} KiB")
        if hasattr(self, "baseline"):
            bound = self.rss_bound(self.rss[-1][0])
            print(f"  RSS after the warm-up: max {self.late_max} KiB, warm-up max {self.baseline} "
                  f"KiB, growth {self.late_max - self.baseline:+d} KiB (bound at the end "
                  f"+{bound:.0f})")
            if reloads:
                print(f"  a leak of more than {bound * 1024 / reloads:.0f} bytes a reload "
                      f"would have shown")
        print(f"  screens read: {self.screens} ({self.let_off} unreadable rows let off), "
              f"hero at {len(self.heroes)} places, "
              f"tiles under it: {sorted(self.tiles)}")
        print(f"  exit status: {getattr(self, 'status', None)}")


def stopped(signum, _frame):
    # Unwinds through the clean-up; the harness kills what is left at exit.
    raise SystemExit(f"soak: stopped by signal {signum}")


def game_env(server):
    env = dict(server.env)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), QUARANTINE]))
    return env


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--read-screen", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int)
    parser.add_argument("--warmup", type=float, default=10)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(2**32)
    print(f"soak: seed {seed}, {args.seconds:g} s", flush=True)

    harness.Config.game, harness.Config.data = args.game, args.data
    harness.Config.read_screen = args.read_screen
    harness.Config.keep_dir = os.environ.get("LABIRYNT_KEEP_SCREENSHOTS") or None
    if harness.Config.keep_dir:
        os.makedirs(harness.Config.keep_dir, exist_ok=True)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stopped)
    signal.signal(signal.SIGALRM, stopped)
    signal.alarm(int(args.seconds) + OVERHEAD_BUDGET)

    with open(os.path.join(args.data, maze_files.MAZE), "rb") as f:
        plan = schedule.make_plan(seed, args.seconds, f.read())
    workdir = tempfile.mkdtemp(prefix="labirynt-soak-")
    for name in os.listdir(args.data):
        shutil.copy(os.path.join(args.data, name), workdir)
    server = harness.XServer()
    soak = Soak(plan, workdir, server, args.warmup)
    try:
        soak.run(game_env(server))
    except AssertionError as failure:  # the harness's way of saying a step failed
        soak.fail(str(failure))
    finally:
        soak.check_output()
        if soak.game is not None:
            soak.game.close()
        server.close()
        shutil.rmtree(workdir, ignore_errors=True)
    soak.summary()
    print("soak: " + ("FAILED" if soak.failures else "passed"), flush=True)
    return 1 if soak.failures else 0


if __name__ == "__main__":
    sys.exit(main())
