// The radio altimeter and its repeater through the host on the network's AC
// bus: warm-up, validity, the switch-off at 5000 ft, the needle, the DH lamp
// and its test, and the self-test.
#include "tests/instruments/instrument_bed.h"

namespace {

using namespace instrument_bed;

// Switches the radio altimeter on from either face, feeds it heights and checks lamps, flag and
// needle frame by frame. The two faces share one state: a switch-on at the repeater warms up the
// main instrument too. Nearly every test has to go through the warm-up first, since the off flag
// shows until it ends.
constexpr unsigned test_lamp = 0, warmup_lamp = 1, dh_lamp = 2, off_flag = 4, height = 5, dh_bug = 6;
constexpr unsigned switch_off = 0, switch_on = 2, dh_down = 3, dh_lamp_test = 4, dh_up = 5, self_test = 6;

class RadioAltimeter : public PoweredCockpit {
protected:
    void SetUp() override {
        PoweredCockpit::SetUp();
        ASSERT_TRUE(install(ralt));
        ASSERT_TRUE(install(raltmini));
    }
    void height_ft(double ft) { set(var("mv_radio_altitude_m"), ft / 3.281); }
    void warm_up() {
        click(ralt, switch_on);
        // The warm-up lamp is still lit on frame 180 and goes out on frame 181.
        frames(181);
    }
};

TEST_F(RadioAltimeter, warms_up_for_ten_seconds_then_follows_the_height) {
    height_ft(2000);
    click(raltmini, switch_on);
    frames(1);
    EXPECT_TRUE(shown(ralt, warmup_lamp));
    EXPECT_TRUE(shown(ralt, off_flag));
    EXPECT_TRUE(shown(raltmini, warmup_lamp));
    frames(179);
    EXPECT_TRUE(shown(ralt, warmup_lamp));
    frames(1);
    EXPECT_FALSE(shown(ralt, warmup_lamp));
    EXPECT_FALSE(shown(ralt, off_flag));
    EXPECT_FALSE(shown(raltmini, off_flag));
    // The needle does not jump to 2000: it shows 50 on the first live frame and gets 40 more to
    // arrive.
    EXPECT_EQ(value(ralt, height), 50);
    frames(40);
    EXPECT_NEAR(value(ralt, height), 2000, 1e-6);
    height_ft(3000);
    frames(40);
    // The needle stops at 2750 although the height is 3000.
    EXPECT_EQ(value(ralt, height), 2750);
}

TEST_F(RadioAltimeter, switches_itself_off_at_5000_ft_and_on_ac_loss) {
    height_ft(100);
    warm_up();
    height_ft(5000);
    frames(1);
    EXPECT_TRUE(shown(ralt, off_flag));
    height_ft(100);
    // 200 frames outlast a full warm-up of 181, so an instrument that had come back on by itself
    // would be seen.
    frames(200);
    EXPECT_TRUE(shown(ralt, off_flag)) << "needs a new switch-on";
    warm_up();
    EXPECT_FALSE(shown(ralt, off_flag));
    lose_ac();
    EXPECT_TRUE(shown(ralt, off_flag));
    click(ralt, switch_on);
    frames(200);
    EXPECT_TRUE(shown(ralt, off_flag)) << "a switch-on without AC does nothing";
}

TEST_F(RadioAltimeter, dh_lamp_lights_below_the_decision_height_and_its_test_lasts_while_below) {
    // The decision height is set before the switch-on, so the knob works with the instrument off.
    for (int i = 0; i < 30; ++i) click(ralt, dh_up);
    frames(1);
    EXPECT_EQ(value(ralt, dh_bug), 200);
    height_ft(150);
    warm_up();
    EXPECT_TRUE(shown(ralt, dh_lamp));
    click(ralt, dh_lamp_test);
    frames(40);
    EXPECT_TRUE(shown(ralt, dh_lamp));
    // 300 ft is above the 200 ft setting, which ends both the warning and the lamp test.
    height_ft(300);
    frames(2);
    EXPECT_FALSE(shown(ralt, dh_lamp));
    // 600 clicks are more than enough to run into the end of the range, 2500 going up and 0 coming
    // down.
    for (int i = 0; i < 600; ++i) click(ralt, dh_up);
    frames(1);
    EXPECT_EQ(value(ralt, dh_bug), 2500);
    for (int i = 0; i < 600; ++i) click(ralt, dh_down);
    frames(1);
    EXPECT_EQ(value(ralt, dh_bug), 0);
}

TEST_F(RadioAltimeter, self_test_drives_the_needle_to_115_ft_with_the_test_lamp) {
    height_ft(0);
    warm_up();
    click(ralt, self_test);
    frames(1);
    EXPECT_TRUE(shown(ralt, test_lamp));
    EXPECT_EQ(value(ralt, height), 5);
    // The needle rises 5 ft a frame: 5 after the first, then 22 more make 5 + 22 * 5 = 115.
    frames(22);
    EXPECT_EQ(value(ralt, height), 115);
    frames(14);
    EXPECT_FALSE(shown(ralt, test_lamp));
    EXPECT_FALSE(shown(raltmini, test_lamp));
}

} // namespace
