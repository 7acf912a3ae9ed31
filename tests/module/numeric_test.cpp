// Exact numbers of the shared numeric helpers and timers.
#include <cmath>
#include <limits>

#include "module/gauge_access.h"
#include "module/host_services.h"
#include "module/numeric.h"
#include "tests/support/test_bed.h"

namespace {

// The expected slope is 25/18 and the intercept 127 - 34 * 25/18, each rounded to float and then
// used in double arithmetic. At x = 52 this gives about 151.999998, so the far endpoint is missed
// by a hair and compares unequal to 152. Computing the line purely in double would break the exact
// comparisons.
TEST(LineInterp, slope_and_intercept_are_rounded_to_single_precision) {
    const float slope = 1.38888884f, intercept = 79.7777786f;
    // 100 lies outside the interval 34..52: the line is extended, not clamped at its ends.
    for (double x : {34.0, 40.0, 52.0, 100.0})
        EXPECT_EQ(line_interp(x, 34, 52, 127, 152), static_cast<double>(slope) * x + static_cast<double>(intercept)) << x;
    EXPECT_NE(line_interp(52, 34, 52, 127, 152), 152.0);
    EXPECT_NEAR(line_interp(34, 34, 52, 127, 152), 127.0, 1e-4);
    EXPECT_NEAR(line_interp(52, 34, 52, 127, 152), 152.0, 1e-4);
}

TEST(RadToDeg, uses_the_single_precision_pi) {
    EXPECT_EQ(static_cast<double>(module_pi), 3.1415927410125732);
    EXPECT_EQ(rad_to_deg(module_pi), 180.0);
    // The double pi is slightly smaller than module_pi, so dividing by the float constant leaves
    // it just short of 180.
    EXPECT_NE(rad_to_deg(M_PI), 180.0);
}

TEST(LibraryFormulas, conversions_and_bearings) {
    EXPECT_DOUBLE_EQ(rankine_to_celsius(491.67), 0.0);
    EXPECT_DOUBLE_EQ(kelvin_to_celsius(273.15), 0.0);
    // The factor is the rounded 0.55556, not 5/9, so 212 gives 100.0008 and not exactly 100.
    EXPECT_DOUBLE_EQ(fahrenheit_to_celsius(212.0), 180 * 0.55556);
    EXPECT_DOUBLE_EQ(planar_distance(0, 0, 3, -4), 5.0);
    // Bearing 0 points toward smaller y and 90 toward larger x. West comes out as 270, not as -90.
    struct Case { double x2, y2; float bearing; } cases[] = {{0, -1, 0.f}, {1, 0, 90.f}, {0, 1, 180.f}, {-1, 0, 270.f}};
    for (auto c : cases) EXPECT_FLOAT_EQ(planar_bearing(0, 0, c.x2, c.y2), c.bearing) << c.x2 << "," << c.y2;
    // Angles go in as radians, hence the conversion of one degree.
    EXPECT_NEAR(great_circle_nm(0, 0, 0, 1.0 * M_PI / 180.0), 60.04, 0.01);
}

TEST(Conversions, doubles_to_integers_are_defined_for_every_input) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Finite values are truncated and then wrapped modulo 2^32, so -5 becomes 0xFFFFFFFB and 2^32
    // + 7 becomes 7. NaN, the infinities and 1e300 give 0.
    struct U { double in; uint32_t out; } u[] = {{0, 0}, {3.9, 3}, {-5.0, 0xFFFFFFFBu}, {4294967296.0 + 7, 7}, {nan, 0}, {inf, 0}, {-inf, 0}, {1e300, 0}};
    for (auto c : u) EXPECT_EQ(to_u32(c.in), c.out) << c.in;
    // The signed conversion saturates where the unsigned one wraps: 3e9 stops at the largest
    // int32_t. The fraction is dropped toward zero, so -3.9 gives -3.
    struct I { double in; int32_t out; } i[] = {{-3.9, -3}, {3e9, 2147483647}, {-3e9, -2147483647 - 1}, {nan, 0}};
    for (auto c : i) EXPECT_EQ(to_i32(c.in), c.out) << c.in;
    EXPECT_EQ(to_u16(70000.0), 70000u & 0xFFFF);
}

TEST(ModvarBitTest, tests_the_low_32_bits_only) {
    MODULE_VAR v{};
    // The low byte 0xC0 is 0x80 + 0x40, so the bit is set; the result is 1, not the mask value.
    v.value.bits = 0x5A3C1234000000C0ull;
    EXPECT_EQ(modvar_bit_test(v, 0x40), 1u);
    v.value.bits = 0xFFFFFFFF00000080ull;
    EXPECT_EQ(modvar_bit_test(v, 0x40), 0u);
    EXPECT_EQ(modvar_bit_test(v, 0x80), 1u);
}

TEST(HostBooleans, only_exact_one_and_zero_count) {
    MODULE_VAR v{};
    // On and off are not opposites: 0.5 is neither, so code must not replace one test by the
    // negation of the other. -0.0 counts as off although its bit pattern differs from 0.0.
    struct Case { double value; bool on, off; } cases[] = {{1.0, true, false}, {0.0, false, true}, {-0.0, false, true}, {0.5, false, false}, {1.0000001, false, false}};
    for (auto c : cases) {
        v.value.d = c.value;
        EXPECT_EQ(mv_is_on(v), c.on) << c.value;
        EXPECT_EQ(mv_is_off(v), c.off) << c.value;
    }
}

class TickTimer : public zt6k::testing::TestBed {};

TEST_F(TickTimer, deadline_is_truncated_and_expires_once_reached) {
    host.set_ticks(100.7);
    int32_t deadline = 0;
    uint8_t armed = 0;
    // 100.7 + 36 is 136.7, stored as 136. Arming again at 120 would give 156 if the armed flag
    // were ignored.
    tick_timer_arm(deadline, armed, 36);
    EXPECT_EQ(deadline, 136);
    EXPECT_EQ(armed, 1);
    host.set_ticks(120);
    tick_timer_arm(deadline, armed, 36);
    EXPECT_EQ(deadline, 136) << "an armed timer is not re-armed";
    host.set_ticks(135.9);
    EXPECT_FALSE(tick_timer_due(deadline));
    host.set_ticks(136.0);
    EXPECT_TRUE(tick_timer_due(deadline));
}

TEST(SlewToward, steps_then_snaps) {
    EXPECT_EQ(slew_toward(0, 10, 1, 0.5), 1);
    EXPECT_EQ(slew_toward(10, 0, 1, 0.5), 9);
    // The remaining distance of 0.4 is below the 0.5 tolerance, so the value lands on 10 instead
    // of stepping past it to 10.6.
    EXPECT_EQ(slew_toward(9.6, 10, 1, 0.5), 10);
}

} // namespace
