// Bleed air through the host: the valve's travel, when an engine has bleed
// available and in which band, the start vent, the lamp tests and the needles.
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/engine_start.h"
#include "systems/engines_fuel_air/throttles.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

const std::string bleed_lh = "vormelik airbleed_lh_zt6k";
const std::string bleed_rh = "vormelik airbleed_rh_zt6k";
// Picture numbers on this line, mouse areas on the next.
constexpr unsigned temp_needle = 2, bleed_valve_open = 4, start_vent_open = 6, start_vent_closed = 7, relief_lamp = 14;
constexpr unsigned area_on = 0, area_off = 1, area_relief_test = 2;

// Both panels are installed so that a test can work the left one and check that the right one
// stays unaffected. Power is on and the aircraft is on the ground unless a test changes it.
class BleedAir : public EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
        ASSERT_TRUE(install(bleed_lh));
        ASSERT_TRUE(install(bleed_rh));
        all_buses(1);
        set(var("mv_on_ground"), 1.0);
    }
};

TEST_F(BleedAir, valve_ramps_in_steps_of_five_reverses_where_it_stands_and_holds_without_dc) {
    // 50 frames of 5 give 250, and the 51st reaches the stop at 255.
    frames(50);
    EXPECT_EQ(bleed_lh_valve, 250);
    frames(1);
    EXPECT_EQ(bleed_lh_valve, 255) << "51 frames from shut to open";
    frames(1);
    EXPECT_EQ(bleed_lh_valve, 255) << "the open valve stays a byte, never 255 + 5";
    EXPECT_TRUE(shown(bleed_lh, bleed_valve_open));
    click(bleed_lh, area_off);
    // 255 less ten steps of 5 is 205. Three steps back up then give 220.
    frames(10);
    EXPECT_EQ(bleed_lh_valve, 205);
    click(bleed_lh, area_on);
    frames(3);
    EXPECT_EQ(bleed_lh_valve, 220) << "reversed from where it stood";
    // Power goes before the click, so the valve must stay at 220 although it is told to shut.
    all_buses(0);
    click(bleed_lh, area_off);
    frames(5);
    EXPECT_EQ(bleed_lh_valve, 220);
    EXPECT_FALSE(shown(bleed_lh, bleed_valve_open)) << "indicators dark without DC";
}

TEST_F(BleedAir, availability_and_bands_follow_n2_cock_and_starter) {
    struct Case {
        double n2;
        uint8_t cock, starter;
        uint8_t avail, above_60, lowband;
    };
    // Columns are N2, cock and starter, then the expected availability, above-60 flag and low
    // band. Both limits belong to the upper side: 40.0 makes bleed available and 60.0 leaves the
    // low band. In the last two rows a shut cock or an engaged starter takes the bleed away at 80
    // %, while the above-60 flag stays set.
    const Case cases[] = {
        {39.9, 1, 0, 0, 0, 0}, {40.0, 1, 0, 1, 0, 1}, {59.9, 1, 0, 1, 0, 1},
        {60.0, 1, 0, 1, 1, 0}, {80.0, 0, 0, 0, 1, 0}, {80.0, 1, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n2);
        set(var("mv_eng1_n2_pct"), c.n2);
        fuel_lh_hp_cock = c.cock;
        eng1_starter_engaged = c.starter;
        frames(1);
        EXPECT_EQ(bleed_lh_avail, c.avail);
        EXPECT_EQ(eng1_n2_above_60, c.above_60);
        EXPECT_EQ(bleed_lh_lowband, c.lowband);
    }
    EXPECT_EQ(bleed_rh_avail, 0) << "each panel reads its own engine";
}

TEST_F(BleedAir, availability_keeps_its_value_without_dc_but_still_drops_with_the_engine) {
    set(var("mv_eng1_n2_pct"), 50);
    frames(2);
    ASSERT_EQ(bleed_lh_avail, 1);
    all_buses(0);
    set(var("mv_eng1_n2_pct"), 70);
    frames(1);
    EXPECT_EQ(bleed_lh_avail, 1);
    EXPECT_EQ(bleed_lh_lowband, 1) << "the band is changed only with DC power";
    set(var("mv_eng1_n2_pct"), 30);
    frames(1);
    EXPECT_EQ(bleed_lh_avail, 0);
}

TEST_F(BleedAir, start_vent_is_open_on_the_ground_and_airborne_only_while_a_start_is_selected) {
    // The indicator shows the vent the frame before computed.
    frames(2);
    EXPECT_TRUE(shown(bleed_lh, start_vent_open));
    set(var("mv_on_ground"), 0.0);
    frames(2);
    EXPECT_TRUE(shown(bleed_lh, start_vent_closed));
    eng_start_sel = 1;
    frames(2);
    EXPECT_TRUE(shown(bleed_lh, start_vent_open));
    set(var("mv_eng1_n2_pct"), 40);
    frames(2);
    EXPECT_TRUE(shown(bleed_lh, start_vent_closed)) << "shut once the engine turns at 40 %";
}

TEST_F(BleedAir, a_lamp_test_stays_lit_until_clicked_again_and_a_click_without_dc_clears_it) {
    click(bleed_lh, area_relief_test);
    frames(3);
    EXPECT_TRUE(shown(bleed_lh, relief_lamp));
    click(bleed_lh, area_relief_test);
    frames(1);
    EXPECT_FALSE(shown(bleed_lh, relief_lamp));
    click(bleed_lh, area_relief_test);
    all_buses(0);
    // This click has to switch the test off. Had it been ignored, the next one would put the lamp
    // out and the last check would fail.
    click(bleed_lh, area_relief_test);
    all_buses(1);
    click(bleed_lh, area_relief_test);
    frames(1);
    EXPECT_TRUE(shown(bleed_lh, relief_lamp)) << "cleared without DC, so the next click tests again";
}

TEST_F(BleedAir, duct_temperature_heats_with_the_open_valve_and_rests_on_zero_in_the_cold) {
    set(var("mv_ambient_temp_c"), -40);
    click(bleed_lh, area_off);
    // A long run with the valve shut lets the duct cool below zero, so the needle's stop is really
    // put to the test.
    frames(1600);
    EXPECT_EQ(value(bleed_lh, temp_needle), 0) << "below 0 degrees the needle rests on its stop";
    click(bleed_lh, area_on);
    // The first 51 frames are the valve's own travel from shut to open, so the duct needs more
    // than those before the needle leaves its stop.
    frames(51 + 240 + 2);
    EXPECT_GT(value(bleed_lh, temp_needle), 0);
    frames(800);
    EXPECT_EQ(value(bleed_lh, temp_needle), 200);
}

} // namespace
