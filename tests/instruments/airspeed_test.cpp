// The airspeed indicator through the host: the needle's climb and drop, the
// reference speeds and presets from the total weight and flaps, the read-out
// window (also below 100 kt), the bug clicks and the take-off callouts.
#include <string>

#include "platform/stand_in.h"
#include "tests/instruments/instrument_bed.h"

namespace {

using namespace instrument_bed;
namespace pf = platform_stand_in;

// Element numbers of the indicator. Each units drum directly follows its tens drum, and
// readout_line depends on that.
constexpr unsigned upper_tens = 1, upper_units = 2, lower_tens = 4, lower_units = 5, labels_in_flight = 6,
                   labels_on_ground = 7, take_off_lit = 9, upper_bug = 10, lower_bug = 11, airspeed = 13;
// Click areas, numbered separately from the elements above. The repeater is clicked with the same
// numbers.
constexpr unsigned lower_down = 0, lower_up = 1, upper_down = 2, upper_up = 3, landing_speeds = 4,
                   take_off_speeds = 5, readout = 6;
const std::string weight = "(A:TOTAL WEIGHT,kilogram)";

class Airspeed : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        ASSERT_TRUE(install(ias));
        set(var("mv_on_ground"), 1.0);
    }
    // Puts a line together from its two drums with a fixed leading hundred: 3 and 9 read as 139.
    // It can therefore express only 100 to 199 and is no use for speeds below 100 kt.
    int readout_line(unsigned tens) const { return 100 + 10 * int(value(ias, tens, 1)) + int(value(ias, tens + 1, 1)); }
};

// The first frame at zero gives the needle a known start. A jump to 150 then takes 15 frames,
// while the fall back to zero takes one.
TEST_F(Airspeed, needle_climbs_ten_knots_a_frame_and_drops_at_once) {
    set(var("mv_indicated_airspeed"), 0);
    frames(1);
    EXPECT_EQ(value(ias, airspeed), 0);
    set(var("mv_indicated_airspeed"), 150);
    for (int k = 1; k <= 15; ++k) {
        frames(1);
        EXPECT_EQ(value(ias, airspeed), 10.0 * k);
    }
    set(var("mv_indicated_airspeed"), 0);
    frames(1);
    EXPECT_EQ(value(ias, airspeed), 0);
}

// At 43 t with flaps 15 the lines read 139 over 131 on the ground. Leaving the ground changes the
// lower line to 149 and swaps the labels without another click. The second click hides the whole
// window.
TEST_F(Airspeed, read_out_shows_vrf_and_vr_on_the_ground_and_vapp_in_flight) {
    host.set_calculator(weight, 43000);
    set(var("mv_flaps_lh_deg"), 15);
    click(ias, readout);
    frames(1);
    EXPECT_EQ(readout_line(upper_tens), 139);
    EXPECT_EQ(readout_line(lower_tens), 131);
    EXPECT_TRUE(shown(ias, labels_on_ground));
    EXPECT_FALSE(shown(ias, labels_in_flight));
    set(var("mv_on_ground"), 0.0);
    frames(1);
    EXPECT_EQ(readout_line(lower_tens), 149);
    EXPECT_TRUE(shown(ias, labels_in_flight));
    click(ias, readout);
    frames(1);
    EXPECT_FALSE(shown(ias, upper_tens));
    EXPECT_FALSE(shown(ias, labels_in_flight));
}

// Under about 14.6 t (or with no answer from the host) VRF is below 100 kt.
TEST_F(Airspeed, read_out_digits_stay_on_their_drums_below_a_hundred_knots) {
    // Zero stands for a host that gives no answer, 10 t is below the 14.6 t mark, and 90 t tries
    // the heavy end.
    for (double kg : {0.0, 10000.0, 90000.0}) {
        host.set_calculator(weight, kg);
        click(ias, readout);
        frames(1);
        for (unsigned e : {upper_tens, upper_units, lower_tens, lower_units}) {
            EXPECT_GE(value(ias, e, 1), 0) << kg;
            EXPECT_LE(value(ias, e, 1), 9) << kg;
        }
        // The button toggles the window, so this second click closes it and the next weight starts
        // from a hidden window again.
        click(ias, readout);
    }
}

TEST_F(Airspeed, presets_set_the_bugs_and_light_their_button_for_two_seconds) {
    host.set_calculator(weight, 43000);
    set(var("mv_flaps_lh_deg"), 15);
    frames(1);
    click(ias, take_off_speeds);
    frames(1);
    EXPECT_EQ(value(ias, lower_bug), 133);
    EXPECT_EQ(value(ias, upper_bug), 150);
    EXPECT_TRUE(shown(ias, take_off_lit));
    // Just over two seconds, so the light must have gone out by itself. The bugs are left where
    // the preset put them until the next one moves both.
    host.run_seconds(2.1);
    EXPECT_FALSE(shown(ias, take_off_lit));
    click(ias, landing_speeds);
    frames(1);
    EXPECT_EQ(value(ias, lower_bug), 139);
    EXPECT_EQ(value(ias, upper_bug), 164);
}

// The take-off preset leaves the bugs exactly three knots apart, the closest allowed. Raising the
// lower one to 148 from the repeater must therefore push the upper one from 150 to 151.
TEST_F(Airspeed, bugs_keep_three_knots_apart_and_repeater_clicks_move_them_too) {
    ASSERT_TRUE(install(iasmini));
    host.set_calculator(weight, 48760); // VRF 147.5: take-off bugs 147 and 150 with flaps up
    frames(1);
    click(ias, take_off_speeds);
    frames(1);
    ASSERT_EQ(value(ias, lower_bug), 147);
    click(iasmini, lower_up);
    frames(1);
    EXPECT_EQ(value(ias, lower_bug), 148);
    EXPECT_EQ(value(ias, upper_bug), 151);
    // Lowering widens the gap, so the upper bug is not dragged along: 48 clicks take the lower one
    // from 148 to 100, and one click takes the upper one from 151 to 150.
    for (int i = 0; i < 48; ++i) click(ias, lower_down);
    click(ias, upper_down);
    frames(1);
    EXPECT_EQ(value(ias, lower_bug), 100);
    EXPECT_EQ(value(ias, upper_bug), 150);
    EXPECT_EQ(value(iasmini, 0), 150);
    // Far more clicks than the way to either end needs, so the bugs must stop at 250 and 80.
    for (int i = 0; i < 300; ++i) click(ias, upper_up), click(ias, lower_down);
    frames(1);
    EXPECT_EQ(value(ias, upper_bug), 250);
    EXPECT_EQ(value(ias, lower_bug), 80);
}

TEST_F(Airspeed, take_off_run_calls_80_knots_v1_and_vr_once_each_and_again_after_a_rejected_run) {
    ASSERT_TRUE(install(electrical_bed::sound_master));
    host.set_calculator(weight, 43000);
    set(var("mv_flaps_lh_deg"), 15); // V1 126.8, Vr 131
    // Counts over the whole call log, so the figures add up across both runs and the second run is
    // expected to bring each to two.
    auto plays = [](const char* sound) {
        size_t n = 0;
        for (const pf::Call& c : pf::calls())
            if (c.operation == "play" && c.subject == sound) ++n;
        return n;
    };
    auto run_to = [&](double kt) {
        set(var("mv_indicated_airspeed"), kt);
        // Two frames at each speed, so a callout repeated on every frame would be counted twice.
        frames(2);
    };
    set(var("mv_throttle1_fraction"), 0.8);
    run_to(79);
    EXPECT_EQ(plays("V80KTS"), 0u);
    run_to(80);
    run_to(90);
    EXPECT_EQ(plays("V80KTS"), 1u);
    // 126 is still below V1 at 126.8 and 127 is the first whole knot above it. Vr is met exactly
    // at 131, which is enough for its call.
    run_to(126);
    EXPECT_EQ(plays("V1KTS"), 0u);
    run_to(127);
    run_to(130);
    EXPECT_EQ(plays("V1KTS"), 1u);
    EXPECT_EQ(plays("VRKTS"), 0u);
    run_to(131);
    EXPECT_EQ(plays("VRKTS"), 1u);
    set(var("mv_throttle1_fraction"), 0.5);
    // With the throttle back at 0.5 the run counts as rejected and the callouts are armed again,
    // although the speed never falls below 80 kt.
    run_to(100);
    set(var("mv_throttle2_fraction"), 0.9);
    // Only the second throttle is forward this time, so either one can start a run. The jump from
    // 100 to 140 passes V1 and Vr together, and all three calls must still come.
    run_to(140);
    EXPECT_EQ(plays("V80KTS"), 2u);
    EXPECT_EQ(plays("V1KTS"), 2u);
    EXPECT_EQ(plays("VRKTS"), 2u);
}

} // namespace
