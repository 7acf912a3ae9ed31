// The warning lights through the host with the central warning running: each
// light gongs once per new warning, keeps quiet once acknowledged, withdraws
// its request when the warning ends (even one still waiting for the gong) and
// lets the sequencer go; the stall vane and horn; the servo, hydraulic-level
// and fuel-temperature particulars. The causes are other systems' flags, so
// the tests set them and the supply flags directly.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "instruments/central_warning.h"
#include "instruments/warning_lights.h"
#include "module/host_vars.h"
#include "platform/stand_in.h"
#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "systems/engines_fuel_air/pressurisation.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "tests/systems/power_hydraulics/electrical_bed.h"

namespace {

namespace pf = platform_stand_in;
using electrical_bed::var;

const std::string master = "vormelik toggle_pan_tadg"; // loads the sounds
const std::string omi = "vormelik omi_zt6k";           // runs the central warning
const std::string elec_toggle = "vormelik toggle_pan_elec";

// Counts plays of the gong in the platform's call log. The total runs on through a test, so a
// second warning is expected to bring it to 2, not back to 1.
size_t gongs() {
    size_t n = 0;
    for (const pf::Call& c : pf::calls())
        if (c.operation == "play" && c.subject == "GONGMONO") ++n;
    return n;
}
// A sound with no buffer counts as not playing, so a false result does not show by itself that the
// sound was ever loaded.
bool playing(const std::string& sound) {
    const auto b = pf::buffer(sound);
    return b && b->playing;
}

// Starts every test from a powered, quiet cockpit with the whole row of lights installed together.
// A test then disturbs one cause, and any gong it counts can be put down to that cause.
class WarningLights : public zt6k::testing::TestBed {
protected:
    void SetUp() override {
        TestBed::SetUp();
        ASSERT_TRUE(install(master));
        ASSERT_TRUE(install(omi));
        for (const char* g : {"warn_stall", "warn_servo", "warn_hydlvl", "warn_lhoilpress", "warn_rhoilpress",
                              "warn_lhfuelpress", "warn_rhfuelpress", "warn_lhfueltemp", "warn_rhfueltemp",
                              "warn_ice", "warn_cabinexcalt", "warn_elec", "warn_fuellevel"})
            ASSERT_TRUE(install(std::string("vormelik ") + g + "_zt6k")) << g;
        // The supply flags are plain globals written by hand. Tests that need a dead bus clear one
        // of them later and run another frame.
        elec_norm_batt_bus_powered = 1;
        elec_dc_ess_powered = 1;
        elec_dc_powered = 1;
        elec_pp31_powered = 1;
        // Engines running with oil pressure: no warning at rest.
        set(var("mv_eng1_oil_press"), 5000);
        set(var("mv_eng2_oil_press"), 5000);
        set(var("mv_aoa_raw"), 32767);
        set(var("mv_tat_div256"), 15.0 / 256);
        // Two frames are as long as the tests below give a fresh warning to gong. A false warning
        // at rest therefore shows up here and does not quietly offset the counts of the test
        // itself.
        frames(2);
        ASSERT_EQ(gongs(), 0u);
    }
};

// One light with a gong: how its cause comes and goes, what it shows.
struct Light {
    const char* name;
    std::string gauge;
    // Switches the cause on or off. The host is passed in because the oil pressures are host
    // variables, while the other causes are module globals that the function writes directly.
    std::function<void(zt6k::Host&, bool)> cause;
    // The light's request to the sequencer: 0 when idle, 1 while it waits for the gong, 2 once the
    // gong has sounded.
    uint8_t* latch;
    // What warn_active_code holds while this light has the sequencer.
    uint8_t code;
    // True if a click on the gauge's first area darkens the light while its cause lasts.
    bool acknowledgeable;
};
// Googletest prints a parameter with this operator when a test fails; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& o, const Light& l) { return o << l.name; }

// Each cause uses values well to either side of its limit, such as 60 and 15 degrees for fuel
// temperature, so this table does not test the limits themselves. Code 4 belongs to both fuel
// temperatures, and the right side is covered in the tests by side further down.
const std::vector<Light> gong_lights = {
    {"servo", "vormelik warn_servo_zt6k", [](zt6k::Host&, bool on) { hyd_green_press_low = on; }, &warn_servo_latch, 2, false},
    {"electrical", "vormelik warn_elec_zt6k", [](zt6k::Host&, bool on) { elec_fault_on = on; }, &warn_elec_latch, 3, false},
    {"left fuel temperature", "vormelik warn_lhfueltemp_zt6k", [](zt6k::Host&, bool on) { fuel_lh_temp = on ? 60.0f : 15.0f; },
     &warn_lh_fuel_temp_latch, 4, true},
    {"left oil pressure", "vormelik warn_lhoilpress_zt6k",
     [](zt6k::Host& h, bool on) { h.vars().set(var("mv_eng1_oil_press"), on ? 1000 : 5000); }, &warn_lh_oil_press_latch, 5, true},
    {"right oil pressure", "vormelik warn_rhoilpress_zt6k",
     [](zt6k::Host& h, bool on) { h.vars().set(var("mv_eng2_oil_press"), on ? 1000 : 5000); }, &warn_rh_oil_press_latch, 6, true},
    {"fuel level", "vormelik warn_fuellevel_zt6k", [](zt6k::Host&, bool on) { fuel_rh_lowlvl_lamp = on; }, &warn_fuel_level_latch,
     7, true},
    {"ice", "vormelik warn_ice_zt6k", [](zt6k::Host&, bool on) { ice_detected = on; }, &warn_ice_latch, 8, false},
    {"hydraulic level", "vormelik warn_hydlvl_zt6k", [](zt6k::Host&, bool on) { hyd_blue_level_lamp = on; },
     &warn_hyd_level_latch, 10, true},
    {"left fuel pressure", "vormelik warn_lhfuelpress_zt6k", [](zt6k::Host&, bool on) { fuel_lh_press = on ? 20 : 200; },
     &warn_lh_fuel_press_latch, 11, false},
    {"right fuel pressure", "vormelik warn_rhfuelpress_zt6k", [](zt6k::Host&, bool on) { fuel_rh_press = on ? 20 : 200; },
     &warn_rh_fuel_press_latch, 12, false},
};

// Combines the fixture with the table, so the full SetUp runs afresh for each light.
class EachLight : public WarningLights, public ::testing::WithParamInterface<Light> {};

// Takes one light through a lasting warning, the click if it accepts one, the end of the warning
// and a second warning. The cause is switched only by this test, so each change can be tied to one
// step.
TEST_P(EachLight, gongs_once_per_warning_and_lets_the_sequencer_go) {
    const Light& l = GetParam();
    l.cause(host, true);
    // Far more frames than the gong needs, so that a light which asked again while its cause
    // lasted would be caught by the count.
    frames(20);
    EXPECT_EQ(gongs(), 1u) << "one gong for a lasting warning";
    EXPECT_TRUE(shown(l.gauge, 0));
    EXPECT_EQ(warn_active_code, l.code);
    EXPECT_EQ(*l.latch, 2);

    // The cause stays on through the click and the frames after it, so the dark lamp and the free
    // sequencer come from the acknowledgement alone.
    if (l.acknowledgeable) {
        click(l.gauge, 0);
        frames(20);
        EXPECT_FALSE(shown(l.gauge, 0)) << "acknowledged: dark while the cause lasts";
        EXPECT_EQ(warn_active_code, 0) << "the click frees the sequencer";
        EXPECT_EQ(gongs(), 1u) << "an acknowledged warning never gongs again";
    }

    // For a light that cannot be acknowledged, this is the step that frees the sequencer. For the
    // others the code is already 0 and must stay so, while the latch returns to idle.
    l.cause(host, false);
    frames(2);
    EXPECT_FALSE(shown(l.gauge, 0));
    EXPECT_EQ(*l.latch, 0);
    EXPECT_EQ(warn_active_code, 0) << "the end of the warning frees the sequencer";

    // The latch is back at 0, so the same cause counts as a new warning. An acknowledgement given
    // earlier must not carry over and keep the lamp dark.
    l.cause(host, true);
    frames(2);
    EXPECT_EQ(gongs(), 2u) << "a new warning gongs again";
    EXPECT_TRUE(shown(l.gauge, 0));
}

TEST_P(EachLight, a_request_still_waiting_is_withdrawn_when_its_warning_ends) {
    const Light& l = GetParam();
    // With the sequencer taken, the light can only queue its request, which keeps the latch at 1
    // instead of letting it go on to 2.
    warn_active_code = warn_code_ap_disc; // another warning holds the sequencer
    l.cause(host, true);
    frames(3);
    EXPECT_EQ(*l.latch, 1);
    l.cause(host, false);
    frames(2);
    EXPECT_EQ(*l.latch, 0);
    // Frees the sequencer only after the cause has ended. A request left behind by the light would
    // now be served within the five frames and counted as a gong.
    warn_release_code(warn_code_ap_disc);
    frames(5);
    EXPECT_EQ(gongs(), 0u) << "no gong for a warning that has ended";
}

INSTANTIATE_TEST_SUITE_P(, EachLight, ::testing::ValuesIn(gong_lights),
                         [](const auto& info) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names, so "left fuel temperature" becomes left_fuel_temperature.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// ---------------------------------------------------------------- stall

const std::string stall = "vormelik warn_stall_zt6k";

// The raw vane value of an angle on the host's scale (11111 at 28 degrees, 32767 at 0).
double aoa_raw(double deg) { return std::round(32767 - deg * (32767 - 11111) / 28.0); }

// The limit lies between 19.28 and 19.32 degrees with flaps at 0, and between 17.28 and 17.32 with
// flaps at 15. Flaps at 40 also warn at 17.32.
TEST_F(WarningLights, stall_warns_above_the_flap_dependent_angle_with_the_horn) {
    struct Case {
        double flaps, angle;
        bool warns;
    };
    // One degree is about 773 raw counts, so 17.28 degrees becomes 19402 and 17.32 becomes 19371:
    // rounding to whole counts still leaves the two sides of the limit well apart. The cases share
    // one bed, so the warning must also go out again between them.
    for (const Case c : {Case{15, 17.28, false}, Case{15, 17.32, true}, Case{0, 19.28, false}, Case{0, 19.32, true},
                         Case{40, 17.32, true}}) {
        SCOPED_TRACE(testing::Message() << "flaps " << c.flaps << ", angle " << c.angle);
        set(var("mv_flaps_lh_deg"), c.flaps);
        set(var("mv_aoa_raw"), aoa_raw(c.angle));
        frames(1);
        EXPECT_EQ(shown(stall, 0), c.warns);
        EXPECT_EQ(playing("KLAXONCONT"), c.warns);
    }
    // The host's own stall flag warns at any angle; without its bus the light is dark and silent.
    set(var("mv_aoa_raw"), aoa_raw(5));
    set(var("mv_stall_warning"), 1.0);
    frames(1);
    EXPECT_TRUE(shown(stall, 0));
    // The host's stall flag is still set here, so only the loss of the bus can explain the dark
    // lamp and the silent horn.
    elec_pp31_powered = 0;
    frames(1);
    EXPECT_FALSE(shown(stall, 0));
    EXPECT_FALSE(playing("KLAXONCONT"));
}

TEST_F(WarningLights, a_cold_vane_without_probe_heat_freezes_at_its_last_angle) {
    set(var("mv_aoa_raw"), aoa_raw(25));
    // This frame, at the 15 degrees set in SetUp, lets the light take in the angle of 25 that it
    // must hold once the air turns cold.
    frames(1);
    ASSERT_TRUE(shown(stall, 0));
    set(var("mv_tat_div256"), -5.0 / 256);
    set(var("mv_aoa_raw"), aoa_raw(2));
    // Exactly -5 degrees already counts as cold, so the new angle of 2 is ignored.
    frames(3);
    EXPECT_TRUE(shown(stall, 0)) << "frozen at 25 degrees";
    ice_probe_heat_ready = 1;
    frames(1);
    EXPECT_FALSE(shown(stall, 0)) << "a heated probe follows";
    // With the heat off again the vane holds the last angle it followed, now 2 degrees, and the
    // raw value for 25 must not light the lamp.
    ice_probe_heat_ready = 0;
    set(var("mv_aoa_raw"), aoa_raw(25));
    frames(1);
    EXPECT_FALSE(shown(stall, 0));
    set(var("mv_tat_div256"), -4.9 / 256);
    // Nothing but the temperature has changed since the last check, from -5 to -4.9 degrees, so
    // the thaw alone lets the 25 degrees through.
    frames(1);
    EXPECT_TRUE(shown(stall, 0)) << "above -5 degrees the vane follows";
}

TEST_F(WarningLights, an_angle_beyond_the_scale_still_reads_as_a_stall) {
    // Past about 42 degrees the host's raw value goes below zero.
    for (double raw : {-1.0, -20000.0, -1e300, 1e300, 5e9}) {
        SCOPED_TRACE(raw);
        set(var("mv_aoa_raw"), raw);
        frames(1);
        // The huge values do not fit a 32-bit integer, and C++ leaves such a conversion undefined.
        // The reading has to keep their sign: -1e300 must still warn and 1e300 must not.
        EXPECT_EQ(shown(stall, 0), raw < 0) << "below zero is a very high angle; above the scale a very low one";
    }
}

// ---------------------------------------------------------------- servo, hydraulic level

const std::string servo = "vormelik warn_servo_zt6k";
const std::string hydlvl = "vormelik warn_hydlvl_zt6k";

// The order matters: the green warning is raised first, and the yellow pump puts the lamp out only
// on the following frame, although its pressure was there from the start.
TEST_F(WarningLights, servo_lamp_is_suppressed_while_the_yellow_pump_delivers) {
    hyd_yellow_pump1_press = 2000;
    hyd_green_press_low = 1;
    frames(1);
    EXPECT_TRUE(shown(servo, 0)) << "first frame: warning";
    EXPECT_EQ(warn_servo_latch, 1);
    frames(1);
    EXPECT_FALSE(shown(servo, 0)) << "then suppressed by the yellow pump";
    // The pump's limit lies somewhere between 1900 and 2000; this test does not fix it more
    // closely.
    hyd_yellow_pump1_press = 1900;
    frames(1);
    EXPECT_TRUE(shown(servo, 0)) << "the pump falling back lights it again";
    // Without the bus the states hold and the lamp keeps what it showed.
    elec_norm_batt_bus_powered = 0;
    frames(2);
    EXPECT_TRUE(shown(servo, 0));
    // The cause ending still darkens the lamp and clears the latch with the bus dead. Holding
    // applies only while the cause is unchanged.
    hyd_green_press_low = 0;
    frames(1);
    EXPECT_FALSE(shown(servo, 0));
    EXPECT_EQ(warn_servo_latch, 0);
}

TEST_F(WarningLights, hydraulic_level_sources_and_acknowledge) {
    // An overheat test asks for the gong through this light without lighting it.
    hyd_lh_overheat_test = 1;
    frames(2);
    EXPECT_EQ(gongs(), 1u);
    EXPECT_FALSE(shown(hydlvl, 0));
    hyd_lh_overheat_test = 0;
    frames(1);
    EXPECT_EQ(warn_hyd_level_latch, 0);
    EXPECT_EQ(warn_active_code, 0);

    // Blue clears while green stays lit; the click acknowledges green and a level test.
    hyd_green_level_lamp = 1;
    hyd_blue_level_lamp = 1;
    // Both levels are seen lit before blue goes out, so that its later return can be told from a
    // lamp that was on all along.
    frames(2);
    hyd_blue_level_lamp = 0;
    hyd_green_level_test = 1;
    frames(1);
    EXPECT_TRUE(shown(hydlvl, 0));
    // A single click deals with both sources: the level test moves from 1 to 2, and the green
    // lamp, whose flag stays set, no longer lights the gauge.
    click(hydlvl, 0);
    frames(1);
    EXPECT_EQ(hyd_green_level_test, 2);
    EXPECT_FALSE(shown(hydlvl, 0));
    hyd_blue_level_lamp = 1;
    frames(1);
    EXPECT_TRUE(shown(hydlvl, 0)) << "blue had cleared: its return is a new warning";
}

// ---------------------------------------------------------------- fuel temperature

const std::string lh_temp = "vormelik warn_lhfueltemp_zt6k";
const std::string rh_temp = "vormelik warn_rhfueltemp_zt6k";

TEST_F(WarningLights, fuel_temperature_range_and_tests_by_side) {
    struct Case {
        float temp;
        bool warns;
    };
    // Both limits belong to the normal range: 53.0 and 3.0 are quiet, while 53.01 and 2.99 warn.
    // The latch must follow the lamp on every step.
    for (const Case c : {Case{53.0f, false}, Case{53.01f, true}, Case{3.0f, false}, Case{2.99f, true}}) {
        SCOPED_TRACE(c.temp);
        fuel_lh_temp = c.temp;
        frames(1);
        EXPECT_EQ(shown(lh_temp, 0), c.warns);
        EXPECT_EQ(warn_lh_fuel_temp_latch != 0, c.warns);
    }
    // The last case left the left side warning. A frame at 15 degrees clears it, so that the test
    // flag below acts on the right side alone.
    fuel_lh_temp = 15;
    frames(1);
    fuel_rh_temp_high_test = 1;
    frames(2);
    EXPECT_TRUE(shown(rh_temp, 0));
    EXPECT_FALSE(shown(lh_temp, 0)) << "a right test lights the right lamp only";
    EXPECT_EQ(warn_rh_fuel_temp_latch, 2);
    EXPECT_EQ(warn_lh_fuel_temp_latch, 0);
}

TEST_F(WarningLights, fuel_temperature_code_is_held_until_both_sides_idle_or_acknowledged) {
    fuel_lh_temp = 60;
    fuel_rh_temp = 60;
    frames(2);
    EXPECT_EQ(gongs(), 1u) << "both sides share one gong";
    EXPECT_EQ(warn_active_code, 4);
    // Only the left cause ends. If it released the shared code by itself, the right side would
    // lose the sequencer while still warning.
    fuel_lh_temp = 15;
    frames(2);
    EXPECT_EQ(warn_active_code, 4) << "the right side still warns";
    // The electrical panel toggle's second area acknowledges the right light.
    ASSERT_TRUE(install(elec_toggle));
    // The right side is acknowledged while its temperature is still 60, so its state becomes 2 and
    // the code is released without the warning having ended.
    click(elec_toggle, 1);
    frames(2);
    EXPECT_EQ(warn_active_code, 0);
    EXPECT_EQ(warn_rh_fuel_temp_state, 2);
    EXPECT_FALSE(shown(rh_temp, 0));
    frames(20);
    EXPECT_EQ(gongs(), 1u);
    fuel_rh_temp = 15;
    frames(1);
    // Below the lower limit, so the left side warns anew. The right side ended one frame earlier
    // and its old acknowledgement must not silence this gong.
    fuel_lh_temp = 0;
    frames(2);
    EXPECT_EQ(gongs(), 2u);
    fuel_lh_temp = 15;
    frames(1);
    EXPECT_EQ(warn_active_code, 0) << "released once both latches are idle";
}

// ---------------------------------------------------------------- the rest of the row

TEST_F(WarningLights, oil_pressure_needs_an_open_hp_cock) {
    // With the cock closed, zero oil pressure is no warning, although 1000 is already low enough
    // to light the lamp in the table above.
    fuel_lh_hp_cock = 0;
    set(var("mv_eng1_oil_press"), 0);
    frames(3);
    EXPECT_FALSE(shown("vormelik warn_lhoilpress_zt6k", 0));
    EXPECT_EQ(gongs(), 0u);
}

TEST_F(WarningLights, framed_lamps_and_the_cabin_altitude_code) {
    ice_detected = 1;
    elec_fault_on = 1;
    press_cabin_alt_excess = 1;
    frames(1);
    for (const char* g : {"vormelik warn_ice_zt6k", "vormelik warn_elec_zt6k", "vormelik warn_cabinexcalt_zt6k"}) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(shown(g, 0));
        EXPECT_TRUE(shown(g, 1)) << "lamp and frame together";
    }
    // The cabin-altitude request is the pressurisation's; the light releases code 13.
    ice_detected = 0;
    elec_fault_on = 0;
    // Written after the first frame, so it replaces whatever code the ice or electrical light
    // obtained there. The next frame shows that the light keeps the code while the excess lasts.
    warn_active_code = warn_code_cabin_alt;
    frames(1);
    EXPECT_EQ(warn_active_code, 13);
    press_cabin_alt_excess = 0;
    frames(1);
    EXPECT_EQ(warn_active_code, 0);
    EXPECT_FALSE(shown("vormelik warn_cabinexcalt_zt6k", 1));
}

// The lowest code goes first, whatever order the causes are set in: 3, then 7, then 12. The others
// wait with their lamps' requests queued.
TEST_F(WarningLights, several_warnings_gong_in_priority_order_as_each_is_dealt_with) {
    fuel_rh_press = 20;      // code 12
    fuel_rh_lowlvl_lamp = 1; // code 7, acknowledgeable
    elec_fault_on = 1;       // code 3
    frames(3);
    EXPECT_EQ(gongs(), 1u);
    EXPECT_EQ(warn_active_code, 3);
    elec_fault_on = 0;
    frames(3);
    EXPECT_EQ(gongs(), 2u);
    EXPECT_EQ(warn_active_code, 7);
    // The fuel-level flag stays set, so it is the click that hands the sequencer on to code 12.
    // The last count of 3 also shows that code 7 does not come back.
    click("vormelik warn_fuellevel_zt6k", 0);
    frames(3);
    EXPECT_EQ(gongs(), 3u);
    EXPECT_EQ(warn_active_code, 12);
    fuel_rh_press = 200;
    frames(3);
    EXPECT_EQ(warn_active_code, 0);
    EXPECT_EQ(gongs(), 3u);
}

} // namespace
