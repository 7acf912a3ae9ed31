// The lights through the host: the instrument lights and night overlays, the
// exterior lights kept in step with the host's own, load shedding without DC
// generation (one toggle a frame whatever the host does with it), the landing
// lights' spring-loaded RETRACT / EXTEND switch, and the passenger signs with
// their chimes.
#include <ostream>
#include <string>

#include "systems/power_hydraulics/lighting.h"
#include "tests/systems/power_hydraulics/cockpit_bed.h"
#include "tests/systems/power_hydraulics/sound_calls.h"

namespace {

using namespace sound_calls;

const std::string uplight = "vormelik sw_uplight_zt6k";
const std::string panelnight = "vormelik panelnight_zt6k";
const std::string panelnight_w = "vormelik panelnight_w_zt6k";
const std::string taxi = "vormelik taxilights_zt6k";
const std::string winheat = "vormelik winheatflood_zt6k";
const std::string navbeacon = "vormelik navbeacon_zt6k";
const std::string up2 = "vormelik up2_sw_zt6k";
const std::string landing = "vormelik landlights_zt6k";
const std::string signs = "vormelik callsigns_zt6k";

constexpr const char* cabin_light = "(A:Light cabin,bool)";

// Elements.
constexpr unsigned capt_red = 1, eng_off = 2, eng_red = 3, overlay = 0;
constexpr unsigned land_left_retract = 0, land_left_neutral = 1, land_left_extend = 2, land_right_on = 9;

class Lighting : public cockpit_bed::CockpitBed {};

// ------------------------------------------------------------ night lighting

TEST_F(Lighting, instrument_lights_without_dc_stay_dark_until_power_comes) {
    ASSERT_TRUE(install(uplight));
    ASSERT_TRUE(install(panelnight));
    ASSERT_TRUE(load_sounds());
    click(uplight, 0);
    EXPECT_EQ(light_panel_sw, 3);
    EXPECT_EQ(events(key_panel_light_b), 1u);
    EXPECT_EQ(plays("CLICK", once), 0u) << "the instrument-light switches are silent";
    frames(3);
    EXPECT_TRUE(shown(uplight, capt_red));
    EXPECT_TRUE(shown(uplight, eng_red));
    EXPECT_EQ(light_night_on, 0);
    EXPECT_FALSE(shown(panelnight, overlay));
    EXPECT_EQ(events(key_panel_light_a), 0u);

    elec_dc_ess_powered = 1;
    frames(1);
    EXPECT_EQ(light_night_on, 1);
    EXPECT_TRUE(shown(panelnight, overlay));
    EXPECT_EQ(events(key_panel_light_a), 1u) << "the host's panel light read 0.0";
    EXPECT_EQ(host_value(mv_panel_light), 1.0);
    frames(5);
    EXPECT_EQ(events(key_panel_light_a), 1u) << "nothing more once the host agrees";

    // OFF from the other switch: the night lighting goes and the host follows.
    click(uplight, 1);
    frames(1);
    EXPECT_EQ(light_night_on, 0);
    EXPECT_FALSE(shown(panelnight, overlay));
    EXPECT_TRUE(shown(uplight, eng_off));
    EXPECT_EQ(host_value(mv_panel_light), 0.0);
}

TEST_F(Lighting, both_overlays_compute_the_same_night_flag_and_the_second_sends_nothing_more) {
    ASSERT_TRUE(install(panelnight));
    ASSERT_TRUE(install(panelnight_w));
    light_panel_sw = 3;
    elec_pp42_powered = 1; // PP.42 alone is enough
    frames(4);
    EXPECT_EQ(light_night_on, 1);
    EXPECT_TRUE(shown(panelnight, overlay));
    EXPECT_TRUE(shown(panelnight_w, overlay));
    EXPECT_EQ(events(key_panel_light_a), 1u);
    EXPECT_EQ(events(key_panel_light_b), 0u);
}

// The INST PANELS switch sends its event on a real move only; the overlays
// then bring the host back in step with the instrument lights.
TEST_F(Lighting, inst_panels_switch_sends_on_a_move_and_the_overlay_restores_the_host) {
    ASSERT_TRUE(install(up2));
    ASSERT_TRUE(install(panelnight));
    ASSERT_TRUE(load_sounds());
    dc_supply(true);
    light_panel_sw = 3;
    frames(1);
    ASSERT_EQ(host_value(mv_panel_light), 1.0);
    click(up2, 1); // WHITE
    EXPECT_EQ(events(key_panel_light_b), 1u);
    EXPECT_EQ(plays("CLICK", once), 1u);
    click(up2, 1);
    EXPECT_EQ(events(key_panel_light_b), 1u);
    EXPECT_EQ(plays("CLICK", once), 1u);
    frames(1);
    EXPECT_EQ(host_value(mv_panel_light), 1.0) << "the overlay switched it back on";
    EXPECT_TRUE(shown(up2, 1));
    click(up2, 3); // LIGHTS ON: its picture only
    frames(1);
    EXPECT_TRUE(shown(up2, 3));
    EXPECT_EQ(plays("CLICK", once), 2u);
}

// ------------------------------------------------------------ exterior lights

struct Reconciled {
    const char* name;
    const std::string& gauge;
    unsigned off_area, on_area;
    const MODULE_VAR& light;
    uint32_t toggle;
    uint8_t& supply;
};
void PrintTo(const Reconciled& r, std::ostream* os) { *os << r.name; }

class ReconciledLight : public Lighting, public ::testing::WithParamInterface<Reconciled> {};

TEST_P(ReconciledLight, host_light_follows_switch_and_supply_with_one_toggle_each_time) {
    const Reconciled& r = GetParam();
    ASSERT_TRUE(install(r.gauge));
    r.supply = 1;
    frames(2);
    EXPECT_EQ(events(r.toggle), 0u) << "off and off";

    click(r.gauge, r.on_area);
    frames(3);
    EXPECT_EQ(host_value(r.light), 1.0);
    EXPECT_EQ(events(r.toggle), 1u);

    r.supply = 0;
    frames(3);
    EXPECT_EQ(host_value(r.light), 0.0) << "no supply, no light";
    EXPECT_EQ(events(r.toggle), 2u);
    set(r.light.id, 1.0); // switched on through the host
    frames(1);
    EXPECT_EQ(host_value(r.light), 0.0);

    r.supply = 1;
    frames(2);
    EXPECT_EQ(host_value(r.light), 1.0) << "back with its supply";
    click(r.gauge, r.off_area);
    frames(2);
    EXPECT_EQ(host_value(r.light), 0.0);
    EXPECT_EQ(events(r.toggle), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Lights, ReconciledLight,
    ::testing::Values(Reconciled{"taxi_on_pp31", taxi, 0, 1, mv_taxi_light, key_taxi_light_toggle, elec_pp31_powered},
                      Reconciled{"wing_flood_on_pp31", winheat, 0, 1, mv_light_winheatflood,
                                 key_light_winheatflood_toggle, elec_pp31_powered},
                      Reconciled{"beacon_on_pp41", navbeacon, 0, 1, mv_beacon_light, key_beacon_toggle,
                                 elec_pp41_powered},
                      Reconciled{"nav_on_dc", navbeacon, 2, 3, mv_nav_lights, key_nav_lights_toggle,
                                 elec_dc_powered}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lighting, windshield_heat_works_both_pictures_together) {
    ASSERT_TRUE(install(winheat));
    ASSERT_TRUE(load_sounds());
    struct Row {
        unsigned area;
        unsigned shown_offset; // 0 OFF, 1 WARM UP, 2 FULL HEAT
        size_t clicks;
    };
    for (const Row& r : {Row{2, 1, 1}, Row{6, 0, 1}, Row{4, 2, 1}, Row{7, 2, 0}, Row{3, 0, 1}}) {
        SCOPED_TRACE("area " + std::to_string(r.area));
        platform_stand_in::clear_calls();
        click(winheat, r.area);
        frames(1);
        for (unsigned pos = 0; pos < 3; ++pos) {
            EXPECT_EQ(shown(winheat, 2 + pos), pos == r.shown_offset);
            EXPECT_EQ(shown(winheat, 5 + pos), pos == r.shown_offset);
        }
        EXPECT_EQ(plays("CLICK", once), r.clicks);
    }
    EXPECT_EQ(host.key_events().size(), 0u) << "the heat selector sends nothing";
}

// ------------------------------------------------------------ load shedding

class Shedding : public Lighting {
protected:
    void SetUp() override {
        Lighting::SetUp();
        ASSERT_TRUE(install(panelnight));
        ASSERT_TRUE(install(navbeacon));
        light_nav_sw = 1;
        for (const MODULE_VAR* v : {&mv_nav_lights, &mv_light_11, &mv_light_620, &mv_light_622}) set(v->id, 1.0);
        host.set_calculator(cabin_light, 1.0);
        dc_supply(false);
    }
    size_t toggles_now(uint32_t key) {
        const size_t before = events(key);
        frames(1);
        return events(key) - before;
    }
};

// Where the host applies a toggle only after the frame, a second toggle in
// the same frame would cancel the first: the reconciliation and the shedding
// of the navigation lights, and the two gauges that shed the other lights,
// send one between them.
TEST_F(Shedding, each_light_gets_one_toggle_a_frame_when_the_host_applies_them_later) {
    for (uint32_t key : {key_nav_lights_toggle, key_light_620_toggle, key_light_622_toggle, key_cabin_light_toggle,
                         key_light_11_toggle})
        host.clear_key_effect(key);
    frames(1);
    for (uint32_t key : {key_nav_lights_toggle, key_light_620_toggle, key_light_622_toggle, key_cabin_light_toggle,
                         key_light_11_toggle})
        EXPECT_EQ(events(key), 1u) << key;
    EXPECT_EQ(toggles_now(key_nav_lights_toggle), 1u) << "and once again in the next frame while still on";
}

TEST_F(Shedding, every_shed_light_goes_off_and_is_switched_off_again_when_the_pilot_turns_it_on) {
    frames(1);
    for (const MODULE_VAR* v : {&mv_nav_lights, &mv_light_11, &mv_light_620, &mv_light_622})
        EXPECT_EQ(host_value(*v), 0.0);
    EXPECT_EQ(host.calculator_answer(cabin_light), 0.0);
    for (uint32_t key : {key_nav_lights_toggle, key_light_620_toggle, key_light_622_toggle, key_cabin_light_toggle})
        EXPECT_EQ(events(key), 1u) << key;
    frames(3);
    EXPECT_EQ(events(key_light_620_toggle), 1u);

    set(mv_light_620.id, 1.0);
    host.set_calculator(cabin_light, 1.0);
    frames(1);
    EXPECT_EQ(host_value(mv_light_620), 0.0);
    EXPECT_EQ(host.calculator_answer(cabin_light), 0.0);
}

// The main overlay sheds the cabin and the two panel lights already when the
// DC generators are gone, with the DC bus still on the batteries.
TEST_F(Shedding, generators_lost_with_dc_on_the_batteries_sheds_only_what_the_overlay_sheds) {
    elec_dc_powered = 1;
    elec_dc_gen_bus_powered = 0;
    frames(2);
    EXPECT_EQ(host_value(mv_light_620), 0.0);
    EXPECT_EQ(host_value(mv_light_622), 0.0);
    EXPECT_EQ(host.calculator_answer(cabin_light), 0.0);
    EXPECT_EQ(host_value(mv_nav_lights), 1.0);
    EXPECT_EQ(host_value(mv_light_11), 1.0);
}

// ------------------------------------------------------------ landing lights

class LandingLights : public Lighting {
protected:
    void SetUp() override {
        Lighting::SetUp();
        ASSERT_TRUE(install(landing));
    }
    int travel_picture() const {
        int which = -1;
        for (int i = 0; i < 3; ++i)
            if (shown(landing, land_left_retract + i)) which = which == -1 ? i : 9;
        return which;
    }
};

TEST_F(LandingLights, on_extends_them_and_the_switch_falls_back_to_neutral_in_50_frames) {
    elec_pp42_powered = 1;
    click(landing, 3);
    frames(1);
    EXPECT_EQ(host_value(mv_landing_lights), 1.0);
    EXPECT_EQ(events(key_landing_lights_on), 1u);
    EXPECT_TRUE(shown(landing, land_right_on));
    frames(48);
    EXPECT_EQ(travel_picture(), 2) << "still extending after 49 frames";
    frames(1);
    EXPECT_EQ(travel_picture(), 1) << "neutral after 50";
    EXPECT_TRUE(shown(landing, land_left_neutral));

    click(landing, 2); // OFF: the lights go off and retract
    frames(1);
    EXPECT_EQ(host_value(mv_landing_lights), 0.0);
    EXPECT_EQ(travel_picture(), 0);
    frames(60);
    click(landing, 0); // RETRACT once more: the switch is back at neutral, so it moves
    frames(1);
    EXPECT_EQ(travel_picture(), 0);
    click(landing, 3);
    frames(1);
    EXPECT_EQ(host_value(mv_landing_lights), 1.0) << "extended again";
}

// The lights extend only while the switch travels with PP.42 live: switched
// on with PP.42 dead they stay retracted, and stay off after power returns.
TEST_F(LandingLights, on_while_pp42_is_dead_never_extends_and_stays_off_after_power_returns) {
    click(landing, 3);
    for (int k = 1; k <= 50; ++k) {
        frames(1);
        ASSERT_EQ(events(key_landing_lights_on), 0u) << "frame " << k;
    }
    EXPECT_EQ(travel_picture(), 1);
    elec_pp42_powered = 1;
    frames(10);
    EXPECT_EQ(host_value(mv_landing_lights), 0.0);
    EXPECT_EQ(events(key_landing_lights_on), 0u);
    click(landing, 1); // EXTEND
    frames(1);
    EXPECT_EQ(host_value(mv_landing_lights), 1.0);
}

TEST_F(LandingLights, a_host_light_on_with_the_switch_off_is_switched_off) {
    elec_pp42_powered = 1;
    set(mv_landing_lights.id, 1.0);
    frames(1);
    EXPECT_EQ(host_value(mv_landing_lights), 0.0);
    EXPECT_EQ(events(key_landing_lights_off), 1u);
}

// ------------------------------------------------------------ passenger signs

struct SignClick {
    const char* name;
    uint8_t belts_from, smoking_from;
    int16_t charge;
    unsigned area;
    size_t clicks, his, los;
};
void PrintTo(const SignClick& s, std::ostream* os) { *os << s.name; }

class PassengerSigns : public Lighting, public ::testing::WithParamInterface<SignClick> {};

// Areas: EMERG EXIT 0..2, FASTEN BELTS 3 (AFT DOOR OPEN ALLOWED), 4 (OFF), 5
// (FASTEN BELTS), NO SMOKING 6 (OFF), 7 (NO SMOKING).
TEST_P(PassengerSigns, chimes_follow_the_switch_that_moved) {
    const SignClick& s = GetParam();
    ASSERT_TRUE(install(signs));
    ASSERT_TRUE(load_sounds());
    // The switches are brought to their start by clicks, then the log is cleared.
    static constexpr unsigned belts_area_of[] = {4, 5, 3};
    click(signs, belts_area_of[s.belts_from]);
    click(signs, s.smoking_from == 1 ? 7 : 6);
    elec_bat_charge = s.charge;
    platform_stand_in::clear_calls();
    click(signs, s.area);
    EXPECT_EQ(plays("CLICK", once), s.clicks);
    EXPECT_EQ(plays("HI", once), s.his);
    EXPECT_EQ(plays("LO", once), s.los);
}

INSTANTIATE_TEST_SUITE_P(
    Signs, PassengerSigns,
    ::testing::Values(SignClick{"belts_off_to_fasten", 0, 0, 1800, 5, 1, 1, 0},
                      SignClick{"belts_fasten_to_off", 1, 0, 1800, 4, 1, 1, 0},
                      SignClick{"belts_aft_door_to_off_clicks_only", 2, 0, 1800, 4, 1, 0, 0},
                      SignClick{"belts_off_to_aft_door_clicks_only", 0, 0, 1800, 3, 1, 0, 0},
                      SignClick{"belts_unchanged_is_silent", 1, 0, 1800, 5, 0, 0, 0},
                      SignClick{"no_smoking_on", 0, 0, 1800, 7, 1, 0, 1},
                      SignClick{"no_smoking_off", 0, 1, 1800, 6, 1, 0, 1},
                      SignClick{"flat_battery_no_chime", 0, 0, 0, 5, 1, 0, 0},
                      SignClick{"emerg_exit_on_clicks_only", 0, 0, 1800, 2, 1, 0, 0},
                      SignClick{"emerg_exit_arm_is_where_it_starts", 0, 0, 1800, 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The chimes need only battery charge, not a live bus.
TEST_F(Lighting, chimes_sound_on_battery_charge_alone_and_pictures_follow_every_sign) {
    ASSERT_TRUE(install(signs));
    ASSERT_TRUE(load_sounds());
    dc_supply(false);
    click(signs, 5);
    click(signs, 7);
    click(signs, 0);
    frames(1);
    EXPECT_EQ(plays("HI", once), 1u);
    EXPECT_EQ(plays("LO", once), 1u);
    EXPECT_TRUE(shown(signs, 0)) << "EMERG EXIT DISARM";
    EXPECT_FALSE(shown(signs, 1));
    EXPECT_TRUE(shown(signs, 4)) << "FASTEN BELTS";
    EXPECT_TRUE(shown(signs, 7)) << "NO SMOKING";
}

} // namespace
