// The main loop's order of logic steps and frames, driven by a fake tick count,
// and where it ends on Esc or a quit signal.
#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/quit_signals.h"
#include "platform/read_input.h"
#include "shell/main_loop.h"
#include "shell/tick_counter.h"

namespace {

std::string trace; // 't' for a logic step, 'f' for a frame
int frames_until_esc = 0;
int steps_owed_meanwhile = 0; // steps the "timer" adds during the first step

void fake_tick(game &) {
    trace += 't';
    if (steps_owed_meanwhile > 0) {
        speed += steps_owed_meanwhile;
        steps_owed_meanwhile = 0;
    }
}

void fake_frame(game &) {
    trace += 'f';
    if (--frames_until_esc == 0)
        key[KEY_ESC] = 1;
    else
        speed += 1; // one step owed before the next pass
}

struct loop_case {
    const char *name;
    int owed_at_start;
    int owed_during_first_step;
    int frames;
    bool esc_at_start;
    std::string expected;
};

void PrintTo(const loop_case &c, std::ostream *os) {
    *os << c.name;
}

class MainLoop : public ::testing::TestWithParam<loop_case> {};

TEST_P(MainLoop, RunsOwedStepsThenOneFrame) {
    const loop_case &c = GetParam();
    trace.clear();
    speed = c.owed_at_start;
    steps_owed_meanwhile = c.owed_during_first_step;
    frames_until_esc = c.frames;
    key[KEY_ESC] = c.esc_at_start ? 1 : 0;

    game g;
    run_main_loop(g, fake_tick, fake_frame);

    EXPECT_EQ(trace, c.expected);
    key[KEY_ESC] = 0;
}

INSTANTIATE_TEST_SUITE_P(Passes, MainLoop,
                         ::testing::Values(
                             // Esc held when the loop is reached: no step and no frame.
                             loop_case{"EscAtStart", 5, 0, 1, true, ""},
                             // Steps owed during start-up all run before the first frame.
                             loop_case{"StartUpBacklog", 3, 0, 1, false, "tttf"},
                             // A pass with nothing owed still draws its frame.
                             loop_case{"NothingOwed", 0, 0, 1, false, "f"},
                             // Steps the timer adds while a pass runs are run in the same pass.
                             loop_case{"OwedMeanwhile", 1, 2, 1, false, "tttf"},
                             // Esc seen only at the top of a pass: the pass ends with its frame.
                             loop_case{"SeveralPasses", 2, 0, 3, false, "ttftftf"},
                             // A half-second stall: fifty steps back to back, then one frame.
                             loop_case{"CatchUp", 50, 0, 1, false, std::string(50, 't') + "f"}),
                         [](const ::testing::TestParamInfo<loop_case> &info) {
                             return std::string(info.param.name);
                         });

// The keys that end the game: Esc, and Ctrl+Alt+End, the library's own
// emergency exit, which the game reads as a key. End with only one of Ctrl
// and Alt does not end it.
struct quit_key_case {
    const char *name;
    int key_pressed;
    int shifts;
    bool quits;
};

class QuitKeys : public ::testing::TestWithParam<quit_key_case> {};

TEST_P(QuitKeys, EndTheGame) {
    const quit_key_case &c = GetParam();
    key[c.key_pressed] = 1;
    key_shifts = c.shifts;
    EXPECT_EQ(quit_requested(), c.quits);
    key[c.key_pressed] = 0;
    key_shifts = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, QuitKeys,
    ::testing::Values(quit_key_case{"Esc", KEY_ESC, 0, true},
                      quit_key_case{"CtrlAltEnd", KEY_END, KB_CTRL_FLAG | KB_ALT_FLAG, true},
                      quit_key_case{"End", KEY_END, 0, false},
                      quit_key_case{"CtrlEnd", KEY_END, KB_CTRL_FLAG, false},
                      quit_key_case{"AltEnd", KEY_END, KB_ALT_FLAG, false},
                      quit_key_case{"CtrlAltDel", KEY_DEL, KB_CTRL_FLAG | KB_ALT_FLAG, false}),
    [](const ::testing::TestParamInfo<quit_key_case> &info) {
        return std::string(info.param.name);
    });

// Quit signals, raised in the first frame. Each run is a child process of
// its own (a death test): a caught signal stays caught for good.
struct signal_case {
    const char *name;
    std::vector<int> signals;
    int expected_status;
};

std::vector<int> signals_to_raise;

void frame_raising_signals(game &) {
    trace += 'f';
    for (int signum : signals_to_raise)
        raise(signum);
    signals_to_raise.clear();
    speed += 1; // a step owed: the next pass would run it
}

class QuitSignal : public ::testing::TestWithParam<signal_case> {};

// Seen where Esc is, at the top of the next pass: the pass that took it
// ends with its frame and no step runs after it. The first signal caught
// gives the exit status.
TEST_P(QuitSignal, EndsTheLoopAtTheTopOfTheNextPass) {
    const signal_case &c = GetParam();
    EXPECT_EXIT(
        {
            catch_quit_signals();
            trace.clear();
            key[KEY_ESC] = 0;
            speed = 2;
            signals_to_raise = c.signals;
            game g;
            run_main_loop(g, fake_tick, frame_raising_signals);
            std::_Exit(trace == "ttf" ? exit_status(0) : 1);
        },
        ::testing::ExitedWithCode(c.expected_status), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal,
                         ::testing::Values(signal_case{"Term", {SIGTERM}, 128 + SIGTERM},
                                           signal_case{"Int", {SIGINT}, 128 + SIGINT},
                                           signal_case{"Hup", {SIGHUP}, 128 + SIGHUP},
                                           signal_case{"FirstCounts", {SIGHUP, SIGTERM}, 129}),
                         [](const ::testing::TestParamInfo<signal_case> &info) {
                             return std::string(info.param.name);
                         });

// The library's timer thread counts steps while the main loop takes them:
// every step counted runs once, however the two interleave (a count or a
// take that is not one atomic step loses some).
int steps_run = 0;
std::atomic<bool> timer_done{false};

void count_step(game &) {
    steps_run++;
}

void frame_until_the_timer_is_done(game &) {
    if (timer_done.load() && speed.load() == 0)
        key[KEY_ESC] = 1;
}

TEST(TickCounter, EveryStepCountedOnTheTimerThreadRunsOnce) {
    constexpr int counted = 200000;
    speed = 0;
    steps_run = 0;
    timer_done = false;
    key[KEY_ESC] = 0;
    std::thread timer([] {
        for (int i = 0; i < counted; i++)
            increment_speed();
        timer_done = true;
    });
    game g;
    run_main_loop(g, count_step, frame_until_the_timer_is_done);
    timer.join();
    EXPECT_EQ(steps_run, counted);
    EXPECT_EQ(speed.load(), 0);
    key[KEY_ESC] = 0;
}

} // namespace
