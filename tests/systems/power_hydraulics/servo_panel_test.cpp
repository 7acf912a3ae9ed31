// The servo-controls panel and the emergency lever panel through the host:
// the YELLOW SELECTOR's order and its pumps' start, the servo lights and their
// conditions, the emergency gear lever, the flaps emergency controls, and the
// flap handle kept at the detent that matches the flaps.
#include <optional>
#include <ostream>
#include <string>

#include "systems/power_hydraulics/servo_panel.h"
#include "tests/systems/power_hydraulics/cockpit_bed.h"

namespace {

const std::string servos = "vormelik servos_zt6k";
const std::string emerg = "vormelik emerg_lev_zt6k";

// Servo panel elements and areas.
constexpr unsigned principal_first = 0, feel_first = 3, yellow_first = 6, green_fail = 11, blue_low = 12,
                   blue_fail = 13, green_low = 14;
// Element and area numbers are separate series that overlap: 6 is the element yellow_first and
// also the area yellow_pump2_on. Elements go to shown() and areas to click(); the compiler accepts
// a mix-up, since both are plain unsigned.
constexpr unsigned principal_top = 0, principal_middle = 1, principal_bottom = 2, feel_bottom = 5,
                   yellow_pump2_on = 6, yellow_pump2_off = 7, yellow_centre = 8, yellow_pump1_off = 9,
                   yellow_pump1_on = 10, green_fail_button = 11, blue_low_button = 12;
// Emergency lever panel elements and areas.
constexpr unsigned gear_lever_pulled = 1, sel_retraction = 2, sel_hold = 3, lever_emergency = 5;
// These overlap the element numbers too. Nor do they follow the selector's values: sel_upper gives
// flaps_emerg_sel 1, sel_middle 0 and sel_lower 2.
constexpr unsigned gear_upper = 0, gear_lower = 1, flaps_lever_upper = 2, sel_upper = 4, sel_middle = 5,
                   sel_lower = 6;

class ServoPanel : public cockpit_bed::CockpitBed {
protected:
    void SetUp() override {
        CockpitBed::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test clicks on a
        // panel that did not install.
        ASSERT_TRUE(install(servos));
        dc_supply(true);
    }
    // Turns the five selector pictures into a position, so that it can be compared directly with
    // hyd_yellow_pump_sw: element 9 shown gives 3. The lowest position shown wins, and -1 means
    // that none is.
    int yellow_picture() const {
        for (int pos = 0; pos < 5; ++pos)
            if (shown(servos, yellow_first + pos)) return pos;
        return -1;
    }
};

// One click on the selector. Where from and to are equal, the click must be refused.
struct YellowStep {
    uint8_t from;
    unsigned area;
    uint8_t to;
};
// GoogleTest calls this to describe the parameter. The cast matters because a uint8_t would be
// streamed as a character.
void PrintTo(const YellowStep& s, std::ostream* os) { *os << int(s.from) << " area " << s.area; }

class YellowSelector : public ServoPanel, public ::testing::WithParamInterface<YellowStep> {};

// The selector steps 2 - 1 - 0 - 3 - 4 and never passes from one pump to the
// other without the centre.
TEST_P(YellowSelector, steps_only_to_its_neighbours) {
    // Written directly, so a case can start at any position without clicking its way there.
    hyd_yellow_pump_sw = GetParam().from;
    click(servos, GetParam().area);
    // Checked before a frame runs: the click itself moves the switch, while the picture is read
    // only after the next frame.
    EXPECT_EQ(hyd_yellow_pump_sw, GetParam().to);
    frames(1);
    EXPECT_EQ(yellow_picture(), GetParam().to);
}

// With the order 2 - 1 - 0 - 3 - 4, the area for 3 works from 4 and from 0 but not from 2, and the
// centre area works from 1 and 3 but not from 2. The outer areas work only from the position next
// to them, so 0 stays 0 when either pump's on area is clicked.
INSTANTIATE_TEST_SUITE_P(Steps, YellowSelector,
                         ::testing::Values(YellowStep{4, yellow_pump1_off, 3}, YellowStep{2, yellow_pump1_off, 2},
                                           YellowStep{0, yellow_pump1_off, 3}, YellowStep{3, yellow_pump1_on, 4},
                                           YellowStep{0, yellow_pump1_on, 0}, YellowStep{1, yellow_pump2_on, 2},
                                           YellowStep{0, yellow_pump2_on, 0}, YellowStep{0, yellow_pump2_off, 1},
                                           YellowStep{2, yellow_pump2_off, 1}, YellowStep{4, yellow_pump2_off, 4},
                                           YellowStep{1, yellow_centre, 0}, YellowStep{3, yellow_centre, 0},
                                           YellowStep{2, yellow_centre, 2}));

TEST_F(ServoPanel, a_yellow_pump_runs_from_the_frame_after_its_on_position_with_the_standby_bus) {
    hyd_yellow_pump_sw = 2;
    frames(1);
    // The run variable reads 3 while starting, 1 when running and 0 when off.
    EXPECT_EQ(hyd_yellow_pump2_run, 3);
    frames(1);
    EXPECT_EQ(hyd_yellow_pump2_run, 1);
    EXPECT_EQ(hyd_yellow_pump1_run, 0);
    elec_stby_batt_bus_powered = 0;
    // Several frames, to show that the pump stays at starting for as long as the bus is dead and
    // does not merely pass through it.
    frames(3);
    EXPECT_EQ(hyd_yellow_pump2_run, 3) << "starting, but not running without the stand-by battery bus";
    click(servos, yellow_pump2_off);
    frames(1);
    EXPECT_EQ(hyd_yellow_pump2_run, 0);

    // Set directly from 1 to 4, past the centre that clicks would have to go through. Two frames
    // are needed again, one to start and one to run.
    hyd_yellow_pump_sw = 4;
    elec_stby_batt_bus_powered = 1;
    frames(2);
    EXPECT_EQ(hyd_yellow_pump1_run, 1);
    EXPECT_EQ(hyd_yellow_pump2_run, 0);
}

TEST_F(ServoPanel, low_pressure_lights_follow_their_circuit_and_their_test_keeps_the_condition) {
    // The two pressures sit on either side of the limit: 1750 still counts as low, 1751 does not.
    hyd_blue_press = 1750;
    hyd_green_press = 1751;
    frames(1);
    EXPECT_TRUE(shown(servos, blue_low));
    EXPECT_EQ(hyd_blue_press_low, 1);
    EXPECT_FALSE(shown(servos, green_low));
    EXPECT_EQ(hyd_green_press_low, 0);

    click(servos, blue_low_button);
    // The pressure is now good, so a condition that was recomputed during the test would drop to
    // 0. It must stay at the 1 from the earlier frame.
    hyd_blue_press = 2500;
    frames(1);
    EXPECT_TRUE(shown(servos, blue_low)) << "the test lights it";
    EXPECT_EQ(hyd_blue_press_low, 1) << "and leaves the condition as it was";
    // The test button stays in until it is clicked again; the next frame then works out the
    // condition from 2500.
    click(servos, blue_low_button);
    frames(1);
    EXPECT_FALSE(shown(servos, blue_low));
    EXPECT_EQ(hyd_blue_press_low, 0);

    // Zero pressure would be low if DC were there, so the missing supply alone accounts for both
    // results.
    hyd_green_press = 0;
    dc_supply(false);
    frames(1);
    EXPECT_FALSE(shown(servos, green_low));
    EXPECT_EQ(hyd_green_press_low, 0) << "no condition without DC";
}

TEST_F(ServoPanel, fail_lights_are_lit_only_by_their_tests_with_dc) {
    // With no pressure at all the fail lights still stay dark, which separates them from the low
    // pressure lights.
    hyd_green_press = hyd_blue_press = 0;
    frames(1);
    EXPECT_FALSE(shown(servos, green_fail));
    EXPECT_FALSE(shown(servos, blue_fail));
    click(servos, green_fail_button);
    frames(1);
    EXPECT_TRUE(shown(servos, green_fail));
    // The button is not clicked again, so the loss of DC is the only change that can put the light
    // out.
    dc_supply(false);
    frames(1);
    EXPECT_FALSE(shown(servos, green_fail));
}

TEST_F(ServoPanel, principal_and_feel_selectors_leave_blue_and_green_only_from_the_middle) {
    click(servos, principal_top);
    frames(1);
    EXPECT_TRUE(shown(servos, principal_first + 1)) << "BLUE ON";
    click(servos, principal_bottom);
    frames(1);
    EXPECT_TRUE(shown(servos, principal_first + 1)) << "ON GREEN only from BLUE AND GREEN";
    click(servos, principal_middle);
    click(servos, principal_bottom);
    frames(1);
    EXPECT_TRUE(shown(servos, principal_first + 2));
    // A single click reaches the bottom position, as the feel selector has not been moved from its
    // initial one.
    click(servos, feel_bottom);
    frames(1);
    EXPECT_TRUE(shown(servos, feel_first + 2));
    // The selectors act inside the module only; none of these clicks may send the host a key
    // event.
    EXPECT_EQ(host.key_events().size(), 0u);
}

// ------------------------------------------------------------ emergency lever panel

class EmergencyLevers : public cockpit_bed::CockpitBed {
protected:
    void SetUp() override {
        CockpitBed::SetUp();
        ASSERT_TRUE(install(emerg));
        // Green starts with pressure, so the tests that need it lost must lower it themselves.
        pressures(2500, 2500);
    }
};

TEST_F(EmergencyLevers, gear_lever_pulled_sends_gear_down_once_and_only_with_red_pressure) {
    // At 900 the lever still moves and shows as pulled, but no event goes out; 1000 is enough.
    hyd_red_press = 900;
    click(emerg, gear_lower);
    frames(1);
    EXPECT_TRUE(shown(emerg, gear_lever_pulled));
    EXPECT_EQ(events(key_gear_down), 0u);
    // The lever has to go back first, because only a change to pulled can send the event.
    click(emerg, gear_upper);
    hyd_red_press = 1000;
    click(emerg, gear_lower);
    click(emerg, gear_lower);
    EXPECT_EQ(events(key_gear_down), 1u) << "only when it was not already pulled";
    EXPECT_EQ(hyd_emerg_gear_lever, 1);
}

TEST_F(EmergencyLevers, flaps_selector_leaves_hold_only_with_the_lever_at_emergency) {
    click(emerg, sel_upper);
    EXPECT_EQ(flaps_emerg_sel, 0) << "lever at NORMAL";
    // This area does two jobs: with the lever at NORMAL it sets EMERGENCY, and later in this test
    // it brings the selector from 1 or 2 back to HOLD.
    click(emerg, sel_middle);
    EXPECT_EQ(flaps_emerg_mode_sw, 1) << "the middle area sets the lever to EMERGENCY";
    click(emerg, sel_upper);
    EXPECT_EQ(flaps_emerg_sel, 1);
    EXPECT_EQ(events(key_flaps_emerg_1), 1u);
    frames(1);
    EXPECT_TRUE(shown(emerg, sel_retraction));
    EXPECT_TRUE(shown(emerg, lever_emergency));
    click(emerg, sel_lower);
    EXPECT_EQ(flaps_emerg_sel, 1) << "only from HOLD";
    click(emerg, sel_middle);
    EXPECT_EQ(flaps_emerg_sel, 0);
    // Red pressure gates only the key event: at 950 the selector still moves to 2.
    hyd_red_press = 950;
    click(emerg, sel_lower);
    EXPECT_EQ(flaps_emerg_sel, 2);
    EXPECT_EQ(events(key_flaps_emerg_2), 0u) << "no red pressure, no drive";
    click(emerg, sel_middle);
    click(emerg, flaps_lever_upper);
    frames(1);
    EXPECT_EQ(flaps_emerg_mode_sw, 0);
    EXPECT_TRUE(shown(emerg, sel_hold));
}

// ------------------------------------------------------------ flap handle tracking

struct Tracking {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    double flaps_deg;
    double handle;
    // The key event expected in each frame, or nullopt when the handle must be left alone.
    std::optional<uint32_t> step;
};
void PrintTo(const Tracking& t, std::ostream* os) { *os << t.name; }

class FlapTracking : public EmergencyLevers, public ::testing::WithParamInterface<Tracking> {};

// Green lost, selector at HOLD: the handle is compared with the detent of the
// band that holds the flap angle.
TEST_P(FlapTracking, nudges_the_handle_toward_the_detent_of_the_flap_angle) {
    const Tracking& t = GetParam();
    hyd_green_press = 1749;
    // Without their effects the key events no longer move the handle. It stays off its detent, so
    // every frame sends another step and two frames give exactly two.
    host.clear_key_effect(key_flaps_extend_step);
    host.clear_key_effect(key_flaps_retract_step);
    set(mv_flaps_lh_deg.id, t.flaps_deg);
    set(mv_flaps_handle.id, t.handle);
    frames(2);
    const size_t extends = events(key_flaps_extend_step), retracts = events(key_flaps_retract_step);
    if (!t.step) {
        EXPECT_EQ(extends + retracts, 0u);
    } else {
        EXPECT_EQ(events(*t.step), 2u) << "one step a frame";
        // Together with the line above, this rules out any step in the opposite direction.
        EXPECT_EQ(extends + retracts, 2u);
    }
}

// The same handle region can be right or wrong depending on the band: at 7 degrees the detent is
// 1820, so 6553 retracts, while at 9 degrees 6554 is near enough to be left alone.
INSTANTIATE_TEST_SUITE_P(
    Bands, FlapTracking,
    ::testing::Values(Tracking{"up_band_retracts_a_handle_not_up", 2, 100, key_flaps_retract_step},
                      Tracking{"up_band_with_the_handle_up", 2, 0, std::nullopt},
                      Tracking{"five_degree_band_below_its_detent_extends", 4, 0, key_flaps_extend_step},
                      Tracking{"five_degree_band_above_its_detent_retracts", 4, 9830, key_flaps_retract_step},
                      Tracking{"seven_degrees_with_the_handle_at_6553_retracts", 7, 6553, key_flaps_retract_step},
                      Tracking{"exactly_5_degrees_on_its_detent", 5, 1820, std::nullopt},
                      Tracking{"exactly_5_degrees_is_in_no_band", 5, 16384, std::nullopt},
                      Tracking{"inside_the_detent_window", 9, 6554, std::nullopt},
                      Tracking{"twenty_five_degrees_on_9831", 25, 9831, std::nullopt},
                      Tracking{"thirty_three_degrees_up_to_13107", 33, 16384, key_flaps_retract_step},
                      Tracking{"forty_degrees_to_full", 40, 13107, key_flaps_extend_step},
                      Tracking{"forty_degrees_at_full", 40, 16384, std::nullopt},
                      Tracking{"from_45_degrees_nothing", 45, 0, std::nullopt},
                      Tracking{"below_0_nothing", -1, 500, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmergencyLevers, tracking_runs_only_at_hold_and_without_normal_flap_control) {
    set(mv_flaps_lh_deg.id, 7);
    set(mv_flaps_handle.id, 6553);
    // The handle stays at 6553 with 7 degrees of flaps, so the count of retract events equals the
    // number of frames in which tracking ran.
    host.clear_key_effect(key_flaps_retract_step);
    frames(2);
    EXPECT_EQ(events(key_flaps_retract_step), 0u) << "green pressure: the lever works";
    click(emerg, sel_middle); // lever to EMERGENCY, with green
    frames(1);
    EXPECT_EQ(events(key_flaps_retract_step), 1u);
    click(emerg, sel_upper); // RETRACTION: the red circuit drives the flaps
    frames(2);
    EXPECT_EQ(events(key_flaps_retract_step), 1u);
}

// With the host's flap handle stepping through its detents, the handle comes
// to the flaps' detent in one step and stays there.
TEST_F(EmergencyLevers, green_lost_with_the_handle_ahead_of_the_flaps_brings_it_back_and_stops) {
    // The key effects are left in place here, so the first retract event really moves the handle
    // from 6553 to 1820.
    hyd_green_press = 1700;
    set(mv_flaps_lh_deg.id, 7);
    set(mv_flaps_handle.id, 6553);
    frames(1);
    EXPECT_EQ(host_value(mv_flaps_handle), 1820);
    // Extra frames give any hunting about the detent time to show up as further events.
    frames(10);
    EXPECT_EQ(events(key_flaps_retract_step), 1u);
    EXPECT_EQ(events(key_flaps_extend_step), 0u);
}

} // namespace
