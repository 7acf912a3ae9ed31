// Cabin pressurisation through the host: the cabin following its schedule,
// the relief valve's 36-tick decisions, the return to the aircraft's altitude,
// the excess-altitude request, the ground ventilation valve and the rings.
#include "instruments/basic_instruments.h"
#include "instruments/central_warning.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/pressurisation.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

const std::string ctrl = "vormelik pressu_cabinctrl_zt6k";
const std::string alti = "vormelik pressu_alti_zt6k";
const std::string cabin_vsi = "vormelik pressu_vsi_zt6k";
const std::string cabinxs = "vormelik pressu_cabinxs_zt6k";
// The alt_ names on this line are click zones; the constants below are picture elements. dp_needle
// and rate_needle may share index 0 because they belong to different gauges.
constexpr unsigned alt_down = 0, alt_up = 1, alt_window = 6;
constexpr unsigned magnified_alt_ring = 2, alt_ring_sprite = 4;
constexpr unsigned dp_needle = 0, cabin_alt_needle = 2, rate_needle = 0;
constexpr unsigned gnd_vent_open = 2, gnd_vent_closed = 3, excess_lamp = 4;

// The differential as the model computes it, in its own float.
float dp(double aircraft, float cabin) {
    // The difference is kept in double and rounded to float only at the end, so that cases close
    // to a limit fall on the same side as in the model.
    const double diff = aircraft - cabin;
    // Above 21000 ft the factor shrinks with altitude. For 21020 ft and a cabin at -300 ft it is
    // 0.000380861, and times 21320 that gives about 8.120 psi.
    return static_cast<float>(aircraft <= 21000 ? diff * 0.000381 : diff * (0.000381 - (aircraft - 21000) * 6.95e-9));
}

class Pressurisation : public EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
        for (const std::string& g : {std::string("vormelik airbleed_lh_zt6k"), ctrl, alti, cabin_vsi, cabinxs})
            ASSERT_TRUE(install(g));
        all_buses(1);
        set(var("mv_eng1_n2_pct"), 80);
    }
    // Airborne at `altitude` with engine-1 bleed open: the cabin starts there.
    void airborne_at(double altitude) {
        set(var("mv_on_ground"), 0.0);
        set(var("mv_altitude_ft"), altitude);
        // The wait gives the bleed valve time to open. Without bleed supply the cabin would not be
        // regulated and the tests built on this helper would check something else.
        frames(52);
        ASSERT_TRUE(bleed_supply());
    }
    // One click is 100 ft, so 5 selects 500 ft and -3 selects -300 ft from the initial 0. For
    // either sign one of the two loops does not run.
    void select_cabin(int clicks_up) {
        for (int i = 0; i < clicks_up; ++i) click(ctrl, alt_up);
        for (int i = 0; i < -clicks_up; ++i) click(ctrl, alt_down);
    }
    double cabin() const { return value(alti, cabin_alt_needle); }
    double rate() const { return value(cabin_vsi, rate_needle); }
};

TEST_F(Pressurisation, cabin_climbs_at_the_selected_rate_to_the_selected_altitude_and_stays) {
    select_cabin(5);
    airborne_at(0);
    set(var("mv_altitude_ft"), 3000);
    frames(2);
    EXPECT_EQ(rate(), 500);
    const double before = cabin();
    // Ten frames at 500 ft/min and 0.001 of the rate per frame make 5 ft.
    frames(10);
    EXPECT_NEAR(cabin() - before, 5.0, 1e-3) << "0.001 of the rate per frame";
    // At 0.5 ft per frame the 500 ft need about 1000 frames, and the twelve already run provide
    // the margin.
    frames(1000);
    EXPECT_NEAR(cabin(), 500, 1.0);
    EXPECT_EQ(rate(), 0) << "within 1 ft of the selection the rate is 0";
    const double held = cabin();
    frames(20);
    EXPECT_EQ(cabin(), held);
}

// The cabin sits exactly on its selection (-300 ft), so only the relief moves it.
struct ReliefCase {
    double aircraft;
    double vsi;
    int rate;
};
// With the cabin at -300 ft the rows give about 8.120, 8.100, 8.089 and twice 0.019 psi, so each
// band of the decision is reached.
const ReliefCase relief_cases[] = {
    {21020, 1500, 1500},  // above 8.11 psi: follows the climb, at least the selected rate
    {20960, 1500, 0},     // within (8.09, 8.11]: hold
    {20930, 1500, 0},     // within (8.08, 8.09]: back to regulating, on the selection
    {-250, -1500, -1500}, // below 0.08 psi: follows the descent
    {-250, -3000, -2000}, // limited to 2000 ft/min
};

class Relief : public Pressurisation, public ::testing::WithParamInterface<ReliefCase> {};

TEST_P(Relief, state_is_decided_when_the_timer_fires_from_the_differential) {
    const ReliefCase& c = GetParam();
    const float d = dp(c.aircraft, -300.0f);
    // This guards the table itself: a row whose differential is outside the decision bands fails
    // here with its value, not later with a puzzling rate.
    ASSERT_TRUE(d > 8.11 || (d > 8.08 && d <= 8.11) || d < 0.08) << d;
    select_cabin(-3);
    // Starting at the selected altitude keeps the regulated rate at 0, so a rate seen later comes
    // from the relief.
    airborne_at(-300);
    vsi_fpm = c.vsi;
    set(var("mv_altitude_ft"), c.aircraft);
    // The 30 frames end before the 36-tick timer fires and the 10 after them go past it.
    frames(30);
    EXPECT_EQ(rate(), 0) << "no decision before the timer";
    frames(10);
    EXPECT_EQ(rate(), c.rate);
}

INSTANTIATE_TEST_SUITE_P(Differentials, Relief, ::testing::ValuesIn(relief_cases));

TEST_F(Pressurisation, a_differential_back_in_range_ends_the_relief_at_once) {
    select_cabin(-3);
    airborne_at(-300);
    vsi_fpm = 1500;
    set(var("mv_altitude_ft"), 21020);
    frames(40);
    ASSERT_EQ(rate(), 1500);
    set(var("mv_altitude_ft"), 15000);
    // One frame is enough because leaving the relief does not wait for the timer. The differential
    // is now about 5.8 psi, and the cabin, raised above -300 ft by the relief, has to come down
    // again.
    frames(1);
    EXPECT_EQ(rate(), -500) << "regulating again toward the selection";
}

TEST_F(Pressurisation, unpressurised_the_cabin_returns_at_500_fpm_and_an_open_door_ends_it_at_once) {
    select_cabin(40);
    airborne_at(0);
    set(var("mv_altitude_ft"), 8000);
    // At 0.5 ft per frame the cabin gains nearly 200 ft toward the selected 4000 ft, enough height
    // to watch the return.
    frames(400);
    const double cabin_up = cabin();
    ASSERT_GT(cabin_up, 150);
    set(var("mv_altitude_ft"), 0);
    set(var("mv_on_ground"), 1.0);
    // Ten frames take off only about 5 ft, so the cabin is still high when the door opens and the
    // jump to 0 can be seen.
    frames(10);
    EXPECT_EQ(rate(), -500);
    EXPECT_LT(cabin(), cabin_up);
    EXPECT_GT(cabin(), 1);
    set(var("mv_door_open"), 1.0);
    frames(1);
    EXPECT_EQ(cabin(), 0) << "the door equalises the cabin";
    EXPECT_EQ(value(alti, dp_needle), 0);
}

TEST_F(Pressurisation, excess_cabin_altitude_requests_the_warning_and_withdraws_after_it_sounded) {
    set(var("mv_on_ground"), 1.0);
    set(var("mv_altitude_ft"), 10600);
    frames(2);
    EXPECT_EQ(press_cabin_alt_excess, 1);
    EXPECT_EQ(warn_cabin_alt_latch, 1);
    EXPECT_TRUE(shown(cabinxs, excess_lamp));
    // The test sets the latch to 2 in place of the warning having sounded. Once the excess is gone
    // the latch must return to 0, ready for a new request.
    warn_cabin_alt_latch = 2;
    set(var("mv_altitude_ft"), 10400);
    frames(2);
    EXPECT_EQ(warn_cabin_alt_latch, 0);
    EXPECT_FALSE(shown(cabinxs, excess_lamp));
    set(var("mv_altitude_ft"), 12000);
    all_buses(0);
    frames(2);
    EXPECT_EQ(press_cabin_alt_excess, 0) << "no excess flag without DC essential";
    EXPECT_EQ(warn_cabin_alt_latch, 0);
}

TEST_F(Pressurisation, ground_ventilation_valve_takes_150_ticks_and_darkens_without_power) {
    set(var("mv_on_ground"), 1.0);
    frames(2);
    EXPECT_FALSE(shown(cabinxs, gnd_vent_open));
    EXPECT_FALSE(shown(cabinxs, gnd_vent_closed)) << "moving";
    // The valve was already moving for the two frames above, so these 150 complete its travel.
    // While it moves neither picture is shown.
    frames(150);
    EXPECT_TRUE(shown(cabinxs, gnd_vent_open));
    set(var("mv_throttle1_fraction"), 0.95);
    // High throttle closes the valve even on the ground, and it needs the full travel time again.
    frames(152);
    EXPECT_TRUE(shown(cabinxs, gnd_vent_closed));
    all_buses(0);
    frames(1);
    EXPECT_FALSE(shown(cabinxs, gnd_vent_closed));
}

TEST_F(Pressurisation, flight_altitude_ring_stops_at_its_9000_ft_place_and_the_magnifier_shows_50_ticks) {
    select_cabin(90);
    frames(1);
    const double at_9000 = value(ctrl, alt_ring_sprite, 2);
    EXPECT_NE(at_9000, 0);
    // The selection goes on from 9000 to 10000 ft while the ring keeps its place, so the ring's
    // stop is separate from the limit of the selection.
    select_cabin(10);
    frames(1);
    EXPECT_EQ(value(ctrl, alt_ring_sprite, 2), at_9000);
    select_cabin(5);
    EXPECT_EQ(press_cabin_alt_ft, 0.0f) << "clicks beyond 10000 ft change nothing";
    // The clicks above may have opened the magnifier, so 60 frames let its 50 ticks run out before
    // the window is clicked.
    frames(60);
    EXPECT_FALSE(shown(ctrl, magnified_alt_ring));
    click(ctrl, alt_window);
    frames(2);
    EXPECT_TRUE(shown(ctrl, magnified_alt_ring));
    frames(51);
    EXPECT_FALSE(shown(ctrl, magnified_alt_ring));
}

} // namespace
