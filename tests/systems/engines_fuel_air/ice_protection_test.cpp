// Ice protection and fuel heat through the host: the one engine anti-ice
// demand, pitot and probe heat, ice detection, the leading edge with its
// lamp request, and the fuel-heater lamps and switches.
#include "instruments/central_warning.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

const std::string pitots = "vormelik pitots_zt6k";
const std::string deice_lh = "vormelik deice_eng_lh_zt6k";
const std::string deice_rh = "vormelik deice_eng_rh_zt6k";
const std::string ice_light = "vormelik deice_eng_light_zt6k";
const std::string le_dn = "vormelik anticelead_dn_zt6k";
const std::string le_mid = "vormelik anticelead_mid_zt6k";
const std::string le_up = "vormelik anticelead_up_zt6k";
const std::string fuel_heat = "vormelik fuel_heat_zt6k";
// These three values and left_on to stall_on below are zones passed to click(), whereas the lamp
// constants are picture elements looked up with shown().
constexpr unsigned engine_off = 2, engine_on = 3;
constexpr unsigned left_on = 1, right_on = 5, stall_on = 3;
constexpr unsigned left_lamp = 6, right_lamp = 8, stall_lamp = 10;

class IceProtection : public EnginesBed {
protected:
    // Each test starts airborne at 250 with all buses live and bleed air on both sides, so a test
    // only has to remove the one condition it is about. A failed install ends SetUp, and
    // GoogleTest then skips the test body.
    void SetUp() override {
        EnginesBed::SetUp();
        for (const std::string& g : {pitots, deice_lh, deice_rh, ice_light, le_dn, le_mid, le_up, fuel_heat})
            ASSERT_TRUE(install(g));
        all_buses(1);
        elec_pp31_powered = 1;
        set(var("mv_on_ground"), 0.0);
        set(var("mv_pitot_lamp_enable"), 1.0);
        set(var("mv_indicated_airspeed"), 250);
        bleed_lh_avail = bleed_rh_avail = 1;
    }
    double anti_ice(int e) const { return get(e == 1 ? var("mv_eng1_anti_ice") : var("mv_eng2_anti_ice")); }
};

TEST_F(IceProtection, one_engine_anti_ice_on_keeps_the_shared_host_state_on) {
    click(deice_lh, engine_on);
    // One frame is one tick here, so 100 frames end just short of the valve's travel and the next
    // two carry the event and its result.
    frames(100);
    EXPECT_EQ(events(key_eng_anti_ice_set), 0u) << "nothing while the valve opens";
    frames(2);
    EXPECT_EQ(anti_ice(1), 1.0);
    EXPECT_EQ(anti_ice(2), 1.0) << "the host's one event sets both";
    // The events are counted from the start of the test, so a single one after 152 frames shows
    // that the demand is not sent again frame by frame.
    frames(50);
    EXPECT_EQ(anti_ice(1), 1.0);
    EXPECT_EQ(events(key_eng_anti_ice_set), 1u) << "the engine-2 panel, switched off, does not fight it";
    click(deice_lh, engine_off);
    frames(2);
    EXPECT_EQ(anti_ice(1), 0.0) << "off once neither engine wants it";
}

TEST_F(IceProtection, anti_ice_goes_off_without_bleed_and_without_dc_essential) {
    click(deice_rh, engine_on);
    frames(102);
    ASSERT_EQ(anti_ice(2), 1.0);
    // The switch stays on and the valve stays open, which leaves the bleed air as the only thing
    // that can end the demand.
    bleed_rh_avail = 0;
    frames(2);
    EXPECT_EQ(anti_ice(2), 0.0) << "valve open but no bleed air";
    bleed_rh_avail = 1;
    frames(2);
    EXPECT_EQ(anti_ice(2), 1.0) << "and stays on the frame after it came back";
    // A second look five frames later catches a demand that returns for a moment and then flips
    // off again.
    frames(5);
    EXPECT_EQ(anti_ice(2), 1.0);
    // Bleed air is back by now, so the drop below can come only from the dead buses.
    all_buses(0);
    frames(2);
    EXPECT_EQ(anti_ice(2), 0.0);
}

TEST_F(IceProtection, left_pitot_drives_the_host_and_the_right_lamps_follow_their_switch) {
    click(pitots, left_on);
    frames(2);
    EXPECT_EQ(get(var("mv_pitot_heat")), 1.0);
    EXPECT_TRUE(shown(pitots, left_lamp));
    EXPECT_FALSE(shown(pitots, right_lamp));
    click(pitots, right_on);
    frames(1);
    EXPECT_TRUE(shown(pitots, right_lamp));
    // Both switches are still on, so the failure flag alone has to darken the two lamps.
    set_int(var("mv_fail_pitot"), 1);
    frames(1);
    EXPECT_FALSE(shown(pitots, left_lamp));
    EXPECT_FALSE(shown(pitots, right_lamp));
    all_buses(0);
    frames(1);
    EXPECT_EQ(get(var("mv_pitot_heat")), 0.0) << "no heat without DC";
}

TEST_F(IceProtection, stall_detector_is_ready_180_ticks_after_switching_on_and_drops_at_once) {
    click(pitots, stall_on);
    // The checks at 170 and 185 frames bracket the 180-tick warm-up, so the test does not depend
    // on the exact frame.
    frames(170);
    EXPECT_EQ(ice_probe_heat_ready, 0);
    frames(15);
    EXPECT_EQ(ice_probe_heat_ready, 1);
    EXPECT_TRUE(shown(pitots, stall_lamp));
    elec_pp31_powered = 0;
    frames(1);
    EXPECT_EQ(ice_probe_heat_ready, 0);
}

TEST_F(IceProtection, ice_detected_airborne_and_dropped_for_one_frame_every_400_ticks_with_anti_ice) {
    set(var("mv_ice_accretion"), 0.5);
    frames(2);
    EXPECT_EQ(ice_detected, 1);
    EXPECT_TRUE(shown(ice_light, 0));
    click(deice_lh, engine_on);
    // About 100 ticks for the valve to open and 390 of the 400-tick period place the 20 single
    // frames below around the drop.
    frames(100 + 390);
    EXPECT_EQ(ice_detected, 1);
    // Twenty frames are far shorter than the period, so a count above 1 would mean that the
    // detection stayed away for more than one frame.
    int dropped = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        dropped += ice_detected == 0;
    }
    EXPECT_EQ(dropped, 1) << "cleared for one frame, back on the next";
    set(var("mv_on_ground"), 1.0);
    // The accretion is still 0.5, so being on the ground is enough to end the detection.
    frames(1);
    EXPECT_EQ(ice_detected, 0);
}

TEST_F(IceProtection, leading_edge_heats_both_ducts_toggles_wing_deice_and_raises_the_lamp_request_only) {
    // Only engine 1 is marked as above 60 and only the left valve is opened, so heat on the right
    // has to come across from the left.
    eng1_n2_above_60 = 1;
    click(le_mid, 0); // left valve OPEN
    frames(140);
    EXPECT_EQ(get(var("mv_structural_deice")), 1.0);
    EXPECT_GT(value(le_up, 2), 15) << "the right duct warms from the left side";
    EXPECT_GT(value(le_up, 3), 15);
    click(le_mid, 1);
    frames(52);
    EXPECT_EQ(get(var("mv_structural_deice")), 0.0);

    // The code is planted before the lamp request is raised, so the last check can tell whether
    // the request overwrote it.
    warn_active_code = warn_code_rh_fuel_press;
    click(le_dn, 0);
    frames(2);
    EXPECT_TRUE(shown(le_dn, 0));
    EXPECT_EQ(warn_anti_ice_lamp_latch, 1);
    click(le_dn, 0);
    // The test writes the acknowledged state itself. With the switch already clicked back, the
    // latch must then go from 2 to 0.
    warn_anti_ice_lamp_latch = 2;
    frames(2);
    EXPECT_EQ(warn_anti_ice_lamp_latch, 0);
    EXPECT_EQ(warn_active_code, warn_code_rh_fuel_press) << "the fuel-pressure warning keeps its code";
}

struct FuelLampCase {
    float temp;
    bool high, low;
};
class FuelHeatLamps : public IceProtection, public ::testing::WithParamInterface<FuelLampCase> {};

TEST_P(FuelHeatLamps, light_at_the_limits_themselves) {
    fuel_lh_temp = GetParam().temp;
    frames(1);
    EXPECT_EQ(shown(fuel_heat, 8), GetParam().high);
    EXPECT_EQ(shown(fuel_heat, 9), GetParam().low);
}
INSTANTIATE_TEST_SUITE_P(Temperatures, FuelHeatLamps,
                         ::testing::Values(FuelLampCase{53.0f, true, false}, FuelLampCase{52.9f, false, false},
                                           FuelLampCase{3.0f, false, true}, FuelLampCase{3.1f, false, false}));

TEST_F(IceProtection, fuel_heat_test_acknowledged_stays_lit_and_the_next_click_clears_it) {
    click(fuel_heat, 9); // left HIGH TEMP test
    frames(1);
    EXPECT_EQ(fuel_lh_temp_high_test, 1);
    // The test request goes from 1 when pushed to 2 when acknowledged, and only another click
    // takes it from 2 to 0. The lamp has to stay lit at 2.
    fuel_lh_temp_high_test = 2;
    frames(1);
    EXPECT_TRUE(shown(fuel_heat, 8));
    click(fuel_heat, 9);
    frames(1);
    EXPECT_EQ(fuel_lh_temp_high_test, 0);
    EXPECT_FALSE(shown(fuel_heat, 8));
}

TEST_F(IceProtection, fuel_heater_push_holds_its_picture_about_twelve_frames) {
    // The click loads -12 and the counter rises to 0 in the 1 + 11 frames below. Element 2 is the
    // picture during the count and element 1 the one after it.
    click(fuel_heat, 0); // left COLD
    EXPECT_EQ(fuel_lh_heat_sw, -12);
    frames(1);
    EXPECT_TRUE(shown(fuel_heat, 2));
    frames(11);
    EXPECT_EQ(fuel_lh_heat_sw, 0);
    EXPECT_TRUE(shown(fuel_heat, 1));
    click(fuel_heat, 7); // right AUTO
    frames(1);
    EXPECT_TRUE(shown(fuel_heat, 4));
}

} // namespace
