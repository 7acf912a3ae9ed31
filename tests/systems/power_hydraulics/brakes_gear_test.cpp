// Brakes and landing gear through the host: the brake needles by circuit and
// supply, the brake squeal, the parking-brake lever, both anti-skid lights
// with their buttons, the gear handle with the hold without pressure and the
// emergency extension, the gear horn and the gear lights.
#include <ostream>
#include <string>

#include "panel/master_frame.h"
#include "systems/engines_fuel_air/engine_indicators.h"
#include "systems/power_hydraulics/lighting.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "contract/panel_windows.h"
#include "tests/systems/power_hydraulics/cockpit_bed.h"
#include "tests/systems/power_hydraulics/sound_calls.h"

namespace {

using namespace sound_calls;

const std::string brakes = "vormelik hydrau_brakes_zt6k";
const std::string park_lever = "vormelik ParkBLev_zt6k";
const std::string askid_red = "vormelik askidred_zt6k";
const std::string askid_green = "vormelik askidgreen_zt6k";
const std::string gear_handle = "vormelik Gearh_zt6k";
const std::string gear_lights = "vormelik gearind_zt6k";

// Needles of the brake gauge.
constexpr unsigned green_needle = 0, norm_lh = 1, norm_rh = 2, red_needle = 3, emerg_lh = 4, emerg_rh = 5;
constexpr unsigned park_released = 0, park_pulled = 1;
constexpr unsigned lamp = 0;
// Gear handle pictures: day neutral, down, up; then the night set.
constexpr unsigned handle_day = 0, handle_night = 3;
// The click areas run up, neutral, down while the pictures run neutral, down, up, so an area
// number must not be used as a picture offset: area 2 is down, picture 2 is up.
constexpr unsigned handle_up_area = 0, handle_neutral_area = 1, handle_down_area = 2;
// Gear lights per leg (b, a, c): unlocked, unlocked dimmed, transit, down, down dimmed.
constexpr unsigned leg_light(int leg, int which) { return static_cast<unsigned>(5 * leg + which); }
constexpr int unlocked = 0, unlocked_dimmed = 1, transit = 2, locked = 3, locked_dimmed = 4;

// Each test starts from a cockpit that can brake: every DC bus live, both circuits at 2500 and the
// aircraft on the ground. A test then changes only the conditions it is about.
class BrakesGear : public cockpit_bed::CockpitBed {
protected:
    void SetUp() override {
        CockpitBed::SetUp();
        dc_supply(true);
        pressures(2500, 2500);
        on_ground(true);
    }
    void pedals(double lh, double rh) {
        set(mv_brake_lh.id, lh);
        set(mv_brake_rh.id, rh);
    }
    void legs(double a, double b, double c) {
        set(mv_gear_pos_a.id, a);
        set(mv_gear_pos_b.id, b);
        set(mv_gear_pos_c.id, c);
    }
    // Takes the first picture of a set and returns the offset of the lowest one shown: 0 neutral,
    // 1 down, 2 up. It returns -1 when the whole set is hidden, which is how a test sees that the
    // other set has taken over.
    int handle_picture(unsigned first) const {
        for (int pos = 0; pos < 3; ++pos)
            if (shown(gear_handle, first + pos)) return pos;
        return -1;
    }
};

// ------------------------------------------------------------ brake needles

struct BrakeCase {
    const char* name;
    uint16_t green, red;
    double pedal, parking;
    bool ground;
    uint8_t auto_park;
    // Expected needle readings, the same for left and right because the test presses both pedals
    // equally. The cases work out at one twentieth of the input: a pedal at 30000 reads 1500, a
    // parking brake at 20000 reads 1000.
    double normal, emergency;
};
// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const BrakeCase& c, std::ostream* os) { *os << c.name; }

class BrakeNeedles : public BrakesGear, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeNeedles, show_the_circuit_that_can_brake) {
    const BrakeCase& c = GetParam();
    ASSERT_TRUE(install(brakes));
    pressures(c.green, c.red);
    pedals(c.pedal, c.pedal);
    set(mv_parking_brake.id, c.parking);
    on_ground(c.ground);
    brake_auto_park_state = c.auto_park;
    frames(1);
    for (unsigned n : {norm_lh, norm_rh}) EXPECT_EQ(value(brakes, n), c.normal) << n;
    for (unsigned n : {emerg_lh, emerg_rh}) EXPECT_EQ(value(brakes, n), c.emergency) << n;
    // The pressure needles show the circuits as they are, even in the cases where no brake needle
    // moves.
    EXPECT_EQ(value(brakes, green_needle), c.green);
    EXPECT_EQ(value(brakes, red_needle), c.red);
}

// The cases pair an input that brakes with one that just fails to: green at 1400 gives nothing on
// either set of needles, and neither does red at 1400, while red at 2000 takes over from a lost
// green. The names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrakeNeedles,
    ::testing::Values(BrakeCase{"pedals_on_green", 2500, 2500, 30000, 0, true, 0, 1500, 0},
                      BrakeCase{"green_lost_red_brakes", 1000, 2000, 10000, 0, true, 0, 0, 500},
                      BrakeCase{"parking_brake_on_an_empty_red_circuit", 2500, 50, 0, 20000, true, 0, 1000, 1000},
                      BrakeCase{"green_at_1400_does_not_brake", 1400, 1400, 10000, 0, true, 0, 0, 0},
                      BrakeCase{"airborne_nothing", 2500, 2500, 30000, 20000, false, 0, 0, 0},
                      BrakeCase{"automatic_parking_brake_nothing", 2500, 2500, 30000, 20000, true, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrakesGear, brake_needles_keep_their_values_without_their_bus_and_stop_at_their_limits) {
    ASSERT_TRUE(install(brakes));
    // Different pedals give each side its own value to hold: 30000 reads 1500 on the left, 20000
    // reads 1000 on the right.
    pedals(30000, 20000);
    frames(1);
    elec_dc_ess_powered = 0;
    elec_stby_batt_bus_powered = 0;
    // Pedals and pressures change only after both buses are off, so a normal needle that still
    // followed its input would drop to 0 here.
    pedals(0, 0);
    pressures(1000, 2000);
    frames(1);
    EXPECT_EQ(value(brakes, norm_lh), 1500);
    EXPECT_EQ(value(brakes, norm_rh), 1000);
    EXPECT_EQ(value(brakes, emerg_lh), 0);
    // Both buses are still off at this point, so this also shows that the red pressure needle goes
    // on moving without them.
    hyd_red_press = 5000;
    frames(1);
    EXPECT_EQ(value(brakes, red_needle), 4000) << "the pressure needle stops at 4000";
}

TEST_F(BrakesGear, brakes_squeal_when_pressed_hard_at_speed_with_the_parking_brake_off) {
    ASSERT_TRUE(install(brakes));
    ASSERT_TRUE(load_sounds());
    set(mv_indicated_airspeed.id, 30);
    // One pedal is enough, and 1001 with an airspeed of 30 is expected to sound. The next step
    // lowers only the speed to 29, so the silence there comes from the speed and not from the
    // pedal.
    pedals(0, 1001);
    frames(1);
    EXPECT_TRUE(playing("BRAKESSND"));
    EXPECT_EQ(plays("BRAKESSND", looping), 1u);
    set(mv_indicated_airspeed.id, 29);
    frames(1);
    EXPECT_FALSE(playing("BRAKESSND"));
    set(mv_indicated_airspeed.id, 80);
    set(mv_parking_brake.id, 1);
    frames(1);
    EXPECT_FALSE(playing("BRAKESSND"));
}

// ------------------------------------------------------------ parking brake

TEST_F(BrakesGear, parking_lever_always_moves_but_works_the_host_brake_only_with_pressure) {
    ASSERT_TRUE(install(park_lever));
    // Green at 1400 and red at 950 are both just too low to work the host brake; below, green at
    // 1401 is enough by itself with red unchanged.
    pressures(1400, 950);
    click(park_lever, 0);
    frames(1);
    EXPECT_EQ(events(key_parking_brake), 0u);
    EXPECT_TRUE(shown(park_lever, park_pulled));
    EXPECT_EQ(host_value(mv_parking_brake), 0.0) << "the lever is left pulled over a released brake";

    // This click comes before the pressure is raised, so it only puts the lever back. The count of
    // one event further down covers the whole test and would show it if this release had reached
    // the host.
    click(park_lever, 0); // released
    pressures(1401, 950);
    click(park_lever, 0); // pulled, and the host brake follows
    frames(1);
    EXPECT_EQ(events(key_parking_brake), 1u);
    EXPECT_GT(host_value(mv_parking_brake), 0.0);
    pressures(0, 0);
    // Together with the first half this covers both reasons for the pulled picture: the lever
    // pulled over a released brake, and a host brake still set under a released lever.
    click(park_lever, 0); // released, but nothing lets the host brake go
    frames(1);
    EXPECT_TRUE(shown(park_lever, park_pulled)) << "the host brake is still set";
    EXPECT_FALSE(shown(park_lever, park_released));
}

// ------------------------------------------------------------ anti-skid

class AntiSkid : public BrakesGear {
protected:
    void SetUp() override {
        BrakesGear::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test here runs
        // without its gauge.
        ASSERT_TRUE(install(askid_red));
        set(mv_antiskid_arm_value.id, 16001);
        pedals(20000, 20000);
    }
};

TEST_F(AntiSkid, red_light_comes_9_ticks_after_a_pedal_is_released_while_armed) {
    // The gauge needs one frame with both pedals pressed, so that the next line is a release and
    // not just the starting state.
    frames(1);
    pedals(20000, 4999);
    // A pedal at 4999 counts as released. Nine frames pass dark and the tenth lights the lamp.
    frames(9);
    EXPECT_FALSE(shown(askid_red, lamp));
    frames(1);
    EXPECT_TRUE(shown(askid_red, lamp));
    pedals(20000, 20000);
    frames(1);
    EXPECT_FALSE(shown(askid_red, lamp));
}

// A click acknowledges the light, and it stays dark while the timer runs on:
// no flash back on the next frame.
TEST_F(AntiSkid, acknowledged_red_light_stays_dark_until_this_skid_is_over) {
    pedals(0, 0);
    frames(12);
    ASSERT_TRUE(shown(askid_red, lamp));
    // The button acts by the state of the lamp: on a lit skid light a click acknowledges it, while
    // on a dark one, as in the test-button case below, it switches the lamp test on.
    click(askid_red, 0);
    // Thirty frames is well past the ten that light the lamp, so a timer that lit it again after
    // the click would be caught.
    for (int k = 1; k <= 30; ++k) {
        frames(1);
        ASSERT_FALSE(shown(askid_red, lamp)) << "frame " << k;
    }
    pedals(20000, 20000); // the skid is over
    // Without this frame the gauge would never see the pedals pressed, and the release on the next
    // line would still belong to the acknowledged skid.
    frames(1);
    pedals(0, 0);
    frames(10);
    EXPECT_TRUE(shown(askid_red, lamp)) << "a new skid lights it again";
}

TEST_F(AntiSkid, red_test_button_lights_it_until_the_next_click_and_only_on_the_standby_bus) {
    click(askid_red, 0);
    frames(1);
    EXPECT_TRUE(shown(askid_red, lamp));
    elec_stby_batt_bus_powered = 0;
    frames(1);
    EXPECT_FALSE(shown(askid_red, lamp));
    elec_stby_batt_bus_powered = 1;
    // The lamp test outlives the loss of the bus: had it ended there, this click would have
    // started a new one and the lamp would be lit.
    click(askid_red, 0);
    frames(1);
    EXPECT_FALSE(shown(askid_red, lamp));
}

TEST_F(BrakesGear, green_anti_skid_lights_on_approach_unless_both_engines_are_at_power) {
    ASSERT_TRUE(install(askid_green));
    on_ground(false);
    set(mv_gear_handle.id, 1.0);
    frames(1);
    EXPECT_TRUE(shown(askid_green, lamp));
    // Both engines have to be above 130 to put the light out. Setting one back to 130 below takes
    // that reason away, which leaves the low green pressure to explain the dark lamp.
    eng1_epr_shown = eng2_epr_shown = 131;
    frames(1);
    EXPECT_FALSE(shown(askid_green, lamp));
    eng2_epr_shown = 130;
    hyd_green_press = 1400;
    frames(1);
    EXPECT_FALSE(shown(askid_green, lamp)) << "green below 1401";
}

TEST_F(BrakesGear, green_anti_skid_test_lights_it_for_36_ticks_and_waits_for_the_essential_bus) {
    ASSERT_TRUE(install(askid_green));
    elec_dc_ess_powered = 0;
    click(askid_green, 0);
    // These frames do not use up the test. The count starts when the bus is back: one frame, then
    // 35 more make the 36 lit ones, and the next is dark.
    frames(5);
    EXPECT_FALSE(shown(askid_green, lamp));
    elec_dc_ess_powered = 1;
    frames(1);
    EXPECT_TRUE(shown(askid_green, lamp));
    frames(35);
    EXPECT_TRUE(shown(askid_green, lamp)) << "36 frames lit";
    frames(1);
    EXPECT_FALSE(shown(askid_green, lamp));
    frames(3);
    EXPECT_FALSE(shown(askid_green, lamp)) << "the test has ended";
}

// ------------------------------------------------------------ gear handle

TEST_F(BrakesGear, gear_handle_moves_its_picture_and_the_gear_only_with_green) {
    ASSERT_TRUE(install(gear_handle));
    on_ground(false);
    legs(0, 0, 0);
    // 1750 is the highest green pressure that does not move the gear; 1751 further down does.
    hyd_green_press = 1750;
    click(gear_handle, handle_down_area);
    frames(1);
    EXPECT_EQ(handle_picture(handle_day), 1);
    EXPECT_EQ(events(key_gear_down), 0u);
    hyd_green_press = 1751;
    // The handle is already down from the first click, so it goes up before it can go down again.
    // No frame runs before the counts are checked, so the clicks themselves send the keys.
    click(gear_handle, handle_up_area);
    click(gear_handle, handle_down_area);
    EXPECT_EQ(events(key_gear_down), 1u);
    EXPECT_EQ(events(key_gear_up), 1u);
}

TEST_F(BrakesGear, with_green_the_handle_picture_follows_the_host_and_the_night_set_takes_over) {
    ASSERT_TRUE(install(gear_handle));
    legs(16383, 16383, 16383);
    set(mv_gear_handle.id, 1.0);
    // The handle is clicked to neutral while the host's handle stays at 1.0, so the down picture
    // can only come from the host.
    click(gear_handle, handle_neutral_area);
    frames(1);
    EXPECT_EQ(handle_picture(handle_day), 1) << "down";
    set(mv_gear_handle.id, 0.0);
    frames(1);
    EXPECT_EQ(handle_picture(handle_day), 2) << "up, legs still travelling";
    // The host's handle is still at 0.0. Only the legs reaching 0 turn the up picture into
    // neutral.
    legs(0, 0, 0);
    light_night_on = 1;
    frames(1);
    EXPECT_EQ(handle_picture(handle_day), -1);
    EXPECT_EQ(handle_picture(handle_night), 0) << "neutral once every leg is up";
}

struct HoldCase {
    const char* name;
    double leg_a, leg_b;
    // Which key the hold is expected to send: up for a gear that has just left the up end, down
    // for one that has just left the down end, neither when both are false.
    bool up, down;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class GearHold : public BrakesGear, public ::testing::WithParamInterface<HoldCase> {};

// Without green in flight (and without the red circuit's emergency
// extension), a gear that has barely left an end is sent back, every frame;
// one in mid-travel is left where it is.
TEST_P(GearHold, sends_a_gear_near_its_end_back_every_frame) {
    const HoldCase& c = GetParam();
    ASSERT_TRUE(install(gear_handle));
    on_ground(false);
    hyd_green_press = 1750;
    // Pinned legs stay where they are in spite of the keys sent, so the same condition holds in
    // each of the three frames and gives three events.
    host.vars().pin(mv_gear_pos_a.id, c.leg_a);
    host.vars().pin(mv_gear_pos_b.id, c.leg_b);
    frames(3);
    EXPECT_EQ(events(key_gear_up), c.up ? 3u : 0u);
    EXPECT_EQ(events(key_gear_down), c.down ? 3u : 0u);
}

// Leg a stands at 100 in the first two cases, so leg b decides there: 3000 still counts as near
// the up end, 8000 does not. A gear exactly at 0 or 16383 gets no key.
INSTANTIATE_TEST_SUITE_P(Cases, GearHold,
                         ::testing::Values(HoldCase{"just_left_up", 100, 3000, true, false},
                                           HoldCase{"mid_travel", 100, 8000, false, false},
                                           HoldCase{"just_left_down", 16000, 15500, false, true},
                                           HoldCase{"fully_down", 16383, 16383, false, false},
                                           HoldCase{"fully_up", 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrakesGear, red_circuit_with_the_lever_pulled_pushes_a_falling_gear_back_down) {
    ASSERT_TRUE(install(gear_handle));
    on_ground(false);
    pressures(0, 1000);
    hyd_emerg_gear_lever = 1;
    // Without its effect the key cannot move the legs, so they stay at 8990 and the last frame
    // sees a gear that has stopped falling.
    host.clear_key_effect(key_gear_down);
    // The first frame gives the gauge a position to compare with. The drop from 9000 to 8990 in
    // the next one is what sends the key.
    legs(9000, 9000, 9000);
    frames(1);
    EXPECT_EQ(events(key_gear_down), 0u);
    legs(8990, 8990, 8990);
    frames(1);
    EXPECT_EQ(events(key_gear_down), 1u);
    frames(1);
    EXPECT_EQ(events(key_gear_down), 1u) << "not falling any more";
}

TEST_F(BrakesGear, gear_horn_sounds_with_landing_flaps_a_throttle_back_and_the_gear_up) {
    ASSERT_TRUE(install(gear_handle));
    ASSERT_TRUE(load_sounds());
    on_ground(false);
    legs(0, 0, 0);
    set(mv_flaps_lh_deg.id, 25);
    set(mv_throttle1_fraction.id, 0.1);
    set(mv_throttle2_fraction.id, 0.5);
    frames(1);
    EXPECT_TRUE(playing("KLAXONGEAR"));
    set(mv_throttle1_fraction.id, 0.2);
    frames(1);
    EXPECT_FALSE(playing("KLAXONGEAR")) << "both throttles up";
    set(mv_throttle1_fraction.id, 0.1);
    frames(1);
    // The horn has to be heard again before each new condition, or the silence checked next would
    // prove nothing.
    ASSERT_TRUE(playing("KLAXONGEAR"));
    dc_supply(false);
    frames(1);
    EXPECT_FALSE(playing("KLAXONGEAR")) << "silent without DC";
    // DC is back before leg c moves to 1, so only the leg can keep the horn quiet.
    dc_supply(true);
    set(mv_gear_pos_c.id, 1);
    frames(1);
    EXPECT_FALSE(playing("KLAXONGEAR")) << "a leg not fully up";
}

// ------------------------------------------------------------ gear lights

struct LegCase {
    double pos;
    bool frozen_hold; // green lost in flight: the gear is held
    bool unlocked_lit, transit_lit, locked_lit;
};
void PrintTo(const LegCase& c, std::ostream* os) { *os << c.pos << (c.frozen_hold ? " held" : ""); }

class GearLights : public BrakesGear, public ::testing::WithParamInterface<LegCase> {};

TEST_P(GearLights, each_leg_shows_unlocked_transit_and_down_by_its_position) {
    const LegCase& c = GetParam();
    ASSERT_TRUE(install(gear_handle));
    ASSERT_TRUE(install(gear_lights));
    if (c.frozen_hold) {
        on_ground(false);
        hyd_green_press = 0;
        // Any key the hold sends must not move the legs away from the position under test.
        host.clear_key_effect(key_gear_up);
        host.clear_key_effect(key_gear_down);
    }
    // All legs get the same position, so the b, a, c order of the lights does not matter in the
    // loop below.
    legs(c.pos, c.pos, c.pos);
    frames(1);
    for (int leg = 0; leg < 3; ++leg) {
        SCOPED_TRACE("leg " + std::to_string(leg));
        EXPECT_EQ(shown(gear_lights, leg_light(leg, unlocked)), c.unlocked_lit);
        EXPECT_EQ(shown(gear_lights, leg_light(leg, transit)), c.transit_lit);
        EXPECT_EQ(shown(gear_lights, leg_light(leg, locked)), c.locked_lit);
    }
}

// The pairs mark the edges: unlocked is dark at 500 and lit from 501, and transit gives way to
// down between 11699 and 11700, with unlocked staying lit beside it. A held gear shows nothing at
// 8000 and only the down light at 16383.
INSTANTIATE_TEST_SUITE_P(Positions, GearLights,
                         ::testing::Values(LegCase{0, false, false, false, false},
                                           LegCase{500, false, false, false, false},
                                           LegCase{501, false, true, false, false},
                                           LegCase{4501, false, true, true, false},
                                           LegCase{11699, false, true, true, false},
                                           LegCase{11700, false, true, false, true},
                                           LegCase{8000, true, false, false, false},
                                           LegCase{16383, true, false, false, true}));

TEST_F(BrakesGear, gear_lights_dim_with_the_nav_lights_and_go_dark_without_the_essential_bus) {
    ASSERT_TRUE(install(gear_lights));
    legs(16383, 16383, 16383);
    light_nav_sw = 1;
    frames(1);
    EXPECT_FALSE(shown(gear_lights, leg_light(0, locked)));
    EXPECT_TRUE(shown(gear_lights, leg_light(0, locked_dimmed)));
    EXPECT_TRUE(shown(gear_lights, leg_light(2, unlocked_dimmed)));
    elec_dc_ess_powered = 0;
    frames(1);
    // Three legs with five pictures each make the 15 elements.
    for (unsigned i = 0; i < 15; ++i) EXPECT_FALSE(shown(gear_lights, i)) << i;
}

TEST_F(BrakesGear, gear_window_opens_as_the_nose_leg_starts_and_ends_its_travel) {
    ASSERT_TRUE(install(gear_lights));
    // The values sit on and just inside the edges of the two opening ranges, with 8000 for the
    // middle of the travel.
    for (double b : {0.0, 1.0, 999.0, 1000.0, 8000.0, 15000.0, 15001.0, 15999.0, 16000.0}) {
        // Clearing the events makes each count belong to one position alone.
        host.clear_key_events();
        set(mv_gear_pos_b.id, b);
        frames(1);
        const bool opens = (b > 0 && b < 1000) || (b > 15000 && b < 16000);
        EXPECT_EQ(events(key_panel_window_open), opens ? 1u : 0u) << b;
    }
    // The last position, 16000, sends no open event, so the window is still open from an earlier
    // one: leaving a range does not close it.
    EXPECT_TRUE(host.window_open(panel_win_gear_ind));
}

} // namespace
