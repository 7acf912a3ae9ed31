// The autopilot and flight director flown closed-loop on the host's flight
// model: a heading change without an orbit, a VOR radial intercepted and
// tracked, an ILS approach from 3000 ft, a climb with altitude capture and the
// alert light, a go-around and a disconnect with its warning. Each run prints
// its track every few seconds.
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/guidance/guidance_bed.h"

namespace {

using namespace guidance_bed;

// Full scale is 2.5 dots, so one localizer dot is 127 / 2.5 = 50.8 and one glideslope dot is 119 /
// 2.5 = 47.6.
constexpr double loc_dot = 127 / 2.5, gs_dot = 119 / 2.5;

class ClosedLoop : public PoweredGuidance {
protected:
    // The base set-up runs a frame of its own, so the flight model is enabled last and does not
    // fly before a test has placed the aircraft.
    void SetUp() override {
        PoweredGuidance::SetUp();
        ASSERT_TRUE(install(altalert));
        ASSERT_TRUE(install(setalt));
        model().enabled = true;
    }
    zt6k::FlightModel& model() { return zt6k::flight_model(host); }
    // Position is in nautical miles north and east of the same origin the stations use. Publishing
    // at the end puts the new state into the host variables at once, so that an engage straight
    // afterwards reads this attitude and not the one before. Bank and vertical speed are not set
    // here and keep their values.
    void place(double north, double east, double feet, double heading, double ias) {
        zt6k::FlightState& s = model().state;
        s.north_nm = north, s.east_nm = east, s.altitude_ft = feet, s.heading_deg = heading, s.ias_kt = ias;
        s.pitch_deg = 2.0;
        set(var("mv_throttle1_fraction"), throttle_for(ias));
        set(var("mv_throttle2_fraction"), throttle_for(ias));
        model().publish(host);
    }
    // Gives a fixed setting for the two speeds flown: 250 kt gets 0.5 and 140 kt gets 0.3.
    static double throttle_for(double ias) { return ias > 200 ? 0.5 : 0.3; }
    // The bug is kept in two variables, which must agree for the gauges that read either one.
    void bug(uint32_t heading) { hsi_heading_bug_deg = hsi_heading_bug_copy_deg = heading; }
    double var_of(const char* name) { return host.vars().get(id(name)); }
    // Looks the name up in the host's catalogue. An unknown name gives 0 and does not fail the
    // test, so spelling matters.
    static uint32_t id(const char* name) {
        for (const auto& v : host_var_catalogue)
            if (std::string(name) == v.name) return v.id;
        return 0;
    }
    void track(double t) {
        const zt6k::FlightState& s = model().state;
        std::printf("t %6.1f s  hdg %6.1f  alt %7.1f  bank %5.1f  vs %6.0f  ias %5.1f  cdi %6.1f  gs %6.1f\n", t,
                    s.heading_deg, s.altitude_ft, s.bank_deg, s.vs_fpm, s.ias_kt, var_of("mv_nav1_cdi"),
                    var_of("mv_nav1_gs_dev"));
    }
    // Runs for `seconds`, printing every 5 s; `each` sees every frame and may stop the run.
    template <class F>
    double fly(double seconds, F each) {
        // The host runs 18 frames a second: 240 s is 4320 frames, and every 90th frame prints a
        // line. The result is the time at which the callback stopped the run, or the full
        // duration.
        const int n = static_cast<int>(seconds * 18);
        for (int i = 0; i < n; ++i) {
            frames(1);
            const double t = (i + 1) / 18.0;
            if ((i + 1) % 90 == 0) track(t);
            if (!each(t)) return t;
        }
        return seconds;
    }
};

TEST_F(ClosedLoop, heading_270_to_330_without_an_orbit) {
    place(0, 0, 10000, 270, 250);
    // The bug starts on the present heading, so that the turn begins with the change to 330 after
    // HDG is selected.
    bug(270);
    engage();
    click(ap, hdg_button);
    bug(330);
    double highest = 270;
    fly(60, [&](double) {
        highest = std::max(highest, model().state.heading_deg);
        // A heading of 180 or less means the aircraft turned the wrong way or passed through
        // north, where the value drops back to 0. Either ends the run early and fails the checks
        // below.
        return model().state.heading_deg > 180;
    });
    EXPECT_NEAR(model().state.heading_deg, 330, 1.5);
    EXPECT_LT(highest, 335) << "no overshoot into an orbit";
    EXPECT_NEAR(model().state.altitude_ft, 10000, 100);
}

TEST_F(ClosedLoop, vor_radial_intercepted_and_tracked) {
    model().station = {zt6k::NavStation::Kind::vor, 0, 0, 0, 0};
    set(var("mv_nav1_obs_deg"), 360);
    // Starts 5 nm north and 4 nm west of the station on heading 30, converging on the 360 radial
    // from its left.
    place(5, -4, 8000, 30, 250);
    bug(30);
    engage();
    click(ap, nav_button);
    fly(240, [](double) { return true; });
    EXPECT_LT(std::fabs(var_of("mv_nav1_cdi")), 12.7) << "within a degree of the radial";
    // The remainder folds headings around north: 357 becomes -3 and 3 stays 3, so both count as 3
    // degrees off.
    EXPECT_NEAR(std::fabs(std::remainder(model().state.heading_deg, 360)), 0, 5);
}

// Threshold at the origin, runway course 360, on the centreline 12 nm out.
class Approach : public ClosedLoop {
protected:
    void SetUp() override {
        ClosedLoop::SetUp();
        model().station = {zt6k::NavStation::Kind::ils, 0, 0, 360, 0};
        set(var("mv_nav1_obs_deg"), 360);
        set(var("mv_flaps_lh_deg"), 20);
        set(var("mv_gear_pos_a"), 1);
        // The flight director's approach bias follows the bug: it is set to the course.
        bug(360);
        // Position 4 is APP, the mode in which the flight director can go around.
        fd_mode_sw = 4;
    }
};

TEST_F(Approach, ils_from_3000_ft_captures_and_stays_within_a_dot_to_200_ft) {
    // Starts 1.2 nm left of the centreline on heading 20, so the localizer has to be intercepted
    // before it is tracked.
    place(-12, -1.2, 3000, 20, 140);
    engage();
    click(ap, descent_button);
    bool both_captured = false;
    double worst_loc = 0, worst_gs = 0;
    fly(400, [&](double) {
        const double d = var_of("mv_nav1_cdi"), g = var_of("mv_nav1_gs_dev");
        // Capture here means the glideslope flag together with less than half a localizer dot,
        // 25.4. The deviations of the intercept would exceed a dot, so the worst values are
        // gathered from this frame on.
        if (!both_captured && fd_gs_captured && std::fabs(d) < loc_dot / 2) {
            // Power back for the descent at approach speed.
            both_captured = true;
            set(var("mv_throttle1_fraction"), 0.14);
            set(var("mv_throttle2_fraction"), 0.14);
        }
        if (both_captured) {
            worst_loc = std::max(worst_loc, std::fabs(d));
            worst_gs = std::max(worst_gs, std::fabs(g));
        }
        return model().state.altitude_ft > 200;
    });
    EXPECT_TRUE(both_captured);
    // Tells a descent to 200 ft from a run that merely used up its 400 s.
    EXPECT_LE(model().state.altitude_ft, 200);
    EXPECT_LT(worst_loc, loc_dot);
    EXPECT_LT(worst_gs, gs_dot);
}

TEST_F(Approach, go_around_climbs_on_the_runway_heading) {
    place(-3.5, 0, 1150, 360, 140);
    engage();
    click(ap, descent_button);
    // Ten seconds on the approach let the modes settle before the throttles go to 0.9, above the
    // 0.85 that starts a go-around.
    fly(10, [](double) { return true; });
    set(var("mv_throttle1_fraction"), 0.9);
    set(var("mv_throttle2_fraction"), 0.9);
    fly(40, [](double) { return true; });
    EXPECT_EQ(ap_goaround_on, 1);
    EXPECT_EQ(fd_goaround_on, 1);
    EXPECT_GT(model().state.vs_fpm, 300);
    EXPECT_NEAR(std::fabs(std::remainder(model().state.heading_deg, 360)), 0, 5);
}

TEST_F(ClosedLoop, climb_captures_the_selected_altitude_with_the_alert_sequence) {
    // The selector starts at 25000 ft and each click takes off 100, so the loop makes 130 clicks
    // to reach 12000.
    for (int a = 25000; a > 12000; a -= 100) click(setalt, 2);
    place(0, 0, 10000, 90, 250);
    engage();
    for (int i = 0; i < 8; ++i) click(ap, wheel_up);
    std::string lights;
    bool pressed = false;
    fly(240, [&](double) {
        const char c = shown(altalert, 0) ? '#' : '.';
        // A character is added when the lamp changes, so 240 s of frames shrink to the sequence of
        // states: dark, lit, dark.
        if (lights.empty() || lights.back() != c) lights += c;
        // The altitude button is pressed once, 10 ft before the target; the flag keeps later
        // frames from pressing it again.
        if (!pressed && model().state.altitude_ft >= 11990) {
            click(ap, alt_a_button);
            pressed = true;
        }
        return true;
    });
    EXPECT_EQ(lights, ".#.");
    EXPECT_NEAR(model().state.altitude_ft, 12000, 60);
    EXPECT_NEAR(model().state.vs_fpm, 0, 50);
}

TEST_F(ClosedLoop, disconnect_by_the_readiness_button_warns_with_the_gong_request) {
    // With the central warning installed the disconnect request is taken up and becomes an active
    // code, instead of being withdrawn.
    ASSERT_TRUE(install("vormelik omi_zt6k"));
    place(0, 0, 8000, 180, 250);
    engage();
    fly(5, [](double) { return true; });
    click(aprdy, 0);
    bool lamp = false;
    uint8_t code = 0;
    // Lamp and code are accumulated over the run, so seeing them in one frame is enough. The
    // highest code is kept, so a code above 9 would fail too.
    fly(3, [&](double) {
        lamp = lamp || shown(gps_toggle, 1);
        code = std::max(code, warn_active_code);
        return true;
    });
    EXPECT_TRUE(lamp);
    EXPECT_EQ(code, 9);
    // Six seconds are 108 frames, beyond the 77 ticks of the warning, so lamp and code must both
    // be gone.
    fly(3, [](double) { return true; });
    EXPECT_FALSE(shown(gps_toggle, 1));
    EXPECT_EQ(warn_active_code, 0);
}

} // namespace
