// The main loop's order of logic steps and frames, driven by a fake tick count.
#include <allegro.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

TEST(TickCounter, IncrementAddsOneStep) {
    speed = 0;
    increment_speed();
    increment_speed();
    EXPECT_EQ(speed.load(), 2);
    speed = 0;
}

} // namespace
