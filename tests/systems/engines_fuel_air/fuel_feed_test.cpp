// The fuel-feed panel through the host: which pumps run, the host tank
// selectors they set (suction ceilings, crossfeed), the host engine valves,
// the feed-line pressures and the low-level and low-pressure lights.
#include <ostream>

#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

// Pump areas: A upper, middle, lower; B the same; C upper, lower; D upper, lower.
constexpr unsigned pump_a_on = 0, pump_a_off = 1, pump_b_off = 4, pump_c_off = 7, pump_d_off = 9;
// Click areas of the LP valve panels: the first opens the valve, the second shuts it.
constexpr unsigned valve_open = 0, valve_shut = 1;
constexpr unsigned lamp = 0;

class FuelFeed : public EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
        for (const std::string& g : {pumps_lh, pumps_rh, valves_lh, valves_rh, crossfeed, feed_press, lowlvl_lh,
                                     lowpress_lh, lowpress_rh})
            ASSERT_TRUE(install(g));
        all_buses(1);
        // Well above the low level of 160 kg tested below, so no low-level light comes on by
        // itself.
        fuel_lh_main_kg = fuel_rh_main_kg = 2000;
        set(var("mv_eng1_fuel_valve"), 1.0);
        set(var("mv_eng2_fuel_valve"), 1.0);
    }
    int selector(int e) const { return get_int(e == 1 ? var("mv_eng1_tank_sel") : var("mv_eng2_tank_sel")); }
    void n2(double e1, double e2) {
        set(var("mv_eng1_n2_pct"), e1);
        set(var("mv_eng2_n2_pct"), e2);
    }
    // Clicks the off area of pumps A, B, C and D on one panel, which leaves that side with suction
    // or crossfeed only.
    void pumps_off(const std::string& g) {
        for (unsigned a : {pump_a_off, pump_b_off, pump_c_off, pump_d_off}) click(g, a);
    }
};

TEST_F(FuelFeed, at_load_pumps_c_and_d_feed_the_auxiliary_tanks) {
    n2(50, 50);
    // No pump has been touched, so codes 4 and 5 come from the pump switches as loaded.
    frames(2);
    EXPECT_EQ(selector(1), 4);
    EXPECT_EQ(selector(2), 5);
    frames(3);
    EXPECT_EQ(events(key_eng1_tank_sel_4), 1u) << "an event only on a difference";
    // Code 1 stands for a value the panel did not choose; the difference alone makes it send its
    // event again.
    set_int(var("mv_eng1_tank_sel"), 1);
    frames(1);
    EXPECT_EQ(selector(1), 4) << "an unknown host value is brought back";
    // C and D are left running, so the change to codes 2 and 3 shows that pump A takes precedence
    // over them.
    click(pumps_lh, pump_a_on);
    click(pumps_rh, pump_a_on);
    frames(1);
    EXPECT_EQ(selector(1), 2) << "pump A feeds from the own tank";
    EXPECT_EQ(selector(2), 3);
}

TEST_F(FuelFeed, suction_feed_has_its_own_ceiling_per_engine) {
    pumps_off(pumps_lh);
    pumps_off(pumps_rh);
    struct Case {
        double altitude, n2;
        int sel1, sel2;
    };
    // At 30750 ft engine 1 still draws by suction while engine 2 is already cut off; at 31000 ft
    // both are. The last case is low enough, but 19 % N2 is too slow for suction.
    const Case cases[] = {{30000, 50, 4, 5}, {30750, 50, 4, 0}, {31000, 50, 0, 0}, {20000, 19, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        set(var("mv_altitude_ft"), c.altitude);
        n2(c.n2, c.n2);
        frames(2);
        EXPECT_EQ(selector(1), c.sel1);
        EXPECT_EQ(selector(2), c.sel2);
    }
}

TEST_F(FuelFeed, crossfeed_feeds_a_dry_side_from_the_other_tank) {
    // At 10 % N2 suction gives nothing, as the 19 % case above shows, so any tank selected on a
    // side without pumps comes through the crossfeed.
    n2(10, 10);
    frames(2);
    pumps_off(pumps_lh);
    click(crossfeed, 0);
    frames(2);
    EXPECT_EQ(selector(1), 5) << "engine 1 takes engine 2's tank";
    click(pumps_lh, pump_a_on);
    // Only pump A runs on the left now, so engine 2 is given code 2, the left main tank.
    pumps_off(pumps_rh);
    frames(3);
    EXPECT_EQ(selector(2), 2) << "engine 2 takes engine 1's tank with a left pump running";
    pumps_off(pumps_lh);
    frames(3);
    EXPECT_EQ(selector(2), 0) << "but not without one";
}

TEST_F(FuelFeed, host_engine_valve_closes_only_with_everything_shut) {
    click(valves_lh, valve_shut);
    frames(2);
    // The tank selector goes to 0 as soon as its own LP valve shuts, while the host valve waits
    // for the other side too.
    EXPECT_EQ(selector(1), 0);
    EXPECT_EQ(get(var("mv_eng1_fuel_valve")), 1.0) << "the other LP valve is open";
    click(valves_rh, valve_shut);
    frames(2);
    EXPECT_EQ(get(var("mv_eng1_fuel_valve")), 0.0);
    EXPECT_EQ(get(var("mv_eng2_fuel_valve")), 0.0);
    // Both LP valves are still shut; opening the crossfeed is enough to reopen the host valve.
    click(crossfeed, 0);
    frames(2);
    EXPECT_EQ(get(var("mv_eng1_fuel_valve")), 1.0);
    // DC is cut before the crossfeed is shut, so the host valve keeps its 1 where the same switch
    // positions gave 0 above.
    elec_dc_powered = 0;
    click(crossfeed, 1);
    frames(2);
    EXPECT_EQ(get(var("mv_eng1_fuel_valve")), 1.0) << "no valve events without DC";
}

TEST_F(FuelFeed, pressure_builds_with_pumps_and_decays_without) {
    click(pumps_lh, pump_a_on);
    // Pump A adds 5 a frame: 200 plus 9 times 5 is 245.
    frames(9);
    EXPECT_EQ(fuel_lh_press, 245);
    frames(1);
    EXPECT_EQ(fuel_lh_press, 250) << "from 200, pump A reaches 250 in 10 frames";
    // Ten frames at 10 would make 300 from 200, so the 250 also shows that the pressure stops
    // there.
    EXPECT_EQ(fuel_rh_press, 250) << "C and D: 10 a frame";
    pumps_off(pumps_lh);
    frames(5);
    EXPECT_EQ(fuel_lh_press, 235) << "3 a frame without demand";
    EXPECT_FALSE(shown(lowpress_lh, lamp));
    // 60 frames at 3 take 180 off 235 and leave 55, low enough for the light.
    frames(60);
    EXPECT_EQ(fuel_lh_press, 55);
    EXPECT_TRUE(shown(lowpress_lh, lamp));
}

// Crossfeed open, both LP valves open, no pump anywhere: each line used to
// copy the other and neither ever fell.
TEST_F(FuelFeed, two_dry_lines_through_the_crossfeed_both_decay) {
    pumps_off(pumps_lh);
    pumps_off(pumps_rh);
    click(crossfeed, 0);
    // At 3 a frame, 200 needs 67 frames. The last step would go below zero, so an exact 0 shows
    // the floor.
    frames(80);
    EXPECT_EQ(fuel_lh_press, 0);
    EXPECT_EQ(fuel_rh_press, 0);
    EXPECT_TRUE(shown(lowpress_lh, lamp));
    EXPECT_TRUE(shown(lowpress_rh, lamp));
    click(pumps_rh, pump_a_on);
    // The first frame raises the right line and the second lets the left one follow.
    frames(2);
    EXPECT_GT(fuel_lh_press, 0) << "a pumped side still feeds the dry one, a frame behind";
}

TEST_F(FuelFeed, lamp_tests_and_the_real_low_level) {
    click(lowlvl_lh, 0);
    frames(1);
    EXPECT_TRUE(shown(lowlvl_lh, lamp));
    click(lowlvl_lh, 0);
    frames(1);
    EXPECT_FALSE(shown(lowlvl_lh, lamp));
    // At 160 kg the light comes on from the fuel level, with the lamp test already off.
    fuel_lh_main_kg = 160;
    frames(1);
    EXPECT_TRUE(shown(lowlvl_lh, lamp));
    EXPECT_EQ(fuel_lh_lowlvl_lamp, 1);
    // The click must not start a test or put out a light that reports a real low level.
    click(lowlvl_lh, 0);
    frames(1);
    EXPECT_TRUE(shown(lowlvl_lh, lamp)) << "no test while the real low level holds";
    elec_dc_powered = 0;
    frames(1);
    EXPECT_FALSE(shown(lowlvl_lh, lamp));
    EXPECT_EQ(fuel_lh_lowlvl_lamp, 0);
    elec_dc_powered = 1;
    // Power returns before the low-pressure test is tried; its click sets a flag of its own,
    // separate from the low-level lamp.
    frames(2);
    click(lowpress_lh, 0);
    frames(1);
    EXPECT_EQ(fuel_lh_lowpress_test, 1);
    EXPECT_TRUE(shown(lowpress_lh, lamp));
}

} // namespace
