// The clock through the host: the hour and minute hands, the chronograph
// (stop and restart, reset, minute carry, a host clock set backwards), the
// bezel and the time-setting buttons.
#include <cmath>

#include "contract/key_events.h"
#include "tests/instruments/instrument_bed.h"

namespace {

using namespace instrument_bed;

// Elements and mouse areas are numbered separately: 3 is the chronograph's minute hand as an
// element, but the start and stop button as an area.
constexpr unsigned seconds_hand = 0, minute_hand = 1, hour_hand = 2, chrono_minutes_hand = 3, bezel = 4,
                   set_indicator = 5;
constexpr unsigned bezel_left = 0, bezel_right = 1, reset_button = 2, start_stop = 3, set_button = 4,
                   hours_down = 5, minutes_down = 6, hours_up = 7, minutes_up = 8;

class Clock : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        ASSERT_TRUE(install(montre));
        // A known host time is set and one frame run before the test begins, so the clock has
        // already seen this time when the chronograph starts.
        host.set_seconds_base(1000);
        frames(1);
    }
    // Joins both hands into seconds, as the seconds hand alone starts again each minute: 1 minute
    // and 10 seconds give 70.
    double chrono() const { return value(montre, chrono_minutes_hand) * 60 + value(montre, seconds_hand); }
};

// The hour hand runs on a 12-hour dial and moves with the minutes: 15:30 gives 3 + 30/60 = 3.5,
// and 0:45 gives 0.75.
TEST_F(Clock, hands_show_the_simulator_time) {
    set(var("mv_clock_hours"), 15);
    set(var("mv_clock_minutes"), 30);
    frames(1);
    EXPECT_NEAR(value(montre, hour_hand), 3.5, 1e-5);
    EXPECT_EQ(value(montre, minute_hand), 30) << "drawn from the hand's own record";
    set(var("mv_clock_hours"), 0);
    set(var("mv_clock_minutes"), 45);
    frames(1);
    EXPECT_NEAR(value(montre, hour_hand), 0.75, 1e-5);
}

// Readings taken while it runs allow a second of tolerance. The stopped reading must stay exactly
// equal over 30 seconds, and the restart must not add that pause.
TEST_F(Clock, chronograph_restarts_from_the_seconds_shown_and_resets_while_running) {
    click(montre, start_stop);
    host.run_seconds(70);
    frames(2);
    click(montre, start_stop);
    frames(1);
    const double stopped = chrono();
    EXPECT_NEAR(stopped, 70, 1);
    host.run_seconds(30);
    EXPECT_EQ(chrono(), stopped);
    click(montre, start_stop);
    host.run_seconds(5);
    EXPECT_NEAR(chrono(), stopped + 5, 1);
    click(montre, reset_button);
    frames(1);
    EXPECT_EQ(chrono(), 0);
    host.run_seconds(3);
    EXPECT_NEAR(chrono(), 3, 1) << "runs on from 0";
}

// The minute hand counts 0 to 15 and then returns, so 16 minutes and 10 seconds show as 0 minutes
// and 10 seconds, not as 1 minute.
TEST_F(Clock, chronograph_minutes_return_to_zero_after_fifteen) {
    click(montre, start_stop);
    host.run_seconds(16 * 60 + 10);
    frames(20);
    EXPECT_EQ(value(montre, chrono_minutes_hand), 0);
    EXPECT_NEAR(value(montre, seconds_hand), 10, 2);
}

TEST_F(Clock, a_clock_set_backwards_keeps_the_chronograph_time) {
    click(montre, start_stop);
    host.run_seconds(20);
    const double shown_before = chrono();
    // The host time jumps far below the time of the start. The negative difference must not reach
    // the hands, and counting goes on from the new base.
    host.set_seconds_base(-100000);
    frames(5);
    EXPECT_LE(chrono(), shown_before + 1);
    EXPECT_GE(chrono(), shown_before);
    host.run_seconds(10);
    EXPECT_NEAR(chrono(), shown_before + 10, 1);
}

// A click turns the bezel by 6 degrees and the angle wraps: left from 0 gives 354, then two clicks
// right pass 0 and give 6.
TEST_F(Clock, bezel_turns_round_and_time_setting_needs_the_set_mode) {
    click(montre, bezel_left);
    frames(1);
    EXPECT_EQ(value(montre, bezel, 2), 354);
    click(montre, bezel_right);
    click(montre, bezel_right);
    frames(1);
    EXPECT_EQ(value(montre, bezel, 2), 6);
    // Outside the set mode the click must send no key event at all; the same click is counted once
    // the mode is on.
    click(montre, hours_down);
    EXPECT_EQ(events(key_clock_hours_dec), 0u);
    click(montre, set_button);
    frames(1);
    EXPECT_TRUE(shown(montre, set_indicator));
    set(var("mv_clock_hours"), 15);
    set(var("mv_clock_minutes"), 30);
    click(montre, hours_down);
    click(montre, minutes_up);
    EXPECT_EQ(events(key_clock_hours_dec), 1u);
    EXPECT_EQ(events(key_clock_minutes_inc), 1u);
    frames(1);
    EXPECT_NEAR(value(montre, hour_hand), 2 + 31 / 60.0, 1e-5) << "the host clock moved to 14:31";
}

// The setting buttons move the host clock a minute or an hour, the minutes
// carrying into the hours, round midnight both ways.
TEST_F(Clock, setting_buttons_step_the_host_clock_round_midnight) {
    // The set mode stays on for the whole table, so it is switched once; a second click inside the
    // loop could switch it off.
    click(montre, set_button);
    const struct { double h, m; unsigned area; double h_after, m_after; } cases[] = {
        {23, 59, minutes_up, 0, 0},   {0, 0, minutes_down, 23, 59}, {0, 30, hours_down, 23, 30},
        {23, 10, hours_up, 0, 10},    {12, 0, hours_up, 13, 0},     {9, 59, minutes_up, 10, 0},
        {std::nan(""), 5, minutes_down, 0, 4},
    };
    // Each case writes both variables, so none depends on the one before. An hour that is not a
    // number counts as 0: with 5 minutes, one minute down gives 0:04.
    for (const auto& c : cases) {
        set(var("mv_clock_hours"), c.h);
        set(var("mv_clock_minutes"), c.m);
        click(montre, c.area);
        // The variables are read straight after the click, without a frame, so the step has to be
        // made by the click itself.
        EXPECT_EQ(host.vars().get(var("mv_clock_hours")), c.h_after) << c.h << ":" << c.m;
        EXPECT_EQ(host.vars().get(var("mv_clock_minutes")), c.m_after) << c.h << ":" << c.m;
    }
}

} // namespace
