// Air conditioning through the host: AUTO toward the selected temperature,
// the manual push sharing one direction between channels, the drift to
// ambient without air, the radio-rack valves and the air-conditioning light.
#include "systems/engines_fuel_air/air_conditioning.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

const std::string ctrl = "vormelik aircondtemp_ctrl_zt6k";
const std::string sel = "vormelik aircondtemp_sel_zt6k";
const std::string ckpt_temp = "vormelik aircondtemp_cockpit_zt6k";
const std::string cabin_temp = "vormelik aircondtemp_cabin_zt6k";
const std::string radiocool = "vormelik radiocool_zt6k";
const std::string open_light = "vormelik aircondopen_zt6k";
// Mouse areas on this line, picture numbers on the next.
constexpr unsigned ckpt_centre = 1, ckpt_cold = 2, cabin_hot = 7;
constexpr unsigned ckpt_hot_picture = 8, ckpt_cold_picture = 9;

// Air comes from the left side only, with its valve fully open and bleed available, and all buses
// are powered. A test takes the air away by clearing bleed_lh_avail.
class AirConditioning : public EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
        for (const std::string& g : {ctrl, sel, ckpt_temp, cabin_temp, radiocool, open_light}) ASSERT_TRUE(install(g));
        all_buses(1);
        bleed_lh_valve = 255;
        bleed_lh_avail = 1;
    }
};

TEST_F(AirConditioning, auto_moves_toward_the_selection_and_without_air_drifts_to_ambient) {
    for (int i = 0; i < 50; ++i) click(sel, 1); // cockpit selector to 80: 32 degrees
    // The figures fit a start at 15 degrees and a pace of one degree in 1000 frames: 2000 frames
    // give 17, and 1000 frames without air take one degree back. The distance to the target does
    // not alter the pace.
    frames(2000);
    EXPECT_NEAR(value(ckpt_temp, 0), 17.0, 0.01);
    EXPECT_NEAR(value(cabin_temp, 0), 17.0, 0.01) << "the cabin to its 22 degrees at the same pace";
    bleed_lh_avail = 0;
    set(var("mv_ambient_temp_c"), 5);
    frames(1000);
    EXPECT_NEAR(value(ckpt_temp, 0), 16.0, 0.01);
}

TEST_F(AirConditioning, centre_from_auto_cools_at_once_and_keeps_going_the_last_pushed_way) {
    click(ctrl, ckpt_centre);
    // The manual push is faster than AUTO, at one degree in 400 frames.
    frames(400);
    EXPECT_NEAR(value(ckpt_temp, 0), 14.0, 0.01) << "the initial manual action is cold";
    click(ctrl, ckpt_cold);
    frames(1);
    EXPECT_TRUE(shown(ctrl, ckpt_cold_picture));
    click(ctrl, cabin_hot);
    frames(1);
    EXPECT_TRUE(shown(ctrl, ckpt_hot_picture)) << "the cabin's push turned the shared direction";
    frames(20);
    // The baseline is read after the direction has turned, so the difference covers the next 400
    // frames alone.
    const double t = value(ckpt_temp, 0);
    frames(400);
    EXPECT_NEAR(value(ckpt_temp, 0) - t, 1.0, 0.01) << "centred, it goes on heating";
}

TEST_F(AirConditioning, radio_rack_venturi_takes_18_ticks_and_holds_without_dc) {
    // Ten frames are short of the 18 ticks of travel, so neither end position shows. Ten more
    // carry the valve past them.
    frames(10);
    EXPECT_FALSE(shown(radiocool, 3)) << "venturi moving";
    EXPECT_FALSE(shown(radiocool, 4));
    frames(10);
    EXPECT_TRUE(shown(radiocool, 3));
    EXPECT_TRUE(shown(radiocool, 2)) << "exhaust closed";
    all_buses(0);
    click(radiocool, 1);
    // Thirty frames would be enough for the full travel if the valve moved without power.
    frames(30);
    all_buses(1);
    frames(1);
    EXPECT_FALSE(shown(radiocool, 4)) << "held open on a dead bus, it only now starts to close";
    frames(20);
    EXPECT_TRUE(shown(radiocool, 4));
}

TEST_F(AirConditioning, open_light_needs_a_combined_valve_travel_of_256) {
    set(var("mv_on_ground"), 1.0);
    set(var("mv_throttle1_fraction"), 0.8);
    frames(2);
    EXPECT_FALSE(shown(open_light, 0)) << "255 + 0";
    // In a single byte 255 + 5 would come out as 4 and the light would stay dark.
    bleed_rh_valve = 5;
    frames(1);
    EXPECT_TRUE(shown(open_light, 0)) << "255 + 5, summed without wrapping";
}

} // namespace
