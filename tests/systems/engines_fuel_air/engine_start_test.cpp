// Engine starting through the host: start power, the START sequence with its
// 40 % cut-off, requests dropped when a condition is missing, the in-flight
// relight on alternate frames, the ignition selector's relight byte and lights.
#include <ostream>

#include "systems/engines_fuel_air/engine_start.h"
#include "tests/systems/engines_fuel_air/engines_bed.h"

namespace {

using namespace engines_bed;

// The numbers are the click areas of the start gauge, counted from 0, so the order of the names
// must follow the gauge: the start button is 5 and the continuous ignition of engine 1 is 8.
enum Area : unsigned { sel_eng1, sel_centre, sel_eng2, master_start, master_crank, start_button,
                       ign1_relight, ign1_off, ign1_continuous, ign2_relight };
constexpr unsigned start_energy_light = 11, ign1_light = 12;
// The first of three pictures in a row; the tests add 0, 1 or 2 to pick one.
constexpr unsigned ign1_pictures = 5; // RELIGHT, OFF, CONTINUOUS

class EngineStart : public EnginesBed {
protected:
    void SetUp() override {
        EnginesBed::SetUp();
        ASSERT_TRUE(install(engstart));
        // Only the essential bus is raised here. Each test adds the start power it needs, so a
        // missing source can be tested as well.
        elec_dc_ess_powered = 1;
    }
    void ground_power() { elec_gnd_pwr_on_bus = 1; }
    // The button comes last, with selector and master already in place. No frame runs in here, so
    // nothing happens until the caller runs one.
    void request(unsigned selector) {
        click(engstart, selector);
        click(engstart, master_start);
        click(engstart, start_button);
    }
    double starter(int e) const { return get(e == 1 ? var("mv_eng1_starter") : var("mv_eng2_starter")); }
    void n2(double e1, double e2) {
        set(var("mv_eng1_n2_pct"), e1);
        set(var("mv_eng2_n2_pct"), e2);
    }
};

TEST_F(EngineStart, start_cranks_until_forty_percent_then_cuts_the_starter) {
    ground_power();
    request(sel_eng1);
    frames(1);
    EXPECT_EQ(starter(1), 1.0);
    EXPECT_EQ(eng1_starter_engaged, 1);
    // Six frames of cranking in all. The event is a toggle, so a second one would stop the
    // starter.
    frames(5);
    EXPECT_EQ(events(key_eng1_starter_toggle), 1u) << "a starter already turning gets no event";
    n2(39.9, 0);
    frames(1);
    EXPECT_EQ(starter(1), 1.0);
    n2(40.0, 0);
    frames(1);
    EXPECT_EQ(starter(1), 0.0) << "cut at exactly 40 %";
    EXPECT_EQ(eng1_starter_engaged, 0);
    // N2 is back under 40 %, where a request still pending would crank again.
    n2(10, 0);
    frames(2);
    EXPECT_EQ(starter(1), 0.0) << "the request ended with the start";
    EXPECT_EQ(starter(2), 0.0);
}

TEST_F(EngineStart, start_power_comes_from_ground_power_or_the_battery_at_start) {
    struct Case {
        uint8_t gnd_on_bus, commutator;
        int16_t charge;
        bool cranks;
    };
    // Ground power on the bus is enough without a battery. The battery needs both the commutator
    // at 2 and some charge: the third case has no charge and the last has the commutator at 1.
    const Case cases[] = {{1, 1, 0, true}, {0, 2, 1800, true}, {0, 2, 0, false}, {0, 1, 1800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.gnd_on_bus) << int(c.commutator) << c.charge);
        set(var("mv_eng2_starter"), 0.0);
        // The starter was just set to 0, so a 1 after the frame comes from this case and not from
        // the one before.
        elec_gnd_pwr_on_bus = c.gnd_on_bus;
        elec_commut_batt_sw = c.commutator;
        elec_bat_charge = c.charge;
        request(sel_eng2);
        frames(1);
        EXPECT_EQ(starter(2), c.cranks ? 1.0 : 0.0);
        EXPECT_EQ(eng2_starter_engaged, c.cranks ? 1 : 0);
    }
}

TEST_F(EngineStart, a_request_without_its_conditions_is_dropped) {
    ground_power();
    click(engstart, sel_centre);
    click(engstart, master_start);
    click(engstart, start_button);
    frames(2);
    EXPECT_EQ(events(key_eng1_starter_toggle) + events(key_eng2_starter_toggle), 0u) << "selector at centre";
    click(engstart, master_crank);
    click(engstart, sel_eng1);
    click(engstart, start_button);
    // This frame drops the request made at CRANK. Turning to START afterwards must not revive it.
    frames(1);
    click(engstart, master_start);
    frames(2);
    EXPECT_EQ(starter(1), 0.0) << "pressed at CRANK: dropped on the next frame";
    set(var("mv_eng1_starter"), 1.0); // engaged by something else
    // With no request behind it, a starter found turning is switched off on the next frame.
    frames(1);
    EXPECT_EQ(starter(1), 0.0);
}

TEST_F(EngineStart, both_engines_crank_together) {
    ground_power();
    request(sel_eng1);
    request(sel_eng2);
    frames(1);
    EXPECT_EQ(starter(1), 1.0);
    EXPECT_EQ(starter(2), 1.0);
    elec_dc_ess_powered = 0;
    frames(1);
    EXPECT_EQ(starter(1), 0.0) << "losing the essential bus abandons both starts";
    EXPECT_EQ(starter(2), 0.0);
}

TEST_F(EngineStart, relight_engages_on_alternate_frames_above_150_kt) {
    set(var("mv_indicated_airspeed"), 200);
    // Engine 1 is slow enough to need a relight, and engine 2 at 85 % is above the 80 % asked of
    // the other engine.
    n2(15, 85);
    click(engstart, ign1_continuous);
    frames(1);
    EXPECT_EQ(starter(1), 1.0);
    frames(1);
    EXPECT_EQ(starter(1), 0.0);
    frames(1);
    EXPECT_EQ(starter(1), 1.0);
    EXPECT_EQ(starter(2), 0.0) << "engine 2 needs its own ignition";
    set(var("mv_indicated_airspeed"), 149);
    frames(2);
    EXPECT_EQ(starter(1), 0.0);
    // Events are counted because a pair of toggles would leave the starter at 0 and go unnoticed
    // in its state.
    const size_t before = events(key_eng1_starter_toggle);
    frames(3);
    EXPECT_EQ(events(key_eng1_starter_toggle), before) << "no relight below 150 kt";
    set(var("mv_indicated_airspeed"), 200);
    // Speed is sufficient again, so only the 79 % of engine 2 holds the relight back.
    n2(15, 79);
    frames(3);
    EXPECT_EQ(events(key_eng1_starter_toggle), before) << "the other engine below 80 %";
}

// A start request in flight with the ignition on: the start and the relight
// must not each toggle the starter in the same frame, or it never turns.
TEST_F(EngineStart, start_in_flight_with_ignition_on_toggles_once_a_frame) {
    ground_power();
    set(var("mv_indicated_airspeed"), 250);
    // With 250 kt and engine 2 at 90 %, the relight's conditions are met together with those of
    // the ground-powered start.
    n2(15, 90);
    click(engstart, ign1_continuous);
    request(sel_eng1);
    for (int f = 0; f < 4; ++f) {
        const size_t before = events(key_eng1_starter_toggle);
        frames(1);
        // Two toggles in one frame would cancel out, so both the count and the state are checked
        // on each frame.
        EXPECT_LE(events(key_eng1_starter_toggle) - before, 1u);
        EXPECT_EQ(starter(1), 1.0) << "frame " << f;
    }
}

TEST_F(EngineStart, ignition_selector_relight_byte_and_lights) {
    click(engstart, ign1_relight);
    EXPECT_EQ(value(engstart, 0), 0); // nothing drawn changes on a click
    frames(1);
    EXPECT_TRUE(shown(engstart, ign1_pictures + 0)) << "RELIGHT, counting down";
    // With the frame above this makes 12, the count the click loaded.
    frames(11);
    EXPECT_TRUE(shown(engstart, ign1_pictures + 1)) << "back at OFF after 12 frames";
    host.hold(engstart, ign1_relight, 40); // 12, then 2 a repeat: past 29 it stops counting down
    frames(1);
    EXPECT_TRUE(shown(engstart, ign1_pictures + 1)) << "above 30 shows OFF";
    click(engstart, ign1_continuous);
    frames(1);
    EXPECT_TRUE(shown(engstart, ign1_pictures + 2));
    EXPECT_TRUE(shown(engstart, ign1_light));
    // The selector stays at CONTINUOUS; the light goes out for lack of the essential bus alone.
    elec_dc_ess_powered = 0;
    frames(1);
    EXPECT_FALSE(shown(engstart, ign1_light));
    elec_dc_ess_powered = 1;
    elec_gnd_pwr_connected = 1;
    elec_commut_batt_sw = 2;
    frames(1);
    EXPECT_TRUE(shown(engstart, start_energy_light));
}

} // namespace
