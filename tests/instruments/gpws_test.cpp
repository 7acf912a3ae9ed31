// The ground-proximity warning through the host: envelopes seen on the
// indicator's lamps and heard as calls, the closure rate sampled once a second
// and started afresh after a pause, the take-off envelopes from a field below
// sea level, the inhibit switches and their guards, the self-test and the
// click-area display. The radio altimeter's validity, the vertical speed and
// the DC buses belong to other systems: the tests set them directly.
#include <string>

#include "instruments/basic_instruments.h"
#include "instruments/radio_altimeter.h"
#include "panel/panel_toggles.h"
#include "platform/stand_in.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "tests/systems/power_hydraulics/electrical_bed.h"

namespace {

namespace pf = platform_stand_in;
using electrical_bed::var;

const std::string master = "vormelik toggle_pan_tadg";
const std::string gpws = "vormelik gpws_zt6k";
const std::string ind = "vormelik gpws_ind_zt6k";
constexpr unsigned gs_lamp = 0, pullup_lamp = 1;
constexpr unsigned lh_up = 0, lh_down = 1, rh_up = 2, rh_down = 3, test_button = 4;
constexpr double m_per_ft = 1 / 3.281;

size_t plays(const std::string& sound) {
    size_t n = 0;
    for (const pf::Call& c : pf::calls())
        if (c.operation == "play" && c.subject == sound) ++n;
    return n;
}
uint32_t starts(const std::string& sound) {
    const auto b = pf::buffer(sound);
    return b ? b->starts : 0;
}

class Gpws : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        ASSERT_TRUE(install(master));
        ASSERT_TRUE(install(gpws));
        ASSERT_TRUE(install(ind));
        elec_dc_powered = 1;
        elec_dc_ess_powered = 1;
        ralt_valid = 1;
        // In the air, clean, engines at approach thrust, nothing near the ground.
        set(var("mv_on_ground"), 0);
        set(var("mv_indicated_airspeed"), 180);
        set(var("mv_gear_pos_a"), 16383);
        set(var("mv_flaps_lh_deg"), 30);
        set(var("mv_eng1_n1_pct"), 60);
        set(var("mv_eng2_n1_pct"), 60);
        height(2000);
        frames(2);
    }
    void height(double ft) { set(var("mv_radio_altitude_m"), ft * m_per_ft); }
    bool pull_up() const { return shown(ind, pullup_lamp); }
    bool glide_slope() const { return shown(ind, gs_lamp); }
};

TEST_F(Gpws, descent_rate_envelope) {
    struct Case {
        double ra, fpm;
        bool warns;
    };
    // At 3000 ft/min the outer boundary is 1230 ft; at 1500 ft/min, 315 ft.
    for (const Case c : {Case{300, -3000, true}, Case{1225, -3000, true}, Case{1240, -3000, false},
                         Case{300, -1500, true}, Case{320, -1500, false}, Case{300, -900, false},
                         Case{8, -3000, false}}) {
        SCOPED_TRACE(testing::Message() << c.ra << " ft at " << c.fpm << " ft/min");
        height(c.ra);
        vsi_fpm = c.fpm;
        frames(1);
        EXPECT_EQ(pull_up(), c.warns);
    }
}

// Closing on rising ground at a steady 3000 ft/min, flaps up, no glideslope.
class ClosureRate : public Gpws {
protected:
    void SetUp() override {
        Gpws::SetUp();
        set(var("mv_flaps_lh_deg"), 0);
        ra_ = 800;
        height(ra_);
        frames(40); // level: no closure
        EXPECT_FALSE(pull_up());
    }
    // At 3000 ft/min the outer boundary is 840 ft, the inner 420 ft.
    // One frame of closing terrain: 3000 ft/min is 50 ft a second.
    void close_in(int n) {
        for (int i = 0; i < n; ++i) {
            ra_ -= 50.0 / 18;
            height(ra_);
            frames(1);
        }
    }
    double ra_ = 0;
};

TEST_F(ClosureRate, warns_for_as_long_as_the_terrain_closes) {
    close_in(40); // two samples to know the rate
    ASSERT_TRUE(pull_up());
    int dark = 0;
    for (int i = 0; i < 72; ++i) {
        close_in(1);
        if (!pull_up()) ++dark;
    }
    EXPECT_EQ(dark, 0) << "no frame without the warning while the closure lasts";
    EXPECT_GE(starts("GPWSPULLUP"), 1u);
}

TEST_F(ClosureRate, no_warning_on_the_glideslope) {
    set(var("mv_nav1_gs_received"), 1);
    close_in(80);
    EXPECT_FALSE(pull_up());
}

TEST_F(ClosureRate, resumes_with_a_fresh_sample_after_the_radio_altimeter_comes_back) {
    close_in(40);
    ASSERT_TRUE(pull_up());
    // Level flight out of the envelope; the radio altimeter drops out, the
    // aircraft climbs and comes back level over lower ground.
    ra_ = 1500;
    height(ra_);
    frames(40);
    ralt_valid = 0;
    frames(10);
    ra_ = 600;
    height(ra_);
    frames(10);
    ralt_valid = 1;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_FALSE(pull_up()) << "frame " << i << ": the height before the gap is no closure";
    }
}

TEST_F(Gpws, altitude_loss_after_take_off_from_a_field_below_sea_level) {
    set(var("mv_on_ground"), 1);
    set(var("mv_altitude_m"), -1200 * m_per_ft);
    set(var("mv_eng1_n1_pct"), 95);
    set(var("mv_eng2_n1_pct"), 95);
    height(0);
    frames(40);
    set(var("mv_on_ground"), 0);
    set(var("mv_gear_pos_a"), 0);
    set(var("mv_flaps_lh_deg"), 0);
    set(var("mv_indicated_airspeed"), 160);
    // Climbing out: no loss, no warning.
    for (double ra = 40; ra <= 500; ra += 20) {
        height(ra);
        set(var("mv_altitude_m"), (-1200 + ra) * m_per_ft);
        frames(1);
        ASSERT_FALSE(pull_up()) << ra << " ft";
    }
    // At 500 ft a loss of 70 ft (limit 466) is tolerated, 80 ft (limit 533) is not.
    set(var("mv_altitude_m"), (-1200 + 500 - 70) * m_per_ft);
    frames(1);
    EXPECT_FALSE(pull_up());
    set(var("mv_altitude_m"), (-1200 + 500 - 80) * m_per_ft);
    frames(1);
    EXPECT_TRUE(pull_up());
}

TEST_F(Gpws, gear_up_and_terrain_after_take_off) {
    set(var("mv_gear_pos_a"), 0);
    set(var("mv_flaps_lh_deg"), 30);
    struct Case {
        double ias, ra, n1;
        bool warns;
    };
    // Slow: limit 500, an engine below 90; fast at 250 kt: limit 857, below 80.
    for (const Case c : {Case{150, 400, 85, true}, Case{150, 400, 95, false}, Case{150, 520, 85, false},
                         Case{250, 800, 75, true}, Case{250, 800, 85, false}, Case{250, 870, 75, false}}) {
        SCOPED_TRACE(testing::Message() << c.ias << " kt, " << c.ra << " ft, N1 " << c.n1);
        set(var("mv_indicated_airspeed"), c.ias);
        set(var("mv_eng1_n1_pct"), c.n1);
        set(var("mv_eng2_n1_pct"), 95);
        height(c.ra);
        frames(1);
        EXPECT_EQ(pull_up(), c.warns);
        height(2000); // out of the region: clear before the next case
        frames(1);
    }
}

TEST_F(Gpws, terrain_clearance_after_take_off_sinks_to_three_quarters) {
    set(var("mv_on_ground"), 1);
    set(var("mv_eng1_n1_pct"), 95);
    height(0);
    frames(40);
    set(var("mv_on_ground"), 0);
    for (double ra = 40; ra <= 800; ra += 40) {
        height(ra);
        frames(1);
    }
    height(620);
    frames(1);
    EXPECT_FALSE(pull_up());
    height(590);
    frames(1);
    EXPECT_TRUE(pull_up());
}

class BelowGlideslope : public Gpws {
protected:
    void SetUp() override {
        Gpws::SetUp();
        set(var("mv_nav1_gs_received"), 1);
        set(var("mv_nav1_gs_dev"), -100);
        height(500);
        frames(2);
    }
};

TEST_F(BelowGlideslope, glide_slope_lamp_and_call_and_the_radio_altimeter_lost) {
    EXPECT_TRUE(glide_slope());
    EXPECT_FALSE(pull_up());
    EXPECT_EQ(starts("GPWSGLIDESLOPE"), 1u);
    ralt_valid = 0;
    pf::advance(5); // the call has ended
    frames(40);
    EXPECT_TRUE(glide_slope()) << "the state holds without the radio altimeter";
    EXPECT_EQ(starts("GPWSGLIDESLOPE"), 1u) << "but no call";
    elec_dc_powered = 0;
    frames(1);
    EXPECT_FALSE(glide_slope());
}

TEST_F(BelowGlideslope, inhibit_switches_silence_their_call_behind_a_guard) {
    click(gpws, rh_down); // lifts the guard
    frames(1);
    EXPECT_FALSE(shown(gpws, 6)) << "guard open";
    EXPECT_TRUE(shown(gpws, 1)) << "switch at normal";
    click(gpws, rh_down); // inhibit
    pf::advance(5);       // the call under way has ended
    frames(40);
    EXPECT_TRUE(shown(gpws, 2));
    EXPECT_TRUE(glide_slope()) << "the lamp still warns";
    EXPECT_EQ(starts("GPWSGLIDESLOPE"), 1u) << "no call";
    EXPECT_EQ(plays("CLICK"), 1u);
    click(gpws, rh_up); // back to normal
    click(gpws, rh_up); // closes the guard
    click(gpws, rh_up); // closed already: the guard still clanks
    frames(1);
    EXPECT_TRUE(shown(gpws, 6));
    EXPECT_EQ(plays("CLICK"), 2u);
    EXPECT_EQ(plays("CACHEMETAL"), 2u);
    EXPECT_EQ(starts("GPWSGLIDESLOPE"), 2u) << "the call is back";
    // The left switch inhibits PULL UP only.
    click(gpws, lh_down);
    click(gpws, lh_down);
    pf::advance(5);
    frames(5);
    EXPECT_EQ(starts("GPWSGLIDESLOPE"), 3u);
}

TEST_F(Gpws, self_test_on_the_ground_plays_both_calls_whatever_the_switches) {
    set(var("mv_on_ground"), 1);
    height(0);
    click(gpws, lh_down);
    click(gpws, lh_down); // PULL UP inhibited
    frames(1);
    click(gpws, test_button);
    frames(1);
    EXPECT_TRUE(shown(gpws, 0)) << "test lamp";
    EXPECT_EQ(starts("GPWSGLIDESLOPE"), 1u);
    EXPECT_EQ(starts("GPWSPULLUP"), 0u);
    frames(36);
    EXPECT_EQ(starts("GPWSPULLUP"), 1u) << "36 ticks later";
    frames(40);
    EXPECT_FALSE(shown(gpws, 0)) << "the test has ended";
    EXPECT_EQ(starts("GPWSPULLUP"), 1u);
}

TEST_F(Gpws, self_test_in_the_air_below_1500_ft_is_cleared_silently) {
    height(1000);
    click(gpws, test_button);
    frames(40);
    EXPECT_EQ(starts("GPWSGLIDESLOPE"), 0u);
    EXPECT_FALSE(shown(gpws, 0));
}

TEST_F(Gpws, indicator_click_toggles_the_click_area_display) {
    click(ind, 0);
    EXPECT_EQ(panel_show_click_areas, 1);
    click(ind, 0);
    EXPECT_EQ(panel_show_click_areas, 0);
}

} // namespace
