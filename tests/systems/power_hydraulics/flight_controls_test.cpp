// Flight controls through the host: the flap and speed-brake levers that work
// only with green pressure, the auxiliary flap sequence, the flap needles'
// supply rules, the ground spoilers (rejected take-off, touchdown, reset and
// disarm), the spoiler test, the surface needles and trim index, the airbrake
// lamps, warning and noise.
#include <algorithm>
#include <ostream>
#include <string>

#include "panel/master_frame.h"
#include "systems/power_hydraulics/flight_controls.h"
#include "systems/power_hydraulics/lighting.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "module/numeric.h"
#include "module/sound.h"
#include "tests/systems/power_hydraulics/cockpit_bed.h"
#include "tests/systems/power_hydraulics/sound_calls.h"

namespace {

using namespace sound_calls;

// Puts flight-control gauges on a simulated host, changes pressures, electrical supplies and
// aircraft variables, and checks what is drawn, sent and heard. The fixture starts with full
// supplies on the ground, so a test usually takes one condition away and looks for the difference.
// Limits are pinned from both sides, as with green pressure, which counts at 1751 but not at 1750.
// Lever clicks become host key events, and the gauges read the resulting positions back on later
// frames. The ground-spoiler tests run three gauges side by side, because arming, deployment and
// lamps are spread over them.
const std::string flap_lever = "vormelik flapsh_zt6k";
const std::string flap_ind = "vormelik flapsind_zt6k";
const std::string speed_brake = "vormelik spdbrk_zt6k";
const std::string spoiler_handle = "vormelik spoilh_zt6k";
const std::string spoiler_test = "vormelik testspoil_zt6k";
const std::string elevator = "vormelik surf_elev_zt6k";
const std::string aileron = "vormelik surf_ail_zt6k";
const std::string rudder = "vormelik surf_rud_zt6k";
const std::string airbrakes = "vormelik airbrakes_ind_zt6k";
const std::string airbrake_warning = "vormelik airbrakes_warn_zt6k";
const std::string spoiler_lamps = "vormelik spoilers_ind_zt6k";

// A named variable of the host, not a gauge. Others may write it too, so the tests check the
// number of writes as well as the value.
const std::string gnd_spoilers = "gnd_spoilers_extract";

// `lever` is an element of the gauge, while `lever_y` picks the second component of that element's
// value.
constexpr unsigned lever = 0, lever_y = 1;
// Click areas of the flap lever: the lower half extends by a step, the upper half retracts.
constexpr unsigned lower_half = 0, upper_half = 1;
constexpr unsigned day_lh = 0, day_rh = 1, night_lh = 2;
constexpr unsigned stowed = 1;
// Pictures and click areas are numbered separately: 0 is the armed picture but also the area that
// disarms.
constexpr unsigned armed_picture = 0, arm_area = 1, disarm_area = 0;
constexpr unsigned lamp = 0;
constexpr unsigned needle = 0, trim_index = 1;
constexpr unsigned lh_transit = 0, lh_extended = 1, rh_transit = 2, rh_extended = 3;
constexpr unsigned transit_lamp = 0, deployed_lamp = 1;

class FlightControls : public cockpit_bed::CockpitBed {
protected:
    void SetUp() override {
        CockpitBed::SetUp();
        dc_supply(true);
        elec_ac26_powered = 1;
        // Both pressures start far above the limits used below, 1750 for green and 950 for red.
        pressures(2500, 2500);
        on_ground(true);
        host.define_named(gnd_spoilers, 0.0);
    }
    // Raw positions of the host, from 0 for stowed to 16383 for fully out.
    void spoilers(double lh, double rh) {
        set(mv_spoiler_lh_pos.id, lh);
        set(mv_spoiler_rh_pos.id, rh);
    }
    // The height at which the lever is drawn, 0 to 5. A handle at 6553 gives 6553 * 5 / 16000,
    // about 2.05.
    double lever_position() const { return value(flap_lever, lever, lever_y); }
};

// ------------------------------------------------------------ flap lever

TEST_F(FlightControls, flap_lever_without_green_moves_its_picture_alone_then_jumps_to_the_handle) {
    ASSERT_TRUE(install(flap_lever));
    ASSERT_TRUE(load_sounds());
    hyd_green_press = 1700;
    set(mv_flaps_handle.id, 6553);
    click(flap_lever, lower_half);
    frames(1);
    EXPECT_EQ(events(key_flaps_extend_step), 0u);
    EXPECT_EQ(lever_position(), 1.0);
    EXPECT_EQ(plays("CLICK", once), 1u);
    // Seven clicks in all, but the picture goes from 0 to 5, so the last two find it at the end
    // and make no sound.
    for (int k = 0; k < 6; ++k) click(flap_lever, lower_half);
    frames(1);
    EXPECT_EQ(lever_position(), 5.0) << "at most 5";
    EXPECT_EQ(plays("CLICK", once), 5u) << "no click once it stands at the end";

    // Just above the limit the host's handle rules again, so the picture leaves 5 for about 2.05
    // in one frame.
    hyd_green_press = 1751;
    frames(1);
    EXPECT_EQ(lever_position(), 6553 * 5 / 16000.0);
}

TEST_F(FlightControls, flap_lever_with_green_steps_the_host_handle_through_its_detents) {
    ASSERT_TRUE(install(flap_lever));
    ASSERT_TRUE(load_sounds());
    click(flap_lever, lower_half);
    click(flap_lever, lower_half);
    frames(1);
    EXPECT_EQ(host_value(mv_flaps_handle), 6553);
    EXPECT_EQ(lever_position(), 6553 * 5 / 16000.0);
    EXPECT_EQ(plays("CLICK", once), 2u);
    // The handle is two steps down, so the third click finds it at the top. Its event is still
    // sent, which makes three events but only two more sounds.
    for (int k = 0; k < 3; ++k) click(flap_lever, upper_half);
    EXPECT_EQ(host_value(mv_flaps_handle), 0);
    EXPECT_EQ(events(key_flaps_retract_step), 3u);
    EXPECT_EQ(plays("CLICK", once), 4u) << "the lever at the top does not move";
    // The host's flaps follow their handle at their own pace.
    click(flap_lever, lower_half);
    frames(18);
    EXPECT_GT(host_value(mv_flaps_lh_deg), 0.0);
    frames(5 * 18);
    EXPECT_EQ(host_value(mv_flaps_lh_deg), 5.0);
    EXPECT_EQ(host_value(mv_flaps_rh_deg), 5.0);
}

TEST_F(FlightControls, aux_sequence_is_driven_up_once_with_green) {
    ASSERT_TRUE(install(flap_lever));
    // Ninety frames with green present throughout, and still a single toggle: the event is not
    // repeated while the value climbs.
    frames(5 * 18);
    EXPECT_EQ(events(key_flapsh_aux_toggle), 1u);
    EXPECT_EQ(host_value(mv_flapsh_aux_value), 1.0);
}

// Without green but with red and the engines turning, the host value is kept
// cycling between about 0.1 and 0.2.
TEST_F(FlightControls, aux_sequence_cycles_low_without_green_while_the_engines_turn) {
    ASSERT_TRUE(install(flap_lever));
    // Lets the value reach its top with green first, so that the later fall into the low band is
    // really seen.
    frames(3 * 18);
    ASSERT_EQ(host_value(mv_flapsh_aux_value), 1.0);
    hyd_green_press = 1750;
    set(mv_eng1_n1_pct.id, 20);
    // Gives the value time to come down from 1.0; sampling at once would put the descent into
    // `high`.
    frames(5 * 18);
    // Each starts at the opposite end of the range, so the first sample replaces both.
    double low = 1.0, high = 0.0;
    for (int k = 0; k < 5 * 18; ++k) {
        frames(1);
        low = std::min(low, host_value(mv_flapsh_aux_value));
        high = std::max(high, host_value(mv_flapsh_aux_value));
    }
    EXPECT_GE(low, 0.05);
    EXPECT_LE(low, 0.1);
    EXPECT_GE(high, 0.2);
    EXPECT_LE(high, 0.25);
    // Taken while the cycling is still under way; any further toggle after red drops to its limit
    // of 950 would raise the count.
    const size_t toggles = events(key_flapsh_aux_toggle);
    hyd_red_press = 950;
    frames(18);
    EXPECT_EQ(events(key_flapsh_aux_toggle), toggles) << "nothing without red either";
}

// ------------------------------------------------------------ flap indicator

struct FlapIndCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    uint8_t ac26;
    uint16_t green, red;
    uint8_t mode, sel;
    bool follows;
};
// GoogleTest finds this overload by its name and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const FlapIndCase& c, std::ostream* os) { *os << c.name; }

class FlapIndicator : public FlightControls, public ::testing::WithParamInterface<FlapIndCase> {};

TEST_P(FlapIndicator, needles_follow_the_flaps_by_supply_and_emergency_drive) {
    const FlapIndCase& c = GetParam();
    ASSERT_TRUE(install(flap_ind));
    elec_ac26_powered = c.ac26;
    pressures(c.green, c.red);
    flaps_emerg_mode_sw = c.mode;
    flaps_emerg_sel = c.sel;
    set(mv_flaps_lh_deg.id, 15);
    set(mv_flaps_rh_deg.id, 14);
    frames(1);
    // The two sides get different angles, 15 and 14, so swapped needles would fail. Needles that
    // do not follow stay at their initial 0.
    EXPECT_EQ(value(flap_ind, day_lh), c.follows ? 15.0 : 0.0);
    EXPECT_EQ(value(flap_ind, day_rh), c.follows ? 14.0 : 0.0);
}

// Without 26 volts nothing follows. With the emergency lever set and green lost, the needles need
// both red pressure and a selector away from hold: red 951 with selector 2 follows, red 950 or
// selector 0 does not. With the lever normal, lost green alone does not stop them.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlapIndicator,
    ::testing::Values(FlapIndCase{"green", 1, 2500, 2500, 0, 0, true},
                      FlapIndCase{"no_26_volts", 0, 2500, 2500, 0, 0, false},
                      FlapIndCase{"green_lost_lever_normal", 1, 1750, 0, 0, 0, true},
                      FlapIndCase{"emergency_drive_moving", 1, 1750, 951, 1, 2, true},
                      FlapIndCase{"emergency_at_hold", 1, 1750, 2500, 1, 0, false},
                      FlapIndCase{"emergency_without_red", 1, 1750, 950, 1, 1, false},
                      FlapIndCase{"emergency_lever_with_green", 1, 1751, 0, 1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlightControls, flap_indicator_shows_the_night_needles_with_night_lighting) {
    ASSERT_TRUE(install(flap_ind));
    light_night_on = 1;
    frames(1);
    EXPECT_TRUE(shown(flap_ind, night_lh));
    EXPECT_FALSE(shown(flap_ind, day_lh));
}

// ------------------------------------------------------------ speed brakes

TEST_F(FlightControls, speed_brake_lever_shows_the_host_handle_and_works_only_with_green) {
    ASSERT_TRUE(install(speed_brake));
    frames(1);
    EXPECT_TRUE(shown(speed_brake, stowed));
    set(mv_spoiler_handle.id, 2520);
    // The lever is drawn at the handle position divided by 1260, so 2520 gives 2.
    frames(1);
    EXPECT_EQ(value(speed_brake, lever, lever_y), 2.0);
    EXPECT_FALSE(shown(speed_brake, stowed));

    hyd_green_press = 1750;
    // Area 1 extends and area 0 retracts. At exactly 1750 the click must not reach the host.
    click(speed_brake, 1);
    EXPECT_EQ(events(key_spoilers_extend), 0u);
    hyd_green_press = 1751;
    click(speed_brake, 1);
    frames(1);
    EXPECT_EQ(events(key_spoilers_extend), 1u);
    EXPECT_EQ(value(speed_brake, lever, lever_y), 13.0) << "16383 / 1260, at most 13";
    click(speed_brake, 0);
    frames(1);
    EXPECT_TRUE(shown(speed_brake, stowed));
}

// ------------------------------------------------------------ ground spoilers

class GroundSpoilers : public FlightControls {
protected:
    // All three gauges are needed together: the tests arm on the handle, stow with the speed-brake
    // lever and read the result on the lamps. A failed installation here keeps the test body from
    // running.
    void SetUp() override {
        FlightControls::SetUp();
        ASSERT_TRUE(install(speed_brake));
        ASSERT_TRUE(install(spoiler_handle));
        ASSERT_TRUE(install(spoiler_lamps));
    }
    void fly(double radio_altitude_m) {
        on_ground(false);
        set(mv_radio_altitude_m.id, radio_altitude_m);
    }
    // Changes the ground flag and the altitude together, so no frame sees one without the other.
    void land() {
        on_ground(true);
        set(mv_radio_altitude_m.id, 0);
    }
};

TEST_F(GroundSpoilers, rejected_take_off_deploys_them_once) {
    click(spoiler_handle, arm_area);
    set(mv_throttle1_lever.id, 16000);
    set(mv_eng1_n1_pct.id, 85);
    // Take-off speed with the throttle still forward is a normal run, so the system stays armed
    // and sends nothing.
    frames(3);
    EXPECT_EQ(events(key_spoilers_extend), 0u);
    EXPECT_TRUE(shown(spoiler_handle, armed_picture));
    set(mv_eng1_n1_pct.id, 60); // the throttles come back; the highest speed is kept
    set(mv_throttle1_lever.id, 999);
    // The engine now reads 60, yet the rejection counts, because 85 was reached earlier in the run
    // and the lever is below 1000.
    frames(1);
    EXPECT_EQ(events(key_spoilers_extend), 1u);
    EXPECT_EQ(host.named(gnd_spoilers), 1.0);
    EXPECT_TRUE(shown(spoiler_lamps, deployed_lamp));
    frames(20);
    EXPECT_EQ(events(key_spoilers_extend), 1u);
    // One write in 21 frames: the variable is set at the moment of deployment, not refreshed on
    // each frame.
    EXPECT_EQ(host.named_sets(gnd_spoilers), 1u);
}

TEST_F(GroundSpoilers, engine_below_85_percent_on_the_run_does_not_deploy_them) {
    click(spoiler_handle, arm_area);
    set(mv_eng1_n1_pct.id, 84.9);
    // Lets the system see 84.9, just short of the 85 it needs, before the throttle closes.
    frames(2);
    set(mv_throttle1_lever.id, 0);
    frames(2);
    EXPECT_EQ(events(key_spoilers_extend), 0u);
}

TEST_F(GroundSpoilers, armed_in_flight_they_deploy_on_the_first_frame_on_the_ground) {
    fly(300);
    click(spoiler_handle, arm_area);
    frames(5);
    EXPECT_EQ(events(key_spoilers_extend), 0u);
    land();
    // A single frame is allowed, so deployment must come with the first update that sees the
    // ground.
    frames(1);
    EXPECT_EQ(events(key_spoilers_extend), 1u);
    EXPECT_EQ(host.named(gnd_spoilers), 1.0);
}

TEST_F(GroundSpoilers, touchdown_without_green_does_not_deploy_them) {
    fly(300);
    click(spoiler_handle, arm_area);
    hyd_green_press = 1750;
    land();
    frames(3);
    EXPECT_EQ(events(key_spoilers_extend), 0u);
    EXPECT_EQ(host.named_sets(gnd_spoilers), 0u);
}

// An arm click looks the ground up itself: before the first frame the record
// would still hold its value at load, which reads as airborne.
TEST_F(GroundSpoilers, arming_on_the_ground_before_any_frame_protects_the_take_off) {
    click(spoiler_handle, arm_area);
    frames(3);
    EXPECT_EQ(events(key_spoilers_extend), 0u) << "not a touchdown";
    EXPECT_TRUE(shown(spoiler_handle, armed_picture));
}

TEST_F(GroundSpoilers, take_off_without_rejection_leaves_the_variable_and_high_above_nothing_runs) {
    click(spoiler_handle, arm_area);
    set(mv_eng1_n1_pct.id, 95);
    set(mv_throttle1_lever.id, 16000);
    frames(5);
    fly(5);
    // At 5 m the aircraft is not yet above the height from which the variable is released, so
    // nothing may be written.
    frames(3);
    EXPECT_EQ(host.named(gnd_spoilers), 0.0);
    // The value alone could not tell an untouched variable from one written with 0; the number of
    // writes can.
    EXPECT_EQ(host.named_sets(gnd_spoilers), 0u);

    host.define_named(gnd_spoilers, 1.0); // a neighbour's
    fly(1700);
    frames(3);
    EXPECT_EQ(host.named(gnd_spoilers), 1.0) << "from 1700 m nothing of the ground spoilers runs";
    fly(1699);
    frames(1);
    EXPECT_EQ(host.named(gnd_spoilers), 0.0) << "released: above 5 m";
}

// Once fully out on the ground and back in, the system disarms and the
// variable is released.
TEST_F(GroundSpoilers, fully_out_and_back_in_on_the_ground_disarms_them) {
    fly(300);
    click(spoiler_handle, arm_area);
    land();
    frames(2);
    // Disarming depends on the spoilers having been fully out, so the test is pointless unless
    // that position was reached.
    ASSERT_EQ(host_value(mv_spoiler_lh_pos), 16383);
    click(speed_brake, 0); // stowed
    frames(2);
    EXPECT_FALSE(shown(spoiler_handle, armed_picture));
    EXPECT_EQ(host.named(gnd_spoilers), 0.0);
    EXPECT_FALSE(shown(spoiler_lamps, deployed_lamp));
}

TEST_F(GroundSpoilers, disarm_click_flashes_the_transit_lamp_for_7_frames) {
    click(spoiler_handle, arm_area);
    frames(1);
    click(spoiler_handle, disarm_area);
    // Lit on frames 1 to 7 after the disarm click and dark on the 8th, which is run after the
    // loop.
    for (int k = 1; k <= 7; ++k) {
        frames(1);
        ASSERT_TRUE(shown(spoiler_lamps, transit_lamp)) << "frame " << k;
    }
    frames(1);
    EXPECT_FALSE(shown(spoiler_lamps, transit_lamp));
    EXPECT_FALSE(shown(spoiler_handle, armed_picture));
}

// ------------------------------------------------------------ spoiler test

TEST_F(FlightControls, spoiler_test_lamp_lights_from_9_to_36_ticks_and_waits_for_dc_on_the_ground) {
    ASSERT_TRUE(install(spoiler_test));
    elec_dc_powered = 0;
    click(spoiler_test, 0);
    // These frames must not count. If they did, the first frame with DC would be the 21st and the
    // lamp would already be lit.
    frames(20);
    EXPECT_FALSE(shown(spoiler_test, lamp));
    elec_dc_powered = 1;
    for (int k = 1; k <= 40; ++k) {
        frames(1);
        // Counted from the return of DC, the lamp is lit for 27 frames, 10 to 36, and dark on both
        // sides.
        ASSERT_EQ(shown(spoiler_test, lamp), k >= 10 && k <= 36) << "frame " << k;
    }
}

// ------------------------------------------------------------ surfaces

TEST_F(FlightControls, surface_needles_scale_clamp_and_stand_still_without_26_volts_or_controls) {
    for (const std::string& g : {elevator, aileron, rudder}) ASSERT_TRUE(install(g));
    set(mv_elevator_pos.id, 10000);
    set(mv_aileron_pos.id, 20000);
    set(mv_rudder_pos.id, -20000);
    frames(1);
    // Each surface has its own factor and limit: the elevator multiplies by 1.875 here, the
    // aileron by 1.375 up to 22000, the rudder by 1.5625 up to 25000.
    EXPECT_EQ(value(elevator, needle), 18750);
    EXPECT_EQ(value(aileron, needle), 22000) << "27500 clamped";
    EXPECT_EQ(value(rudder, needle), -25000) << "-31250 clamped";
    set(mv_elevator_pos.id, -10000);
    frames(1);
    // The elevator is not symmetrical: the negative side uses 0.75, so -10000 gives only -7500.
    EXPECT_EQ(value(elevator, needle), -7500);
    set(mv_elevator_pos.id, 20000);
    frames(1);
    // 20000 would give 37500, so the needle stops at 30000. The freeze checks below rely on this
    // value.
    EXPECT_EQ(value(elevator, needle), 30000);

    hyd_controls_lost = 1;
    set(mv_elevator_pos.id, 0);
    frames(1);
    EXPECT_EQ(value(elevator, needle), 30000);
    // No frame runs between the return of the controls and the loss of 26 volts, so the needle has
    // no chance to move and the second condition is tested alone.
    hyd_controls_lost = 0;
    elec_ac26_powered = 0;
    frames(1);
    EXPECT_EQ(value(elevator, needle), 30000);
}

TEST_F(FlightControls, trim_index_moves_with_the_trim_and_its_correction_stops_at_15) {
    ASSERT_TRUE(install(elevator));
    host.define_named("TRIM_CORR", 0.0);
    set(mv_elevator_trim_pos.id, -4000);
    frames(1);
    // The expected values fit 8 + trim / 2000, with 1.5 added while TRIM_CORR is 1: -4000 gives 6,
    // then 7.5 with the correction.
    EXPECT_EQ(value(elevator, trim_index, 1), 6.0);
    host.define_named("TRIM_CORR", 1.0);
    frames(1);
    EXPECT_EQ(value(elevator, trim_index, 1), 7.5);
    set(mv_elevator_trim_pos.id, 20000);
    frames(1);
    EXPECT_EQ(value(elevator, trim_index, 1), 15.0) << "not 19.5";
    hyd_controls_lost = 1; // the index is not a surface: it moves on
    set(mv_elevator_trim_pos.id, 0);
    frames(1);
    EXPECT_EQ(value(elevator, trim_index, 1), 9.5);
}

// ------------------------------------------------------------ airbrakes

TEST_F(FlightControls, airbrake_lamps_show_transit_and_extended_with_a_higher_threshold_without_green) {
    ASSERT_TRUE(install(airbrakes));
    // The left side is just above the limit of 1000 that holds with green, the right side just at
    // the position that counts as extended.
    spoilers(1001, 16000);
    frames(1);
    EXPECT_TRUE(shown(airbrakes, lh_transit));
    EXPECT_FALSE(shown(airbrakes, lh_extended));
    EXPECT_TRUE(shown(airbrakes, rh_extended));
    EXPECT_FALSE(shown(airbrakes, rh_transit));
    // Losing green doubles the limit to 2000, so the unchanged left position of 1001 no longer
    // lights its lamp.
    hyd_green_press = 1750;
    frames(1);
    EXPECT_EQ(airbrake_transit_threshold, 2000);
    EXPECT_FALSE(shown(airbrakes, lh_transit));
    // One above the raised limit on the left and one short of extended on the right, so both sides
    // must show transit.
    spoilers(2001, 15999);
    frames(1);
    EXPECT_TRUE(shown(airbrakes, lh_transit));
    EXPECT_TRUE(shown(airbrakes, rh_transit));
    elec_dc_ess_powered = 0;
    frames(1);
    for (unsigned i : {lh_transit, lh_extended, rh_transit, rh_extended}) EXPECT_FALSE(shown(airbrakes, i));
}

TEST_F(FlightControls, airbrake_noise_target_lies_on_the_line_through_10_and_250_kt) {
    ASSERT_TRUE(install(airbrakes));
    ASSERT_TRUE(load_sounds());
    spoilers(0, 16383);
    set(mv_indicated_airspeed.id, 101);
    frames(1);
    // 101 lies 91 of 240 knots along the line, which gives about -6208. The number is checked
    // separately below, so a fault in the interpolation helper cannot hide in both the gauge and
    // the expectation.
    const auto expected = static_cast<int16_t>(to_i32(line_interp(101, 10, 250, -10000, 0)));
    EXPECT_EQ(expected, -6208);
    EXPECT_TRUE(playing("AIRBRAKESSND"));
    EXPECT_EQ(snd_airbrakessnd_volume, -9500) << "rising 500 a frame";
    // At 500 a frame the target is reached within eight more frames; the others show that the
    // volume then holds.
    frames(20);
    EXPECT_EQ(snd_airbrakessnd_volume, expected);
    // The buffer is checked as well as the module's variable, since the variable alone would not
    // prove that the volume reached the device.
    EXPECT_EQ(platform_stand_in::buffer("AIRBRAKESSND")->volume, expected);
    set(mv_indicated_airspeed.id, 100);
    // At 100 the line itself would give -6250, but the volume goes straight to -10000 within one
    // frame.
    frames(1);
    EXPECT_EQ(snd_airbrakessnd_volume, -10000) << "taken at once when not 1000 below";
}

TEST_F(FlightControls, airbrake_noise_fades_500_a_frame_and_stops_on_the_19th) {
    ASSERT_TRUE(install(airbrakes));
    ASSERT_TRUE(load_sounds());
    spoilers(0, 16383);
    set(mv_indicated_airspeed.id, 250);
    // From -10000 to 0 takes 20 steps of 500, so 25 frames reach full volume.
    frames(25);
    ASSERT_EQ(snd_airbrakessnd_volume, 0);
    spoilers(0, 0);
    // 18 steps of 500 bring the volume from 0 to -9000, with the sound still running.
    frames(18);
    EXPECT_TRUE(playing("AIRBRAKESSND"));
    EXPECT_EQ(snd_airbrakessnd_volume, -9000);
    frames(1);
    EXPECT_FALSE(playing("AIRBRAKESSND"));
    // The 19th frame ends at -10000, not at -9500: the last stretch is taken in one go as the
    // sound stops.
    EXPECT_EQ(snd_airbrakessnd_volume, -10000);
    frames(5);
    // Five silent frames later there is still a single stop call, so it is not repeated while the
    // airbrakes stay in.
    EXPECT_EQ(stops("AIRBRAKESSND"), 1u);
}

TEST_F(FlightControls, airbrake_warning_lights_with_airbrakes_out_and_a_throttle_at_take_off_power) {
    ASSERT_TRUE(install(airbrake_warning));
    // One airbrake just above 1000 and one throttle are enough for the warning; 0.96 lights it and
    // 0.95 does not.
    spoilers(1001, 0);
    set(mv_throttle2_fraction.id, 0.96);
    frames(1);
    EXPECT_TRUE(shown(airbrake_warning, lamp));
    set(mv_throttle2_fraction.id, 0.95);
    frames(1);
    EXPECT_FALSE(shown(airbrake_warning, lamp));
}

} // namespace
