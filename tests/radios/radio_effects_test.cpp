// The host's model of the radio knobs: COM and NAV whole MHz and fraction
// wrapping apart inside their bands, the ADF's digits in 100 to 1799.9 kHz
// through its calculator answers, the transponder's octal digits, and the
// ADF 1 and audio states. Then the radio set-up scenario, end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "contract/key_events.h"
#include "host/host.h"
#include "host/scenario.h"
#include "tests/radios/radio_bed.h"

namespace {

using namespace radio_bed;

// These tests drive a bare host with no gauge installed, so what they check is the host's own
// answer to a key event. GoogleTest builds a new fixture for each test, so no radio state carries
// over between tests, though the cases of one table share a host.
class RadioEffects : public ::testing::Test {
protected:
    // The event goes straight to the host's key service with value 0, so a knob step carries its
    // meaning in the event id alone.
    void press(uint32_t event) { host.service_key_event(zt6k::KeyService::trigger, event, 0); }
    int32_t bcd(uint32_t frequency) { return host.vars().get_int(frequency); }
    zt6k::Host host;
};

TEST_F(RadioEffects, vhf_knobs_step_and_wrap_inside_the_band_each_knob_on_its_own) {
    struct Case {
        const char* what;
        uint32_t frequency;
        int32_t start;
        uint32_t event;
        int32_t after;
    };
    // Frequencies are four BCD digits with the leading 1 of the MHz left out, so 0x1850 is 118.50.
    // COM MHz run from 18 to 36, NAV from 08 to 17. The last digit of a 25 kHz step is dropped:
    // .025 is stored as 02 and .075 as 07, so 0x1807 goes up to 0x1810. The unset case is brought
    // to 0x1800 before the step, which then gives 0x1900.
    const Case cases[] = {
        {"COM MHz up", var("mv_com1_freq_bcd"), 0x1850, key_com1_left_inc, 0x1950},
        {"COM MHz wraps top to bottom", var("mv_com1_freq_bcd"), 0x3697, key_com1_left_inc, 0x1897},
        {"COM MHz wraps bottom to top", var("mv_com2_freq_bcd"), 0x1800, key_com2_left_dec, 0x3600},
        {"COM 25 kHz up from .00", var("mv_com1_freq_bcd"), 0x1800, key_com1_right_inc, 0x1802},
        {"COM 25 kHz up from .07", var("mv_com2_freq_bcd"), 0x1807, 66440, 0x1810},
        {"COM fraction wraps without carrying", var("mv_com1_freq_bcd"), 0x1897, key_com1_right_inc, 0x1800},
        {"COM fraction wraps down", var("mv_com2_freq_bcd"), 0x2100, key_com2_right_dec, 0x2197},
        {"NAV MHz wraps", var("mv_nav1_freq_bcd"), 0x1795, key_nav1_left_inc, 0x0895},
        {"NAV 50 kHz down wraps", var("mv_nav2_freq_bcd"), 0x0800, key_nav2_right_dec, 0x0895},
        {"NAV 50 kHz up", var("mv_nav1_freq_bcd"), 0x1030, key_nav1_right_inc, 0x1035},
        {"an unset COM comes to the band edge first", var("mv_com1_freq_bcd"), 0x0000, key_com1_left_inc, 0x1900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing the start value before each press keeps a case independent of what the one
        // before left in the same variable.
        host.vars().set_int(c.frequency, c.start);
        press(c.event);
        // Hex shows the BCD digits as they would be read on the box; the macro's own message
        // prints them in decimal.
        EXPECT_EQ(bcd(c.frequency), c.after) << std::hex << bcd(c.frequency);
    }
}

TEST_F(RadioEffects, adf_digits_wrap_apart_in_100_to_1799_khz) {
    const std::string adf = adf1_frequency;
    // Each receiver answers from the start, at the bottom of the band.
    EXPECT_EQ(host.calculator_answer(adf), 100.0);
    EXPECT_EQ(host.calculator_answer(adf2_frequency), 100.0);
    struct Case {
        double start;
        uint32_t event;
        double after;
    };
    // Digit 1 is the hundreds and runs from 1 to 17, so 1715 goes up to 115. The lower digits run
    // from 0 to 9 without a carry, so 490 goes to 400. A bad start is put right before the step:
    // NaN becomes 100 and then 101, while 5000 becomes 1799.9, whose tenths then wrap to give
    // 1799.0.
    const Case cases[] = {
        {415.0, key_adf1_digit1_inc, 515.0},     {1715.0, key_adf1_digit1_inc, 115.0},
        {115.0, key_adf1_digit1_dec, 1715.0},    {490.0, key_adf1_digit2_inc, 400.0},
        {409.0, key_adf1_digit3_inc, 400.0},     {400.0, key_adf1_digit3_dec, 409.0},
        {352.9, key_adf1_tenths_inc, 352.0},     {352.0, key_adf1_tenths_dec, 352.9},
        {std::numeric_limits<double>::quiet_NaN(), key_adf1_digit3_inc, 101.0},
        {5000.0, key_adf1_tenths_inc, 1799.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        host.set_calculator(adf, c.start);
        press(c.event);
        // An empty answer becomes -1, which is outside the band, so it fails the comparison
        // instead of being dereferenced.
        EXPECT_DOUBLE_EQ(host.calculator_answer(adf).value_or(-1), c.after);
    }
    host.set_calculator(adf2_frequency, 415.0);
    press(key_adf2_digit2_dec);
    EXPECT_DOUBLE_EQ(host.calculator_answer(adf2_frequency).value_or(-1), 405.0);
}

TEST_F(RadioEffects, transponder_digits_wrap_0_to_7) {
    // Digit 1 is the leftmost: 7 wraps up to 0, digit 2 wraps from 0 down to 7, and digit 4 wraps
    // from 7 to 0. Digit 3 is left alone, giving 0x0770.
    host.vars().set_int(var("mv_xpdr_code"), 0x7077);
    press(key_xpdr_digit1_inc);
    press(key_xpdr_digit2_dec);
    press(key_xpdr_digit4_inc);
    EXPECT_EQ(bcd(var("mv_xpdr_code")), 0x0770);
}

TEST_F(RadioEffects, adf1_and_audio_events_set_their_states) {
    press(key_adf1_on);
    EXPECT_EQ(host.vars().get(var("mv_adf1_on")), 1.0);
    press(key_adf1_off);
    EXPECT_EQ(host.vars().get(var("mv_adf1_on")), 0.0);
    press(key_audio_b_on);
    EXPECT_EQ(host.vars().get(var("mv_audio_b")), 1.0);
    // Set by hand first, so that the off event has a state to clear.
    host.vars().set(var("mv_audio_b_aux"), 1.0);
    press(key_audio_b_aux_off);
    EXPECT_EQ(host.vars().get(var("mv_audio_b_aux")), 0.0);
    // D alone and D off are one selector.
    press(key_audio_d_only_on);
    press(key_audio_d_off_on);
    EXPECT_EQ(host.vars().get(var("mv_audio_d_off")), 1.0);
    EXPECT_EQ(host.vars().get(var("mv_audio_d_only")), 0.0);
    press(key_audio_d_and_c_toggle);
    EXPECT_EQ(host.vars().get(var("mv_audio_d_and_c")), 1.0);
    press(key_audio_d_and_c_toggle);
    EXPECT_EQ(host.vars().get(var("mv_audio_d_and_c")), 0.0);
}

class RadioSetup : public RadioBed {};

TEST_F(RadioSetup, scenario_tunes_every_box_by_its_knobs_and_turns_the_volume_down_and_back) {
    std::ifstream file(RADIO_SETUP_SCENARIO);
    ASSERT_TRUE(file) << RADIO_SETUP_SCENARIO;
    std::ostringstream out;
    zt6k::ScenarioRunner runner(host, out);
    // The checks below read the state the scenario leaves, so a run that fails ends the test here
    // with the runner's error.
    ASSERT_TRUE(runner.run(file, "radio_setup.scn")) << runner.error();

    EXPECT_EQ(host.vars().get_int(var("mv_com1_freq_bcd")), 0x2190);
    EXPECT_EQ(host.vars().get_int(var("mv_com2_freq_bcd")), 0x1870);
    EXPECT_EQ(host.vars().get_int(var("mv_nav1_freq_bcd")), 0x1030);
    EXPECT_EQ(host.vars().get_int(var("mv_nav2_freq_bcd")), 0x1360);
    EXPECT_EQ(host.vars().get_int(var("mv_xpdr_code")), 0x4521);
    EXPECT_EQ(host.calculator_answer(adf1_frequency), 352.5);
    EXPECT_EQ(host.calculator_answer(adf2_frequency), 415.0);
    EXPECT_EQ(host.vars().get(var("mv_adf1_on")), 1.0);
    // Five drums show a four-digit code: the first carries the leading 1 that the BCD leaves out,
    // so 0x2190 reads 1 2 1 9 0.
    EXPECT_EQ(drums(com1, 5), (std::vector<double>{1, 2, 1, 9, 0}));
    EXPECT_EQ(drums(transponder, 4), (std::vector<double>{4, 5, 2, 1}));
    EXPECT_EQ(value(audio, 0), 0.0); // the knob back at its middle
    // The middle CLICK sounded ten decibels below the other two.
    std::vector<int32_t> click_volumes;
    for (const pf::Call& c : pf::calls())
        if (c.operation == "set_volume" && c.subject == "CLICK") click_volumes.push_back(static_cast<int32_t>(c.argument));
    // This must stop the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(click_volumes.empty());
    // Volumes are in hundredths of a decibel, so -3000 is the ten decibels below -2000. The last
    // entry shows that the volume came back up.
    EXPECT_EQ(click_volumes.back(), -2000);
    EXPECT_NE(std::find(click_volumes.begin(), click_volumes.end(), -3000), click_volumes.end());
    const std::string text = out.str();
    for (const char* step : {"1. power", "2. COM 1", "5. ADF 1", "7. squawk", "8. master volume"})
        EXPECT_NE(text.find(step), std::string::npos) << step;
    // The scenario checks each box as it is tuned, and all of it held; the drum
    // digits, the ADF frequencies and the CLICK volumes are checked here only.
    EXPECT_GT(runner.checks(), 0u);
    // The newlines at both ends make the summary match as a whole line, with the runner's own
    // count in it.
    EXPECT_NE(text.find("\nPASS: " + std::to_string(runner.checks()) + " checks\n"), std::string::npos);
}

} // namespace
