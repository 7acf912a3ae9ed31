// The altimeter through the host on the network's AC: needle and tape by
// altitude, the setting drums, and the knob steps with their limits.
#include "contract/key_events.h"
#include "tests/instruments/instrument_bed.h"

namespace {

using namespace instrument_bed;

// Element numbers of the altimeter; the knob areas below are counted separately from zero.
constexpr unsigned hundred_feet = 0, mb_thousands = 1, mb_units = 4, inhg_thousands = 5, inhg_tens = 7, inhg_units = 8,
                   tape = 9;
constexpr unsigned minus_1 = 0, plus_1 = 1, minus_10 = 2, plus_10 = 3;

class Altimeter : public PoweredCockpit {
protected:
    void SetUp() override {
        PoweredCockpit::SetUp();
        ASSERT_TRUE(install(alti));
    }
};

TEST_F(Altimeter, needle_and_tape_follow_the_altitude_only_with_ac) {
    // The needle shows the feet left over from whole thousands, divided by ten, with the sign
    // kept: 12345 gives 34.5 and -1500 gives -50. The tape is 50 less the thousands of feet, 50 -
    // 12.345 = 37.655, held between 0 and 51, as -1500 and 60000 show.
    const struct { double ft, needle, tape; } cases[] = {
        {12345, 34.5, 37.655}, {-250, -25, 50.25}, {-1500, -50, 51}, {950, 95, 49.05}, {60000, 0, 0}};
    for (const auto& c : cases) {
        set(var("mv_altitude_ft"), c.ft);
        frames(1);
        EXPECT_NEAR(value(alti, hundred_feet), c.needle, 1e-9) << c.ft;
        EXPECT_NEAR(value(alti, tape, 1), c.tape, 1e-9) << c.ft;
    }
    lose_ac();
    set(var("mv_altitude_ft"), 12345);
    // With AC this altitude would put the tape at 37.655, so the zero comes from the lost supply.
    frames(1);
    EXPECT_EQ(value(alti, tape, 1), 0);
}

TEST_F(Altimeter, setting_drums_roll_to_the_host_setting) {
    set(var("mv_baro_mb"), 1013.25);
    set(var("mv_baro_inhg"), 29.92);
    // The thousands drum rolls a quarter of a digit a frame, so it stands at 0.75 after three
    // frames and arrives on the fourth.
    frames(3);
    EXPECT_EQ(value(alti, mb_thousands, 1), 0.75);
    frames(1);
    EXPECT_EQ(value(alti, mb_thousands, 1), 1);
    // The units drum also carries the fraction, so 1013.25 rests at 3.25.
    EXPECT_EQ(value(alti, mb_units, 1), 3.25);
    // At a quarter a frame the 9 needs 36 frames, so 40 let the slowest drum settle.
    frames(40);
    EXPECT_EQ(value(alti, inhg_thousands, 1), 2);
    EXPECT_EQ(value(alti, inhg_tens, 1), 9);
    EXPECT_EQ(value(alti, inhg_units, 1), 2.0);
}

TEST_F(Altimeter, knob_steps_sixteenths_of_a_millibar_inside_the_range) {
    // The event value is the setting in sixteenths: 1013.25 * 16 = 16212, so one step down sends
    // 16211 and ten up send 16222. 1042.9 makes 16686.4, which loses its fraction before ten are
    // added. At 739.0 and 1053.0 a step outward sends nothing.
    const struct { double mb; unsigned area; bool sends; uint32_t value; } cases[] = {
        {1013.25, minus_1, true, 16211}, {1013.25, plus_10, true, 16222}, {739.0, minus_1, false, 0},
        {739.5, minus_1, true, 11831},   {749.0, minus_10, false, 0},     {1053.0, plus_1, false, 0},
        {1042.9, plus_10, true, 16696},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count below covers this one click.
        host.clear_key_events();
        set(var("mv_baro_mb"), c.mb);
        click(alti, c.area);
        ASSERT_EQ(events(key_baro_set), c.sends ? 1u : 0u) << c.mb;
        if (!c.sends) continue;
        EXPECT_EQ(last_event(key_baro_set), c.value) << c.mb;
        // The host holds the new setting in both units.
        EXPECT_EQ(host.vars().get(var("mv_baro_mb")), c.value / 16.0) << c.mb;
        EXPECT_NEAR(host.vars().get(var("mv_baro_inhg")), c.value / 16.0 / 33.8638866667, 1e-9) << c.mb;
    }
    lose_ac();
    host.clear_key_events();
    set(var("mv_baro_mb"), 1013);
    // 1013 is well inside the range, so only the missing AC can keep the knob from sending.
    click(alti, plus_1);
    EXPECT_EQ(events(key_baro_set), 0u);
}

} // namespace
