"""SIGTERM, SIGINT and SIGHUP end the game as Esc does, with exit status
128 + the signal's number; the library's Ctrl+Alt+End ends it as Esc does,
with 0. "As Esc does" is seen three ways: the game's own calls of the
library's stop functions, noted by the preloaded call_trace library, come in
the shutdown's order; the exit is a normal one (a sanitized build checks for
leaks then, and a leak changes the status); and no core file is left.

Core dumps are switched on for the games started here (the core size limit,
and AddressSanitizer's own switch), so that a crash would leave one; the
last test shows that this check sees a core where there is one."""

import os
import resource
import signal

import harness

# The game's shutdown, from the end of the main loop: the tick callback goes
# first, then the four bitmaps, then the library.
SHUTDOWN = ["remove_int"] + ["destroy_bitmap"] * 4 + ["allegro_exit"]
START_UP = ["allegro_init"] + ["load_bmp_pf"] * 3  # the library, then the three images


def core_pattern():
    with open("/proc/sys/kernel/core_pattern") as f:
        return f.read().strip()


def core_name_prefix():
    """The start of a core file's name in the crashed process's working
    directory, or None where the kernel puts cores elsewhere (an absolute
    path, or a pipe to a handler such as systemd-coredump)."""
    pattern = core_pattern()
    if not pattern or pattern.startswith("|") or "/" in pattern:
        return None
    return pattern.split("%", 1)[0]


def signal_pending(pid, signum):
    """Whether the signal is still waiting to be taken by the process (sent
    to it as a whole, or to one of its threads)."""
    bit = 1 << (signum - 1)
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return False  # the process has ended
    paths = [f"/proc/{pid}/status"] + [f"/proc/{pid}/task/{t}/status" for t in threads]
    for path in paths:
        try:
            with open(path) as f:
                fields = dict(line.split(":", 1) for line in f if ":" in line)
        except OSError:
            continue  # a thread that ended meanwhile
        if (int(fields["ShdPnd"], 16) | int(fields["SigPnd"], 16)) & bit:
            return True
    return False


class QuitSignals(harness.GameTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # For the games started from here on: as large a core as allowed.
        cls.core_limit = resource.getrlimit(resource.RLIMIT_CORE)
        resource.setrlimit(resource.RLIMIT_CORE, (cls.core_limit[1], cls.core_limit[1]))

    @classmethod
    def tearDownClass(cls):
        resource.setrlimit(resource.RLIMIT_CORE, cls.core_limit)
        super().tearDownClass()

    def setUp(self):
        super().setUp()
        if not harness.Config.call_trace:
            self.skipTest("needs --call-trace")

    def start_traced_game(self, raise_after=None):
        env = dict(self.server.env)
        env["LD_PRELOAD"] = harness.Config.call_trace
        env["CALL_TRACE_FILE"] = self.path("calls.txt")
        if raise_after:
            env["CALL_TRACE_RAISE"] = raise_after
        # AddressSanitizer turns core dumps off unless told otherwise, and
        # wants its runtime loaded first, ahead of the preloaded library.
        asan = [env.get("ASAN_OPTIONS", ""), "disable_coredump=0", "verify_asan_link_order=0"]
        env["ASAN_OPTIONS"] = ":".join(part for part in asan if part)
        return self.start_game(env)

    def calls(self):
        """The game's calls noted by call_trace, destroyed bitmaps by address."""
        try:
            with open(self.path("calls.txt")) as f:
                return f.read().split("\n")[:-1]
        except FileNotFoundError:
            return []

    def assert_shut_down_in_order(self, start_up=START_UP):
        """The calls are start-up's, then the whole shutdown, and no more;
        four different bitmaps are released."""
        calls = [c for c in self.calls() if not c.startswith("raise ")]
        names = [c.split(" 0x")[0] for c in calls]
        self.assertEqual(names, start_up + SHUTDOWN, "\n".join(self.calls()))
        bitmaps = {c.split()[1] for c in calls if c.startswith("destroy_bitmap")}
        self.assertEqual(len(bitmaps), 4, calls)
        self.assertNotIn("(nil)", bitmaps)

    def assert_no_core(self):
        prefix = core_name_prefix()
        if prefix is not None:
            self.assertEqual([n for n in os.listdir(self.workdir) if n.startswith(prefix)], [])

    def assert_ended_normally(self, game, status, expected_status):
        """A normal exit (not a death by signal) with the status expected, no
        sanitizer report, no core."""
        game.check_no_sanitizer_report()
        self.assertEqual(status, expected_status)
        self.assert_no_core()

    def test_signals_and_the_quit_keys_end_the_game_as_esc_does(self):
        # (case, keys held, signal sent, exit status)
        for case, keys, signum, expected in [
                ("Esc", ["Escape"], None, 0),
                ("Ctrl+Alt+End", ["ctrl", "alt", "End"], None, 0),
                ("SIGTERM", None, signal.SIGTERM, 128 + signal.SIGTERM),
                ("SIGINT", None, signal.SIGINT, 128 + signal.SIGINT),
                ("SIGHUP", None, signal.SIGHUP, 128 + signal.SIGHUP)]:
            with self.subTest(case):
                self.fresh_workdir()
                game = self.start_traced_game()
                game.wait_ready()
                if keys:
                    status = game.hold_until_exit(keys)
                else:
                    os.kill(game.proc.pid, signum)
                    status = game.wait_exit()
                self.assert_ended_normally(game, status, expected)
                self.assert_shut_down_in_order()

    def test_a_signal_during_start_up_ends_the_game_once_it_has_started(self):
        # (case, the call after which the signal is raised, signal)
        for case, after, signum in [
                # The library's own handlers are in force here, the game's not
                # yet: the signal must wait for the game's.
                ("as the library has started", "allegro_init", signal.SIGTERM),
                ("as the first image is loaded", "load_bmp_pf", signal.SIGINT)]:
            with self.subTest(case):
                self.fresh_workdir()
                game = self.start_traced_game(raise_after=f"{after}:{signum}")
                self.assert_ended_normally(game, game.wait_exit(), 128 + signum)
                self.assertIn(f"raise {signum}", self.calls())
                self.assert_shut_down_in_order()

    def test_a_signal_as_the_library_stops_waits_for_the_games_handler(self):
        # The library's exit puts back the default handlers, which would end
        # the game at once (status -n); the game holds the signals until its
        # own handler is back.
        # (case, keys held to end the game, signal raised once the library is down)
        for case, keys, signum in [
                ("SIGTERM after Esc", ["Escape"], signal.SIGTERM),
                ("SIGINT after Ctrl+Alt+End", ["ctrl", "alt", "End"], signal.SIGINT)]:
            with self.subTest(case):
                self.fresh_workdir()
                game = self.start_traced_game(raise_after=f"allegro_exit:{signum}")
                game.wait_ready()
                status = game.hold_until_exit(keys)
                self.assert_ended_normally(game, status, 128 + signum)
                self.assertEqual(self.calls()[-1], f"raise {signum}")
                self.assert_shut_down_in_order()

    def call_names(self):
        return [c.split(" ")[0] for c in self.calls()]

    def test_a_signal_on_a_failed_start_ends_it_with_128_plus_n(self):
        # ludek.bmp, missing, never reaches the loader; the buffer is released
        # (the other three bitmaps were never made).
        failed_start = ["allegro_init"]
        released = ["destroy_bitmap"] * 4

        with self.subTest("before the message box: no box is shown"):
            self.fresh_workdir()
            os.remove(self.path("ludek.bmp"))
            game = self.start_traced_game(raise_after=f"allegro_init:{signal.SIGTERM}")
            self.assert_ended_normally(game, game.wait_exit(), 128 + signal.SIGTERM)
            self.assertEqual(self.call_names(),
                             failed_start + ["raise"] + released + ["allegro_exit"])

        with self.subTest("to the game while the box is up: it ends once the box goes"):
            self.fresh_workdir()
            os.remove(self.path("ludek.bmp"))
            game = self.start_traced_game()
            game.message_box()
            os.kill(game.proc.pid, signal.SIGTERM)
            harness.wait_until("the game to take the signal",
                               lambda: not signal_pending(game.proc.pid, signal.SIGTERM), 10)
            game.dismiss_message_box()
            self.assert_ended_normally(game, game.wait_exit(), 128 + signal.SIGTERM)
            self.assertEqual(self.call_names(),
                             failed_start + released + ["allegro_message", "allegro_exit"])

        with self.subTest("to the box's process group, as Ctrl+C in a terminal"):
            self.fresh_workdir()
            os.remove(self.path("ludek.bmp"))
            game = self.start_traced_game()
            game.message_box()
            os.killpg(game.proc.pid, signal.SIGINT)  # the box ends with it
            self.assert_ended_normally(game, game.wait_exit(), 128 + signal.SIGINT)
            self.assertEqual(self.call_names(),
                             failed_start + released + ["allegro_message", "allegro_exit"])

    def test_the_core_check_sees_a_core(self):
        """SIGQUIT is left to the library, whose handler ends in a core dump:
        where that core shows, the checks above would see one too."""
        if core_name_prefix() is None:
            self.skipTest(f"cores go to {core_pattern()!r}, not the working directory")
        if resource.getrlimit(resource.RLIMIT_CORE)[0] == 0:
            self.skipTest("core dumps are not allowed here")
        game = self.start_traced_game()
        game.wait_ready()
        os.kill(game.proc.pid, signal.SIGQUIT)
        status = game.wait_exit(timeout=60)
        self.assertIn(status, (-signal.SIGQUIT, -signal.SIGABRT))
        prefix = core_name_prefix()
        self.assertTrue([n for n in os.listdir(self.workdir) if n.startswith(prefix)],
                        os.listdir(self.workdir))


if __name__ == "__main__":
    harness.main()
