// The basic flight instruments through the host on the network's supply:
// the vertical speed and its clamp, overspeed, Mach, turn and slip, the
// standby horizon's toppling and re-erection, and the accelerometer.
#include "platform/stand_in.h"
#include "tests/instruments/instrument_bed.h"

namespace {

using namespace instrument_bed;
namespace pf = platform_stand_in;

constexpr unsigned turn_ball = 0, turn_needle = 1, turn_flag = 2;
constexpr unsigned horizon_night_knob = 0, horizon_day_knob = 2;
constexpr unsigned horizon_flag = 4, aircraft_index = 5, bank_card = 6, pitch_card = 7;

// An ASSERT that fails in SetUp keeps the test body from running, so no test reads a gauge that
// did not install.
class BasicInstruments : public PoweredCockpit {
protected:
    void SetUp() override {
        PoweredCockpit::SetUp();
        for (const std::string& g : {vsi, mach, turn, horizon, vmo, accel}) ASSERT_TRUE(install(g)) << g;
    }
    double bank() const { return value(horizon, bank_card, 2); }
};

// The raw speed is 256 per m/s and the needle shows 196.86 ft/min per m/s, so 10 m/s gives 1968.6.
// At 40 m/s the same factor would give 7874.4, which must stop at 6000.
TEST_F(BasicInstruments, vertical_speed_needle_clamps_at_6000_ft_per_minute) {
    set(var("mv_vertical_speed_raw"), 10.0 * 256); // 10 m/s
    frames(1);
    EXPECT_NEAR(value(vsi, 0), 1968.6, 1e-9);
    set(var("mv_vertical_speed_raw"), 40.0 * 256);
    frames(1);
    EXPECT_EQ(value(vsi, 0), 6000);
}

// Both limits are inclusive and work separately: 320 kt warns at Mach 0, and raw Mach 15600 warns
// at only 200 kt. The middle case sits just under both, so the lamp and the rattle must also go
// out between two warnings.
TEST_F(BasicInstruments, overspeed_rattles_from_320_kt_or_the_mach_limit_with_dc_power) {
    ASSERT_TRUE(install(electrical_bed::sound_master));
    const struct { double ias, mach; bool warns; } cases[] = {
        {320, 0, true}, {319.9, 15599, false}, {200, 15600, true}};
    for (const auto& c : cases) {
        set(var("mv_indicated_airspeed"), c.ias);
        set(var("mv_mach_raw"), c.mach);
        frames(1);
        EXPECT_EQ(shown(vmo, 0), c.warns) << c.ias;
        const auto b = pf::buffer("CRECELLE");
        ASSERT_TRUE(b);
        EXPECT_EQ(b->playing, c.warns) << c.ias;
    }
}

// The needle moves 10 a frame and its last step is cut short: 64 steps reach 640, then 5 more land
// on 645. On a failure it sinks at the same rate and ends on exactly 0, not below.
TEST_F(BasicInstruments, mach_needle_rises_to_its_target_and_sinks_on_a_failure) {
    set(var("mv_mach_raw"), 13000); // target 645
    frames(1);
    EXPECT_EQ(value(mach, 0), 10);
    frames(70);
    EXPECT_EQ(value(mach, 0), 645);
    set_int(var("mv_fail_mach_ind"), 1);
    frames(1);
    EXPECT_EQ(value(mach, 0), 635);
    frames(70);
    EXPECT_EQ(value(mach, 0), 0);
}

// The ball reads a tenth of the raw slip, 30 giving 3. The needle is already at 250 when lose_ac()
// returns, 200 below its 450, and must reach 0 within three more frames.
TEST_F(BasicInstruments, turn_needle_returns_to_zero_and_flags_without_ac) {
    set(var("mv_turn_rate"), 450);
    set(var("mv_slip_ball"), 30);
    frames(1);
    EXPECT_EQ(value(turn, turn_needle), 450);
    EXPECT_EQ(value(turn, 0, 1), 3);
    EXPECT_FALSE(shown(turn, turn_flag));
    lose_ac();
    EXPECT_EQ(value(turn, turn_needle), 250);
    frames(3);
    EXPECT_EQ(value(turn, turn_needle), 0);
    EXPECT_TRUE(shown(turn, turn_flag));
}

// From a bank of 10 the card has 40 degrees to fall to -30, while pitch falls to 0 rather than to
// an angle of its own. After power returns, bank climbs back by itself; a pitch of 1 leaves the
// pitch card at 0, and 5 is enough to move it.
TEST_F(BasicInstruments, horizon_topples_to_minus_30_and_re_erects_a_degree_a_frame) {
    set(var("mv_bank_deg"), 10);
    set(var("mv_pitch_deg"), 8);
    frames(1);
    EXPECT_EQ(bank(), 10);
    lose_ac();
    EXPECT_TRUE(shown(horizon, horizon_flag));
    frames(40);
    EXPECT_EQ(bank(), -30);
    EXPECT_EQ(value(horizon, pitch_card, 1), 0);
    set(var("mv_bank_deg"), 0);
    set(var("mv_pitch_deg"), 1); // inside the band: the pitch card waits
    engines(95, 95);
    frames(3);
    EXPECT_FALSE(shown(horizon, horizon_flag));
    const double rising = bank();
    EXPECT_GT(rising, -30);
    frames(30);
    EXPECT_EQ(bank(), 0);
    EXPECT_EQ(value(horizon, pitch_card, 1), 0);
    set(var("mv_pitch_deg"), 5);
    frames(10);
    EXPECT_EQ(value(horizon, pitch_card, 1), 5);
}

TEST_F(BasicInstruments, horizon_knob_left_area_raises_the_index_to_twenty) {
    for (int i = 0; i < 11; ++i) click(horizon, 0);
    frames(1);
    EXPECT_EQ(value(horizon, aircraft_index, 1), 20);
    click(horizon, 1);
    frames(1);
    EXPECT_EQ(value(horizon, aircraft_index, 1), 19);
}

// A max_speed of 0 is expected for the Mach and turn needles, whose frame-by-frame movement is
// tested above.
TEST_F(BasicInstruments, vertical_speed_accelerometer_and_horizon_knob_needles_are_eased_by_the_host) {
    const struct { const std::string& gauge; unsigned element; int32_t speed; } cases[] = {
        {vsi, 0, 6}, {accel, 0, 6}, {horizon, horizon_night_knob, 6}, {horizon, horizon_day_knob, 6},
        {mach, 0, 0}, {turn, turn_needle, 0}};
    for (const auto& c : cases) {
        ELEMENT_HEADER* e = host.element(c.gauge, c.element);
        ASSERT_NE(e, nullptr) << c.gauge << " " << c.element;
        // The type is asserted before the cast, because max_speed is read through the needle
        // record and another element type would have a different layout.
        ASSERT_EQ(e->element_type, static_cast<uint32_t>(ELEMENT_NEEDLE)) << c.gauge << " " << c.element;
        EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE_REC*>(e)->max_speed, c.speed) << c.gauge << " " << c.element;
    }
}

// A key of 0 ends a failure list. The ball's list must end at once, while the other three elements
// hold one entry and then the end mark.
TEST_F(BasicInstruments, the_hosts_turn_indicator_failure_acts_on_needle_flag_and_face_not_the_ball) {
    ASSERT_EQ(host.element_count(turn), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        const FAILURE_RECORD* f = host.element(turn, i)->failure_list;
        ASSERT_NE(f, nullptr) << i;
        if (i == turn_ball) {
            EXPECT_EQ(f[0].key, 0u);
            continue;
        }
        EXPECT_EQ(f[0].key, 18u) << i;
        EXPECT_EQ(f[0].action, 2u) << i;
        EXPECT_EQ(f[1].key, 0u) << i;
    }
}

// A raw value of 624 reads as about 1 g, so 10000 would be about 16 g without the clamp at 4.
TEST_F(BasicInstruments, accelerometer_clamps_its_needle) {
    set(var("mv_g_force_raw"), 624); // 1.0 g
    frames(1);
    EXPECT_NEAR(value(accel, 0), 1.0000224, 1e-6);
    set(var("mv_g_force_raw"), 10000);
    frames(1);
    EXPECT_EQ(value(accel, 0), 4);
}

} // namespace
