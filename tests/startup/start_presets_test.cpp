// The start presets through the host: EASY START's ready-to-fly switches and
// automatic engine start (engine 2 first, fuel between 20 and 25 % N2, done at
// 20 % N1 on both), its door and conflicting rows, COLD START once per VALID,
// engines autostart, elec auto. and hydr./air auto.
#include "guidance/autopilot_panels.h"
#include "instruments/radio_altimeter.h"
#include "systems/engines_fuel_air/air_conditioning.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/ground_services.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "tests/startup/startup_bed.h"

namespace {

using namespace startup_bed;

// Each test plants variables, runs frames and reads the switches back after the frame. The
// failures gauge is installed here, and it is the panel through which the rows are armed and the
// start states take effect.
class StartPresets : public StartupBed {
protected:
    void SetUp() override {
        StartupBed::SetUp();
        ASSERT_TRUE(install(failures));
        // The host's starters are not modelled here: only the events are counted.
        host.clear_key_effect(key_eng1_starter_toggle);
        host.clear_key_effect(key_eng2_starter_toggle);
        // Starter events depend on this flag, as the test without ground power shows, so it is set
        // before any start is asked for.
        elec_gnd_pwr_on_bus = 1;
        // With both cocks shut from the outset, a later 1 can only have been written by the
        // preset.
        fuel_lh_hp_cock = fuel_rh_hp_cock = 0;
    }
    // Values go in as engine 1 N1, N2, then engine 2 N1, N2. They reach the gauges only on the
    // next frame, so call this before frames().
    void engines(double n1_1, double n2_1, double n1_2, double n2_2) {
        set(var("mv_eng1_n1_pct"), n1_1);
        set(var("mv_eng1_n2_pct"), n2_1);
        set(var("mv_eng2_n1_pct"), n1_2);
        set(var("mv_eng2_n2_pct"), n2_2);
    }
};

TEST_F(StartPresets, easy_start_starts_engine2_then_engine1_and_ends_at_20_percent_n1) {
    struct Step {
        double n1_1, n2_1, n1_2, n2_2;
        size_t starts1, starts2; // starter events in the frame
        uint8_t lh_cock, rh_cock;
    };
    // Each row is one frame. Engine 2 gets no fuel at 19 % N2 and its cock opens at 20. At 25 it
    // still gets a starter event, and engine 1 gets its first in the same frame. At 26 engine 2's
    // events stop. Engine 1 repeats the pattern: fuel at 20 % N2 and no more events at 26.
    const Step steps[] = {
        {0, 0, 0, 0, 0, 1, 0, 0},       {0, 0, 10, 19, 0, 1, 0, 0},   {0, 0, 15, 20, 0, 1, 0, 1},
        {0, 0, 16, 25, 1, 1, 0, 1},     {5, 10, 18, 26, 1, 0, 0, 1},  {10, 20, 19, 30, 1, 0, 1, 1},
        {19, 26, 22, 40, 0, 0, 1, 1},
    };
    start_easy_state = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.n2_1 << " " << s.n2_2);
        // Events are cleared on every pass so that the counts belong to one frame. The cocks are
        // not reset, so a cock opened in one row must still read 1 in the rows after it.
        host.clear_key_events();
        engines(s.n1_1, s.n2_1, s.n1_2, s.n2_2);
        frames(1);
        EXPECT_EQ(events(key_eng1_starter_toggle), s.starts1);
        EXPECT_EQ(events(key_eng2_starter_toggle), s.starts2);
        EXPECT_EQ(fuel_lh_hp_cock, s.lh_cock);
        EXPECT_EQ(fuel_rh_hp_cock, s.rh_cock);
        EXPECT_EQ(elec_master_sw, 1) << "written every frame until the engines run";
        EXPECT_EQ(start_easy_state, 1);
    }
    EXPECT_EQ(elec_ac_gnd_pwr_sw, 2);
    EXPECT_EQ(fuel_lh_heat_sw, 100);
    EXPECT_EQ(aircond_radiocool_sw, 2);
    EXPECT_EQ(ralt_sw, 1);
    EXPECT_EQ(ice_probe_heat_sw, 1);
    // Both N1 values sit exactly on the limit of 20 %. The last table row had engine 1 at 19 % and
    // engine 2 at 22 %, and the start was still on, so one engine alone does not end it.
    engines(20, 40, 20, 40);
    frames(1);
    EXPECT_EQ(start_easy_state, 0);
    EXPECT_EQ(elec_master_sw, 2);
    EXPECT_EQ(bleed_lh_sw, 1);
    EXPECT_EQ(bleed_rh_sw, 1);
    EXPECT_EQ(ap_ready_sw, 1);
}

TEST_F(StartPresets, easy_start_without_ground_power_sends_no_starter_event) {
    elec_gnd_pwr_on_bus = 0;
    // Engine 2 turns at 22 % N2, inside the fuel window, while engine 1 stands still. Fuel and
    // starter are thus seen to depend on different conditions.
    engines(0, 0, 16, 22);
    start_easy_state = 1;
    frames(3);
    EXPECT_EQ(events(key_eng1_starter_toggle), 0u);
    EXPECT_EQ(events(key_eng2_starter_toggle), 0u);
    EXPECT_EQ(fuel_rh_hp_cock, 1) << "an engine already turning still gets its fuel";
}

TEST_F(StartPresets, easy_start_closes_the_door_clears_the_stairs_and_the_conflicting_rows) {
    set(var("mv_door_open"), 1.0);
    door_open_value = 0.5;
    door_request = stairs_request = 1;
    // The rows are planted with both 1 and 2, since the preset has to clear either value to 0.
    fail_eng1_arm = fail_gen2_arm = fail_hyd_green_arm = 2;
    fail_eng1_fire_arm = start_engines_auto_state = 1;
    eng1_fire_state = 1;
    start_easy_state = 1;
    frames(2);
    // With the door reading 1.0, each of the two frames sends one toggle and one select.
    EXPECT_EQ(events(key_door_toggle), 2u);
    EXPECT_EQ(events(key_door_select), 2u);
    EXPECT_EQ(door_request, 0);
    EXPECT_EQ(stairs_request, 0);
    for (uint8_t b : {fail_eng1_arm, fail_gen2_arm, fail_hyd_green_arm, fail_eng1_fire_arm, start_engines_auto_state,
                      eng1_fire_state})
        EXPECT_EQ(b, 0);
    set(var("mv_door_open"), 0.9);
    // The events were not cleared, so an unchanged count of 2 means that the reading of 0.9
    // brought no further toggle.
    frames(1);
    EXPECT_EQ(events(key_door_toggle), 2u);
}

TEST_F(StartPresets, cold_start_acts_once_per_valid_unless_easy_start_comes_with_it) {
    // Both rows are switched on before the one VALID, so they take effect together and the order
    // in which they are handled decides the outcome.
    click(failures, on(easy));
    click(failures, on(cold));
    frames(1);
    click(failures, valid_area);
    frames(1);
    EXPECT_EQ(start_cold_state, 0) << "EASY START runs first and clears it";
    EXPECT_EQ(elec_conv1_sw, 1) << "the cold set was not written";

    // EASY START writes its switches on every frame while it is on, so it is ended by hand before
    // the cold set is tried alone.
    start_easy_state = 0;
    frames(1);
    // All three are planted as 1: the preset must clear the last and leave the first two.
    elec_alt1_sw = 1;
    ralt_sw = 1;
    ap_ready_sw = 1;
    arm(cold);
    frames(1);
    EXPECT_EQ(start_cold_state, 0);
    EXPECT_EQ(elec_conv1_sw, 0);
    EXPECT_EQ(fuel_lh_heat_sw, 0);
    EXPECT_EQ(aircond_radiocool_sw, 0);
    EXPECT_EQ(ap_ready_sw, 0);
    EXPECT_EQ(fuel_lh_pump_a_sw, 0);
    EXPECT_EQ(elec_alt1_sw, 1) << "the preset leaves the alternators";
    EXPECT_EQ(ralt_sw, 1) << "and the radio altimeter";
    // Switched back on by hand after the preset has run. A preset that repeated itself would have
    // it at 0 again within two frames.
    elec_conv1_sw = 1;
    frames(2);
    EXPECT_EQ(elec_conv1_sw, 1) << "once per VALID";
}

TEST_F(StartPresets, engines_autostart_keeps_running_after_the_engines_run) {
    arm(engines_auto);
    fail_gen1_arm = 1;
    start_easy_state = 2;
    // Both engines are beyond the 20 % N1 at which EASY START would end, yet the autostart row
    // must still read 1 after three frames.
    engines(25, 40, 25, 40);
    frames(3);
    EXPECT_EQ(start_engines_auto_state, 1);
    EXPECT_EQ(start_easy_state, 0);
    EXPECT_EQ(fail_gen1_arm, 0);
    EXPECT_EQ(elec_master_sw, 2) << "set to 1 and back to 2 in every frame";
    EXPECT_EQ(hyd_yellow_pump_sw, 0);
    EXPECT_EQ(ap_ready_sw, 0) << "only EASY START readies the autopilot";
}

TEST_F(StartPresets, elec_auto_keeps_the_network_powered_and_the_generators_unfailed) {
    elec_tadg_sw = elec_conv_emerg_sw = elec_gen2_sw = 0;
    elec_gen1_guard = 1;
    arm(elec_auto);
    // Planted after the row is armed, so the next frame has a generator failure to clear.
    fail_gen2_arm = 2;
    frames(1);
    EXPECT_EQ(elec_tadg_sw, 1);
    EXPECT_EQ(elec_conv_emerg_sw, 1);
    EXPECT_EQ(elec_gen2_sw, 1);
    EXPECT_EQ(elec_gen1_guard, 0);
    EXPECT_EQ(fail_gen2_arm, 0);
    EXPECT_EQ(start_elec_auto_state, 1);
}

TEST_F(StartPresets, hydair_auto_brings_the_yellow_pump_in_while_the_green_failure_is_selected) {
    arm(hydair_auto);
    // ON without VALID leaves the green failure selected but not yet active.
    click(failures, on(green));
    for (int i = 0; i < 3; ++i) {
        // Zeroed before every frame, so each 2 read back was written in that very frame and not
        // left from an earlier one.
        hyd_yellow_pump_sw = 0;
        frames(1);
        EXPECT_EQ(hyd_yellow_pump_sw, 2);
    }
    click(failures, valid_area);
    hyd_yellow_pump_sw = 0;
    frames(1);
    EXPECT_EQ(hyd_yellow_pump_sw, 2) << "in the frame the green row becomes active";
    EXPECT_EQ(start_hydair_auto_state, 0);
    // The row has cleared itself by now, so nothing writes the pump any more and the 0 stays.
    hyd_yellow_pump_sw = 0;
    frames(1);
    EXPECT_EQ(hyd_yellow_pump_sw, 0);
}

// EASY START clears the engine-2 row; the failure it left must be given back,
// or the engine could never be started.
TEST_F(StartPresets, easy_start_after_a_panel_engine2_failure_gives_the_engine_back) {
    arm(eng2);
    frames(1);
    // An assertion that stops the test, because the recovery below proves nothing unless the
    // engine had really failed first.
    ASSERT_EQ(get(var("mv_eng2_failed")), 1.0);
    start_easy_state = 1;
    frames(1);
    EXPECT_EQ(get(var("mv_eng2_failed")), 0.0);
    EXPECT_EQ(fail_eng2_arm, 0);
}

} // namespace
