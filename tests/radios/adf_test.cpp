// The two ADF boxes and the ADF2 view: the calculator's frequency on the
// drums (bad answers included), the tenths window, the knobs and tenths mode,
// ADF1's host on/off state, and ADF2's pictures and window selector.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "module/host_vars.h"
#include "panel/panel_toggles.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "tests/radios/radio_bed.h"

namespace {

using namespace radio_bed;

constexpr unsigned thousands = 0, hundreds = 1, tenths_drum = 4;
// Areas of both boxes.
constexpr unsigned knob3_up = 4, knob3_down = 5, tenths_button = 6, power_down = 7, power_up = 8, mode_up = 9,
                   mode_down = 10, window_selector = 11;
// Elements after the drums: ADF1 has no frame picture, so its pictures sit one lower.
struct Pictures {
    unsigned mode_down, mode_up, power_down, power_up;
};
constexpr Pictures adf1_pictures{5, 6, 7, 8};
constexpr Pictures adf2_pictures{6, 7, 8, 9};
constexpr unsigned adf2_frame = 5;
constexpr unsigned view_power_up = 1, view_power_down = 2, view_frame = 3;

class Adf : public RadioBed {
protected:
    void SetUp() override {
        RadioBed::SetUp();
        ASSERT_TRUE(install(adf1));
        ASSERT_TRUE(install(adf2));
        frequency(adf1_frequency, 415.0);
        frequency(adf2_frequency, 415.0);
    }
    void frequency(const char* expression, double khz) { host.set_calculator(expression, khz); }
};

TEST_F(Adf, drums_show_the_frequency_and_a_bad_answer_reads_zero_or_saturates) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double khz;
        std::vector<double> first_four; // thousands (0 blank, 1), hundreds, tens, units
    };
    const Case cases[] = {
        {415.0, {0, 4, 1, 5}},
        {1234.5, {1, 2, 3, 4}},
        {1799.0, {1, 7, 9, 9}},
        {nan, {0, 0, 0, 0}},
        {-5.0, {0, 0, 0, 0}},
        {-inf, {0, 0, 0, 0}},
        // Beyond the counter: it stands at 4294967295 kHz rather than wrapping.
        {1e12, {1, 42949662, 9, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.khz);
        frequency(adf1_frequency, c.khz);
        frames(60);
        EXPECT_EQ(drums(adf1, 4), c.first_four);
    }
}

TEST_F(Adf, thousands_drum_passes_the_blank_cell_each_way) {
    frames(30);
    frequency(adf1_frequency, 1000.0);
    EXPECT_EQ(roll(adf1, thousands, 5), (std::vector<double>{1.9, 1.65, 1.4, 1.15, 1.0}));
    frequency(adf1_frequency, 999.0);
    EXPECT_EQ(roll(adf1, thousands, 5), (std::vector<double>{1.25, 1.5, 1.75, 2.0, 0.0}));
}

TEST_F(Adf, tenths_drum_stops_near_a_target_that_is_not_a_whole_digit) {
    frequency(adf1_frequency, 999.9); // tenths target 8.999999999999773
    click(adf1, tenths_button);
    frames(60);
    EXPECT_DOUBLE_EQ(value(adf1, tenths_drum, 1), 9.15); // rolled back over 0, it never lands on 9
    EXPECT_TRUE(shown(adf1, tenths_drum));
}

TEST_F(Adf, tenths_window_shows_for_100_ticks_after_the_last_action) {
    EXPECT_FALSE(shown(adf1, tenths_drum));
    click(adf1, tenths_button); // tenths mode on
    frames(1);
    const double stamp = host.ticks();
    EXPECT_TRUE(shown(adf1, tenths_drum));
    frames(59);
    click(adf1, knob3_up); // 60 ticks in: the window restarts one frame later
    frames(1);
    click(adf1, tenths_button); // tenths mode off: the window still runs out
    frames(100);
    EXPECT_EQ(host.ticks(), stamp + 160);
    EXPECT_TRUE(shown(adf1, tenths_drum));
    frames(1);
    EXPECT_FALSE(shown(adf1, tenths_drum));
}

// The host evaluates every element of a drawn gauge, hidden or not, so the
// hidden tenths drum follows the frequency and shows the right digit at once
// when the window opens.
TEST_F(Adf, hidden_tenths_drum_keeps_rolling) {
    frequency(adf1_frequency, 415.6);
    frames(30);
    EXPECT_FALSE(shown(adf1, tenths_drum));
    EXPECT_NEAR(value(adf1, tenths_drum, 1), 6.0, 0.2);
}

TEST_F(Adf, third_knob_sends_digit_events_or_tenths_events_by_mode_without_supply) {
    struct Box {
        std::string gauge;
        uint32_t digit_events[6];
        uint32_t tenths_up, tenths_down;
    };
    const Box boxes[] = {
        {adf1,
         {key_adf1_digit1_inc, key_adf1_digit1_dec, key_adf1_digit2_inc, key_adf1_digit2_dec, key_adf1_digit3_inc,
          key_adf1_digit3_dec},
         key_adf1_tenths_inc, key_adf1_tenths_dec},
        {adf2,
         {key_adf2_digit1_inc, key_adf2_digit1_dec, key_adf2_digit2_inc, key_adf2_digit2_dec, key_adf2_digit3_inc,
          key_adf2_digit3_dec},
         key_adf2_tenths_inc, key_adf2_tenths_dec},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.gauge);
        frames(1);
        sent();
        for (unsigned area = 0; area < 6; ++area) {
            EXPECT_EQ(click(b.gauge, area), 0);
            EXPECT_EQ(sent(), (Sent{{b.digit_events[area], 0}}));
        }
        frames(1);
        EXPECT_FALSE(shown(b.gauge, tenths_drum)); // digit turns raise no tenths request
        click(b.gauge, tenths_button);
        click(b.gauge, knob3_up);
        click(b.gauge, knob3_down);
        EXPECT_EQ(sent(), (Sent{{b.tenths_up, 0}, {b.tenths_down, 0}}));
        frames(1);
        EXPECT_TRUE(shown(b.gauge, tenths_drum));
        host.hold(b.gauge, knob3_up, 3);
        EXPECT_EQ(events(b.tenths_up), 4u);
    }
}

TEST_F(Adf, adf1_switch_keeps_the_host_state_in_step_with_its_supply) {
    struct Case {
        bool switch_up;
        uint8_t radio1;
        double host_state;
        Sent expected;
    };
    const Case cases[] = {
        {true, 1, 0.0, {{key_adf1_on, 0}}},
        {true, 1, 1.0, {}},
        {true, 0, 1.0, {{key_adf1_off, 0}}},
        {true, 0, 0.0, {}},
        {false, 1, 1.0, {{key_adf1_off, 0}}},
        {false, 1, 0.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switch_up << " " << int(c.radio1) << " " << c.host_state);
        click(adf1, c.switch_up ? power_up : power_down);
        elec_radio1_powered = c.radio1;
        set(mv_adf1_on.id, c.host_state);
        sent();
        frames(1);
        EXPECT_EQ(sent(), c.expected);
        EXPECT_EQ(shown(adf1, adf1_pictures.power_up), c.switch_up);
        EXPECT_EQ(shown(adf1, adf1_pictures.power_down), !c.switch_up);
    }
}

TEST_F(Adf, switches_click_only_when_they_move) {
    with_sounds();
    click(adf1, power_down); // already down
    click(adf1, mode_up);    // already up
    EXPECT_EQ(clicks(), 0u);
    click(adf1, power_up);
    click(adf1, mode_down);
    click(adf1, mode_down);
    EXPECT_EQ(clicks(), 2u);
    frames(1);
    EXPECT_TRUE(shown(adf1, adf1_pictures.mode_down));
    EXPECT_FALSE(shown(adf1, adf1_pictures.mode_up));
    click(adf1, tenths_button);
    click(adf1, knob3_up);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(Adf, adf2_switch_moves_pictures_on_both_views_and_sends_nothing) {
    ASSERT_TRUE(install(adf2_view));
    elec_radio1_powered = 1;
    set(mv_adf1_on.id, 0.0);
    frames(1);
    EXPECT_FALSE(shown(adf2_view, view_power_up));
    EXPECT_TRUE(shown(adf2_view, view_power_down));
    sent();
    click(adf2, power_up);
    frames(1);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(shown(adf2, adf2_pictures.power_up));
    EXPECT_FALSE(shown(adf2, adf2_pictures.power_down));
    EXPECT_TRUE(shown(adf2_view, view_power_up));
    EXPECT_FALSE(shown(adf2_view, view_power_down));
}

TEST_F(Adf, adf2_window_selector_and_view_toggle_the_adf2_com2_window) {
    ASSERT_TRUE(install(adf2_view));
    host.set_window_toggle_result(7);
    EXPECT_EQ(click(adf2, window_selector), 7);
    EXPECT_EQ(click(adf2_view, 0), 7);
    frames(1);
    EXPECT_FALSE(shown(adf2, adf2_frame));
    EXPECT_FALSE(shown(adf2_view, view_frame));
    panel_show_click_areas = 1;
    frames(1);
    EXPECT_TRUE(shown(adf2, adf2_frame));
    EXPECT_TRUE(shown(adf2_view, view_frame));
}

TEST_F(Adf, view_and_box_drawn_together_roll_the_shared_thousands_drum_twice_as_fast) {
    ASSERT_TRUE(install(adf2_view));
    frames(30);
    frequency(adf2_frequency, 1000.0);
    frames(1);
    // Both elements move one state: ADF2 draws it first, then the view.
    EXPECT_DOUBLE_EQ(value(adf2, thousands, 1), 1.9);
    EXPECT_DOUBLE_EQ(value(adf2_view, 0, 1), 1.65);
    frames(1);
    EXPECT_DOUBLE_EQ(value(adf2_view, 0, 1), 1.15);
}

} // namespace
