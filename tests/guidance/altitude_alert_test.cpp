// The altitude selector and its alert light: the clicks at the ends of the
// range, the steady and flashing bands climbing and descending (signed, so a
// low selected altitude keeps its lower band), the flash cycle on the tick
// counter, gear and supply, and the drums' digits.
#include <ostream>

#include "tests/guidance/guidance_bed.h"

namespace {

using namespace guidance_bed;

constexpr unsigned light = 0;

class AltitudeAlert : public PoweredGuidance {
protected:
    void SetUp() override {
        PoweredGuidance::SetUp();
        ASSERT_TRUE(install(setalt));
        ASSERT_TRUE(install(altalert));
        set(var("mv_gear_pos_a"), 0);
    }
    // The selector moves only by its clicks: from 25000 by hundreds and tens.
    void select(int feet) {
        // Both loops count from 25000, so the target holds only if the selector still stands
        // there. For 10000 the first loop gives 150 clicks and the second none. Later calls just
        // push that many clicks, as select(0) does below.
        for (int a = 25000; a > feet; a -= 100) click(setalt, 2);
        for (int a = 25000; a < feet; a += 100) click(setalt, 3);
    }
    void fly(double feet, double fpm) {
        set(var("mv_altitude_ft"), feet);
        vertical_speed(fpm);
        frames(1);
    }
};

TEST_F(AltitudeAlert, clicks_stop_at_the_ends_of_the_range) {
    select(100);
    click(setalt, 0);
    // Thirteen clicks of ten feet exceed the 100 ft selected, so the last ones push against the
    // lower end.
    for (int i = 0; i < 12; ++i) click(setalt, 0);
    click(setalt, 2);
    select(0);
    frames(1);
    EXPECT_EQ(value(setalt, 6, 1), 0);
    // From 0, 400 clicks of a hundred reach 40000; the other hundred must change nothing.
    for (int i = 0; i < 500; ++i) click(setalt, 3);
    click(setalt, 1);
    frames(40);
    EXPECT_EQ(value(setalt, 4, 1), 4) << "40000: the ten-thousands drum on 4";
    EXPECT_EQ(value(setalt, 5, 1), 0);
}

struct BandCase {
    double feet, fpm;
    bool lit;
};
// GoogleTest prints a failing parameter through this operator, which it finds because it shares
// BandCase's namespace.
std::ostream& operator<<(std::ostream& os, const BandCase& c) { return os << c.feet << " ft at " << c.fpm; }
class Bands : public AltitudeAlert, public testing::WithParamInterface<BandCase> {};
// No selection is made, so the bands lie around the initial 25000.
TEST_P(Bands, around_25000) {
    fly(GetParam().feet, GetParam().fpm);
    EXPECT_EQ(shown(altalert, light), GetParam().lit);
}
// Climbing, 24001 is 999 ft below and lit, while 24000 and 26000, a full 1000 ft away, are dark.
INSTANTIATE_TEST_SUITE_P(Climbing, Bands,
                         testing::Values(BandCase{24000, 500, false}, BandCase{24001, 500, true},
                                         BandCase{24850, 500, false}, BandCase{25501, 500, true},
                                         BandCase{26000, 500, false}, BandCase{25300, 500, false}));
INSTANTIATE_TEST_SUITE_P(Descending, Bands,
                         testing::Values(BandCase{25800, -500, true}, BandCase{25100, -500, false},
                                         BandCase{24400, -500, true}, BandCase{26000, -500, false}));

TEST_F(AltitudeAlert, steady_on_approach_then_off_inside_150_ft_and_level_keeps_it) {
    select(10000);
    fly(10800, -300);
    EXPECT_TRUE(shown(altalert, light));
    // With no vertical speed neither direction applies, so the light lit in the descent has to
    // stay.
    fly(10800, 0);
    EXPECT_TRUE(shown(altalert, light));
    set(var("mv_gear_pos_a"), 1);
    frames(1);
    EXPECT_FALSE(shown(altalert, light));
}

TEST_F(AltitudeAlert, a_low_selection_keeps_its_band_below_zero) {
    select(500);
    // The band's lower edge is 500 - 1000 = -500, and 0 ft lies above it. An unsigned edge would
    // wrap to a huge number and leave the light dark.
    fly(0, 800);
    EXPECT_TRUE(shown(altalert, light));
    fly(351, 800);
    EXPECT_FALSE(shown(altalert, light));
}

TEST_F(AltitudeAlert, deviation_flashes_four_ticks_on_four_off) {
    fly(25600, 300);
    const double start = host.ticks();
    std::string seen;
    // Sixteen frames cover two full cycles; the light is read before each further frame, so the
    // first sample belongs to fly's own frame.
    for (int i = 0; i < 16; ++i) {
        seen += shown(altalert, light) ? '#' : '.';
        frames(1);
    }
    EXPECT_EQ(seen, "####....####....") << "from tick " << start;
}

TEST_F(AltitudeAlert, dead_generator_bus_inhibits_and_shows_off_essential_bus_darkens) {
    fly(24500, 500);
    EXPECT_TRUE(shown(altalert, light));
    elec_dc_ess_powered = 0;
    frames(1);
    EXPECT_FALSE(shown(altalert, light));
    // The essential bus comes back first, so that only the generator bus can explain the next dark
    // light.
    elec_dc_ess_powered = 1;
    elec_dc_gen_bus_powered = 0;
    frames(1);
    EXPECT_FALSE(shown(altalert, light));
    EXPECT_TRUE(shown(setalt, 9));
}

TEST_F(AltitudeAlert, baro_digits_of_the_setting) {
    set(var("mv_baro_inhg"), 29.925);
    frames(40);
    EXPECT_EQ(value(setalt, 0, 1), 2);
    EXPECT_EQ(value(setalt, 1, 1), 9);
    EXPECT_EQ(value(setalt, 2, 1), 9);
    // The last drum carries the remainder: 29.925 leaves 2.5 hundredths, compared with a tolerance
    // for floating-point rounding.
    EXPECT_NEAR(value(setalt, 3, 1), 2.5, 1e-9);
}

} // namespace
