// The power and hydraulic systems with the master gauge and the brake, gear,
// flap and surface gauges, all through the host as one cockpit: losing the
// engine-driven pumps in flight freezes the controls and holds the gear at
// its end; braking without green on the ground drains the red circuit until
// the parking brake is set automatically.
#include <string>

#include "host/variables.h"
#include "contract/key_events.h"
#include "tests/support/test_bed.h"
#include "tests/systems/power_hydraulics/electrical_bed.h"

namespace {

using zt6k::var;

const std::string master = "vormelik toggle_pan_tadg";
const std::string hydraulics[] = {"vormelik hydrau_level_zt6k",     "vormelik hydrau_greenpress_zt6k",
                                  "vormelik hydrau_bluepress_zt6k",  "vormelik hydrau_redpress_zt6k",
                                  "vormelik hydrau_yellowpress_zt6k", "vormelik hydrau_warnlights_zt6k"};
const std::string brakes = "vormelik hydrau_brakes_zt6k";
const std::string park_lever = "vormelik ParkBLev_zt6k";
const std::string gear_handle = "vormelik Gearh_zt6k";
const std::string gear_lights = "vormelik gearind_zt6k";
const std::string flap_lever = "vormelik flapsh_zt6k";
const std::string elevator = "vormelik surf_elev_zt6k";
const std::string others[] = {"vormelik servos_zt6k", "vormelik emerg_lev_zt6k", brakes, park_lever, gear_handle,
                              gear_lights, flap_lever, elevator};

constexpr unsigned nose_leg_down = 3, nose_leg_transit = 2, handle_up_area = 0, flap_lever_down_area = 0;
constexpr unsigned norm_lh_needle = 1, emerg_lh_needle = 4;

class Cockpit : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        host.define_named(electrical_bed::extpwr, 0.0);
        ASSERT_TRUE(install(master));
        for (const std::string& g : electrical_bed::electrical_gauges) ASSERT_TRUE(install(g)) << g;
        for (const std::string& g : hydraulics) ASSERT_TRUE(install(g)) << g;
        for (const std::string& g : others) ASSERT_TRUE(install(g)) << g;
    }
    void engines(double n2) {
        set(var("mv_eng1_n2_pct"), n2);
        set(var("mv_eng2_n2_pct"), n2);
    }
    void gear_down() {
        for (uint32_t leg : {var("mv_gear_pos_a"), var("mv_gear_pos_b"), var("mv_gear_pos_c")}) set(leg, 16383);
        set(var("mv_gear_handle"), 1.0);
    }
    double host_value(uint32_t id) const { return host.vars().get(id); }
};

TEST_F(Cockpit, engines_lost_in_flight_freeze_the_controls_and_hold_the_gear_down) {
    set(var("mv_on_ground"), 0.0);
    set(var("mv_radio_altitude_m"), 600);
    set(var("mv_indicated_airspeed"), 160);
    gear_down();
    engines(60);
    frames(120);
    set(var("mv_elevator_pos"), 4000);
    frames(1);
    ASSERT_EQ(value(elevator, 0), 7500) << "the elevator needle follows with pressure and 26 V AC";
    host.clear_key_events(); // the controls were centred while the pumps built up
    frames(1);
    ASSERT_EQ(events(key_elevator_set), 0u);

    engines(0);
    frames(200); // both engine-driven circuits run down, and no yellow pump is selected
    EXPECT_GT(events(key_elevator_set), 0u);
    EXPECT_EQ(host_value(var("mv_elevator_pos")), 0.0) << "the host's controls are centred";
    EXPECT_EQ(value(elevator, 0), 7500) << "the needle stands where the controls were lost";
    const size_t centring = events(key_aileron_centre);
    frames(1);
    EXPECT_EQ(events(key_aileron_centre), centring + 1) << "every frame in the air";

    click(gear_handle, handle_up_area);
    frames(1);
    EXPECT_EQ(events(key_gear_up), 0u) << "the handle moves, the gear does not";
    set(var("mv_gear_pos_b"), 15500); // the gear sags
    frames(1);
    EXPECT_EQ(events(key_gear_down), 1u);
    frames(3 * 18);
    EXPECT_EQ(host_value(var("mv_gear_pos_b")), 16383) << "pushed back to its end";
    EXPECT_TRUE(shown(gear_lights, nose_leg_down));
    EXPECT_FALSE(shown(gear_lights, nose_leg_transit));

    click(flap_lever, flap_lever_down_area);
    frames(1);
    EXPECT_EQ(events(key_flaps_extend_step), 0u);
    EXPECT_EQ(value(flap_lever, 0, 1), 1.0) << "the lever's picture moves alone";
    EXPECT_EQ(host_value(var("mv_flaps_handle")), 0.0);
}

TEST_F(Cockpit, braking_without_green_drains_the_red_circuit_until_the_parking_brake_sets_itself) {
    set(var("mv_on_ground"), 1.0);
    frames(2);
    size_t applications = 0;
    while (events(key_parking_brake_auto) == 0 && applications < 60) {
        set(var("mv_brake_lh"), 9000);
        frames(1);
        set(var("mv_brake_lh"), 0);
        frames(1);
        ++applications;
    }
    EXPECT_EQ(applications, 32u) << "50 psi an application, from 2500 to below 950";
    EXPECT_EQ(events(key_parking_brake_auto), 1u);

    // Applied by the module: the needles show nothing, and the lever has no
    // pressure to work the brake with.
    set(var("mv_brake_rh"), 9000);
    frames(1);
    EXPECT_EQ(value(brakes, norm_lh_needle), 0);
    EXPECT_EQ(value(brakes, emerg_lh_needle), 0);
    click(park_lever, 0);
    EXPECT_EQ(events(key_parking_brake), 0u);
    set(var("mv_brake_lh"), 5001);
    frames(1);
    EXPECT_EQ(events(key_parking_brake_auto), 2u) << "the pedal pressed past 5000";
}

} // namespace
