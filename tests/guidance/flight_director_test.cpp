// The flight-director computer through the ADI that runs it, the ADI's
// display step and the selectors: drift and the intercept heading, the
// glide-path target by band, go-around, glideslope capture and release; the
// sphere toppling and re-erecting the long way round; the roll bar leaving
// OFF; the pitch-reference steps of the trim knob and the ADI's buttons.
#include <ostream>

#include "tests/guidance/guidance_bed.h"

namespace {

using namespace guidance_bed;

constexpr unsigned roll_bar = 3, bank_pointer = 8;

class FlightDirector : public PoweredGuidance {
protected:
    // Deviation is in the units of the course needle, 127 at full scale on either side.
    void nav(double course, double deviation) {
        set(var("mv_nav1_obs_deg"), course);
        set(var("mv_nav1_cdi"), deviation);
    }
};

struct InterceptCase {
    // The two velocities stand for the drift, whose tangent is across / along; both at zero means
    // no drift.
    double course, along, across, deviation;
    uint32_t heading;
};
// Lets the test framework name the failing row by its values instead of printing raw bytes.
std::ostream& operator<<(std::ostream& os, const InterceptCase& c) {
    return os << "course " << c.course << " D " << c.deviation;
}
class Intercept : public FlightDirector, public testing::WithParamInterface<InterceptCase> {};

// The expected heading is the course minus the drift, plus a correction that takes the sign of the
// deviation, wrapped to the compass. Course 5 with drift +7 gives 358, and the correction of 1 for
// a deviation of 0.5 makes 359. At full scale the correction is 52: 10 - 52 = -42, which becomes
// 318.
TEST_P(Intercept, heading_from_course_drift_and_deviation) {
    const InterceptCase& c = GetParam();
    set(var("mv_heading_deg"), 45.7);
    set(var("mv_velocity_longitudinal"), c.along);
    set(var("mv_velocity_lateral"), c.across);
    nav(c.course, c.deviation);
    frames(1);
    EXPECT_EQ(fd_nav_heading_deg, c.heading);
}
// 100 * tan(7 deg) = 12.278 and 100 * tan(10 deg) = 17.633: drifts of +7 and -10.
INSTANTIATE_TEST_SUITE_P(
    Table, Intercept,
    testing::Values(InterceptCase{5, 100, 12.278, 0.5, 359}, InterceptCase{355, 100, -17.633, 0.5, 6},
                    InterceptCase{90, 0, 0, 0.5, 91}, InterceptCase{180, 0, 0, 0, 45},
                    InterceptCase{180, 0, 0, -3.9, 176}, InterceptCase{180, 0, 0, -4, 175},
                    InterceptCase{180, 0, 0, -4.5, 176}, InterceptCase{180, 0, 0, 50, 200},
                    InterceptCase{180, 0, 0, 127, 232}, InterceptCase{10, 0, 0, -127, 318}));

// A heading or course off the card still gives a compass heading: the
// autopilot sends it to the host as its heading bug.
struct OffCardCase {
    double heading, course, deviation;
    uint32_t expected;
};
std::ostream& operator<<(std::ostream& os, const OffCardCase& c) {
    return os << "heading " << c.heading << " course " << c.course << " D " << c.deviation;
}
class OffCard : public FlightDirector, public testing::WithParamInterface<OffCardCase> {};

TEST_P(OffCard, intercept_heading_stays_on_the_compass) {
    const OffCardCase& c = GetParam();
    set(var("mv_heading_deg"), c.heading);
    nav(c.course, c.deviation);
    frames(1);
    EXPECT_EQ(fd_nav_heading_deg, c.expected);
}
// Whole turns are removed first: 16031 is 44 turns and 191 degrees. Course 16000 leaves 160, and
// the correction of 20 for a deviation of 50 makes 180. Course -100 counts as 260, less 20 is 240.
INSTANTIATE_TEST_SUITE_P(Table, OffCard,
                         testing::Values(OffCardCase{360, 0, 0, 0}, OffCardCase{16031, 0, 0, 191},
                                         OffCardCase{-30, 0, 0, 330}, OffCardCase{45, 16000, 50, 180},
                                         OffCardCase{45, -100, -50, 240}));

TEST_F(FlightDirector, nav_heading_error_wraps_across_north) {
    // Zero deviation makes the intercept heading follow the aircraft's own heading.
    nav(0, 0);
    set(var("mv_heading_deg"), 10);
    frames(1);
    set(var("mv_heading_deg"), 350);
    frames(1);
    // The error is taken against the intercept heading of the frame before, or it would be zero
    // here. That heading is 10 and the aircraft is now on 350: 10 - 350 = -340, which wraps to
    // +20.
    EXPECT_EQ(fd_nav_heading_error_deg, 20);
    frames(1);
    set(var("mv_heading_deg"), 10);
    frames(1);
    // The same step in the other direction: 350 - 10 = 340 wraps to -20.
    EXPECT_EQ(fd_nav_heading_error_deg, -20);
}

struct GlideCase {
    double height_ft, gs_dev, ias;
    bool on_ground;
    double target;
};
std::ostream& operator<<(std::ostream& os, const GlideCase& c) { return os << c.height_ft << " ft G " << c.gs_dev; }
class GlideTarget : public FlightDirector, public testing::WithParamInterface<GlideCase> {};

// The radio height reaches the host in metres, so the table's feet are divided by 3.281. The
// target is the descent rate for the airspeed, corrected by glideslope deviation within limits
// that depend on the height band.
TEST_P(GlideTarget, by_radio_height_band) {
    const GlideCase& c = GetParam();
    set(var("mv_radio_altitude_m"), c.height_ft / 3.281);
    set(var("mv_nav1_gs_dev"), c.gs_dev);
    set(var("mv_indicated_airspeed"), c.ias);
    set(var("mv_on_ground"), c.on_ground);
    frames(1);
    EXPECT_NEAR(fd_vs_target, c.target, 0.01);
}
// At 700 ft the target is held between -1500 and 0. At 600 ft it may turn into a climb, -650.24 +
// 2272.73 = 1622.49, but goes no lower than -1000. At 40 ft the deviation of 50 no longer counts,
// and on the ground the target is 0.
INSTANTIATE_TEST_SUITE_P(
    Bands, GlideTarget,
    testing::Values(GlideCase{700, 0, 100, false, -650.24}, GlideCase{700, -100, 100, false, 0},
                    GlideCase{700, 100, 100, false, -1500},
                    GlideCase{600, -100, 100, false, -650.24 + 100 * 600 * 25 / 660.0},
                    GlideCase{600, 100, 140, false, -1000}, GlideCase{40, 50, 100, false, -650.24},
                    GlideCase{40, 50, 100, true, 0}));

TEST_F(FlightDirector, glide_target_keeps_its_value_without_a_valid_radio_altimeter) {
    set(var("mv_radio_altitude_m"), 300);
    set(var("mv_indicated_airspeed"), 140);
    frames(1);
    const double before = fd_vs_target;
    // The radio altimeter is not installed in this fixture, so the flag stays as set. The new
    // deviation would move the target if it were computed again; exact equality shows that it was
    // left alone.
    ralt_valid = 0;
    set(var("mv_nav1_gs_dev"), 60);
    frames(3);
    EXPECT_EQ(fd_vs_target, before);
}

// One throttle is enough. The threshold includes 0.85, and 0.84 ends the go-around on the next
// frame, so the mode is not latched.
TEST_F(FlightDirector, go_around_from_a_throttle_at_085_in_app) {
    fd_mode_sw = 4;
    set(var("mv_pitch_deg"), 0);
    set(var("mv_throttle2_fraction"), 0.85);
    frames(1);
    EXPECT_EQ(fd_goaround_on, 1);
    EXPECT_EQ(fd_pitch_cmd, -40);
    set(var("mv_throttle2_fraction"), 0.84);
    frames(1);
    EXPECT_EQ(fd_goaround_on, 0);
    EXPECT_EQ(fd_pitch_cmd, 0);
}

TEST_F(FlightDirector, glideslope_captures_at_minus_20_and_releases_below_minus_119_or_off_course) {
    set(var("mv_nav1_obs_deg"), 90);
    set(var("mv_heading_deg"), 100);
    set(var("mv_nav1_gs_received"), 1);
    // The order matters, as capture has hysteresis: -25 is too low to capture, but once captured
    // at -20 the mode holds down to -119 inclusive. -119.5 releases it, and 0 captures again so
    // that the heading check below starts from a captured state.
    const struct { double g; uint8_t captured; } steps[] = {{-25, 0}, {-20, 1}, {-100, 1}, {-119, 1}, {-119.5, 0}, {0, 1}};
    for (const auto& s : steps) {
        set(var("mv_nav1_gs_dev"), s.g);
        frames(1);
        EXPECT_EQ(fd_gs_captured, s.captured) << s.g;
    }
    set(var("mv_heading_deg"), 181);
    frames(1);
    EXPECT_EQ(fd_gs_captured, 0);
}

class Adi : public PoweredGuidance {
protected:
    double bank_shown() const { return value(fdadi, bank_pointer, 2); }
};

TEST_F(Adi, unpowered_sphere_topples_the_long_way_to_60_degrees) {
    set(var("mv_bank_deg"), -130);
    frames(1);
    elec_ac_ess1_powered = 0;
    // Without supply the sphere moves one degree a frame. From -130 it goes down, away from 60 in
    // number, and passes -180 to reach 60 from the other side.
    for (double expect = -131; expect >= -181; expect -= 1) {
        frames(1);
        ASSERT_EQ(bank_shown(), expect);
    }
    frames(1);
    // The frame after -181 reappears at 179.9, the same side of the circle, and the count then
    // runs down from there.
    EXPECT_EQ(bank_shown(), 179.9);
    frames(118);
    // 179.9 - 118 = 61.9; repeated subtraction leaves rounding in the last digits, hence the
    // tolerance. Two frames later the sphere is set to exactly 60 and does not run past to 59.9.
    EXPECT_NEAR(bank_shown(), 61.9, 1e-9);
    frames(2);
    EXPECT_EQ(bank_shown(), 60);
}

TEST_F(Adi, re_erecting_from_the_minus_180_band_wraps_at_180_and_rejoins) {
    elec_ac_ess1_powered = 0;
    frames(70); // toppled to 60
    set(var("mv_bank_deg"), -150);
    elec_ac_ess1_powered = 1;
    double highest = -1000;
    // Element 6 stays shown while the sphere is still on its way, so its going out ends the loop;
    // 400 frames bound the wait if it does not.
    for (int i = 0; i < 400 && shown(fdadi, 6); ++i) {
        frames(1);
        highest = std::max(highest, bank_shown());
    }
    // The path from 60 up to -150 crosses the seam, so the pointer must change sign there and not
    // count on to 210.
    EXPECT_LE(highest, 180.0);
    EXPECT_EQ(bank_shown(), -150);
}

TEST_F(Adi, roll_bar_leaves_off_fast_then_snaps_in_fi) {
    set(var("mv_heading_deg"), 0);
    frames(8); // OFF: parked at 14
    EXPECT_EQ(value(fdadi, roll_bar), 14);
    fd_mode_sw = 2;
    // The first frame out of OFF takes 3 off the parked 14, and the following ones take 1 each.
    for (double expect : {11, 10, 9, 8, 7, 6}) {
        frames(1);
        EXPECT_EQ(value(fdadi, roll_bar), expect);
    }
}

TEST_F(Adi, pitch_reference_buttons_step_half_degrees_within_minus_7_and_23) {
    // -23 is a value the trim knob can leave behind, outside the range of these buttons; a press
    // brings it to the nearer limit, -7, instead of stepping from it.
    const struct { double from; unsigned area; double to; } rows[] = {
        {-6.5, 0, -7.0}, {-7.0, 0, -7.0}, {-23, 0, -7.0}, {22.5, 1, 23.0}, {23, 1, 23.0}, {0, 1, 0.5}};
    for (const auto& r : rows) {
        fd_pitch_ref_deg = r.from;
        click(fdadi, r.area);
        EXPECT_EQ(fd_pitch_ref_deg, r.to) << r.from;
    }
}

TEST_F(Adi, pitch_reference_index_is_eased_and_the_hosts_attitude_failure_blanks_sphere_pointer_and_face) {
    ASSERT_TRUE(install(fdadimini));
    const struct { const std::string& gauge; unsigned index; } needles[] = {{fdadi, 0}, {fdadi, 2}, {fdadimini, 0}};
    for (const auto& n : needles) {
        ELEMENT_HEADER* e = host.element(n.gauge, n.index);
        ASSERT_NE(e, nullptr) << n.gauge << " " << n.index;
        // The type is asserted before the cast below, since reading another element kind as a
        // needle would give a meaningless max_speed.
        ASSERT_EQ(e->element_type, static_cast<uint32_t>(ELEMENT_NEEDLE)) << n.gauge << " " << n.index;
        EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE_REC*>(e)->max_speed, 6) << n.gauge << " " << n.index;
    }
    // The two sprites and the background carry the failure, nothing else does.
    for (const std::string& g : {fdadi, fdadimini}) {
        const unsigned count = host.element_count(g);
        for (unsigned i = 0; i < count; ++i) {
            const FAILURE_RECORD* f = host.element(g, i)->failure_list;
            ASSERT_NE(f, nullptr) << g << " " << i;
            // The last three elements are the ones with the failure; the others have an empty
            // list, which key 0 ends at once. Adding 3 to the index avoids the unsigned wrap that
            // count - 3 would have on a gauge with fewer elements.
            if (i + 3 < count) {
                EXPECT_EQ(f[0].key, 0u) << g << " " << i;
                continue;
            }
            EXPECT_EQ(f[0].key, 8u) << g << " " << i;
            EXPECT_EQ(f[0].action, 0u) << g << " " << i;
            EXPECT_EQ(f[1].key, 0u) << g << " " << i;
        }
    }
}

class Selectors : public PoweredGuidance {
protected:
    void SetUp() override {
        PoweredGuidance::SetUp();
        for (const std::string& g : {fdsw, fdswide, fdtrim}) ASSERT_TRUE(install(g));
    }
};

TEST_F(Selectors, mode_steps_skip_the_unused_position_on_both_knobs) {
    for (const std::string& g : {fdsw, fdswide}) {
        // The two knobs number their click areas differently, and both write the same fd_mode_sw.
        const unsigned down = g == fdsw ? 4 : 0, up = g == fdsw ? 5 : 1;
        fd_mode_sw = 0;
        // Position 1 is stepped over in both directions, and a further click at 4 or at 0 changes
        // nothing.
        for (uint8_t expect : {2, 3, 4, 4}) {
            click(g, up);
            EXPECT_EQ(fd_mode_sw, expect) << g;
        }
        for (uint8_t expect : {3, 2, 0, 0}) {
            click(g, down);
            EXPECT_EQ(fd_mode_sw, expect) << g;
        }
    }
    fd_mode_sw = 4;
    click(fdsw, 1); // the FI label
    EXPECT_EQ(fd_mode_sw, 2);
    frames(1);
    EXPECT_TRUE(shown(fdsw, 9)) << "the day knob at FI";
}

TEST_F(Selectors, trim_knob_limits_test_the_value_before_the_step) {
    // A step is one degree, twice that of the ADI's buttons. 22.5 is still below 23, so it goes to
    // 23.5; from there the next click falls back to 23. The negative side mirrors this, and area 1
    // returns the reference to 0 from any of its values.
    const struct { double from; unsigned area; double to; } rows[] = {
        {23, 2, 23}, {22.5, 2, 23.5}, {23.5, 2, 23}, {-23, 0, -23}, {-22.5, 0, -23.5}, {-17, 1, 0}};
    for (const auto& r : rows) {
        fd_pitch_ref_deg = r.from;
        click(fdtrim, r.area);
        EXPECT_EQ(fd_pitch_ref_deg, r.to) << r.from;
    }
}

} // namespace
