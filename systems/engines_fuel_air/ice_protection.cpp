// Ice protection and fuel heat.
//
//   vormelik pitots_zt6k            pitot heat (host) and stall-detector warm-up
//   vormelik deice_eng_lh_zt6k      engine-1 ENGINE and NACELLE anti-ice; twin
//   vormelik deice_eng_rh_zt6k      for engine 2; the host's engine anti-ice
//   vormelik deice_eng_light_zt6k   ice detection and its lamp
//   vormelik anticelead_dn_zt6k     leading-edge valves and temperature, lamp
//                                   tests and the anti-ice lamp request
//   vormelik anticelead_mid_zt6k    leading-edge switches, indicators and the
//                                   host's wing de-ice
//   vormelik anticelead_up_zt6k     leading-edge duct temperatures
//   vormelik fuel_heat_zt6k         fuel-heater switches and temperature lamps
//
// The host has one engine anti-ice event for both engines, so the two engine
// panels agree on one demand: on while either engine wants it, off only when
// neither does. The anti-ice lamp request is raised here; the central warning
// has no code for it, so it is never given one and `warn_active_code` is
// never touched. The fuel-heater switches move pictures only.
//
// Reads the supply flags, the bleed availability and 60 % flags, the fuel
// temperatures and the host's pitot, anti-ice, de-ice, icing, stall, airspeed,
// ground, temperature and tick values. Writes the state of ice_protection.h
// and `warn_anti_ice_lamp_latch`; sends `key_pitot_heat_on`/`_off`,
// `key_eng_anti_ice_set` and `key_structural_deice_toggle`.
#include <algorithm>
#include <cstdint>

#include "contract/key_events.h"
#include "instruments/central_warning.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

// The three supplies are tested separately and a flag counts as powered only at exactly 1. DC
// serves the left pitot heat and the leading edge, ESS the engine and nacelle valves and several
// lamps, PP31 the stall probe, the right pitot lamps and ice detection.
bool dc() { return elec_dc_powered == 1; }
bool ess() { return elec_dc_ess_powered == 1; }
bool pp31() { return elec_pp31_powered == 1; }
// Uses the ground flag as last looked up, so a callback must call host::lookup(mv_on_ground)
// before asking.
bool airborne() { return mv_is_off(mv_on_ground); }

// Lamp tests lit with power stay lit until the next click; a click without
// power clears them.
void toggle_test(uint8_t& test) { test = test == 0 && dc() ? 1 : 0; }

// Valves open by 1 a frame to 100 and close by 2 (a valve below `snap` shuts).
uint8_t valve_opened(uint8_t v) { return static_cast<uint8_t>(std::min(100, int{v} + 1)); }
// `snap` must be at least 2: the result is unsigned, and a valve at 1 that was not snapped shut
// would wrap to 255. With snap 3 an odd value runs 5, 3, 1, 0.
uint8_t valve_closed(uint8_t v, int snap) { return static_cast<uint8_t>(int{v} < snap ? 0 : int{v} - 2); }

// Open is tested with ==, which works because valve_opened stops at exactly 100. One closing step,
// to 98, already ends the open state.
constexpr uint8_t valve_full = 100;

// ================================================================ pitot and probe heat
// vormelik pitots_zt6k

int32_t probe_deadline = 0;
// Cleared in probe_heat whenever the switch or PP31 is lost, so that the next warm-up sets a new
// deadline.
uint8_t probe_armed = 0;

// The values are positions in the element list of pitots_zt6k, so the two must change together.
// Each on picture must stand directly before its off picture, because switch_pictures finds the
// second as the first plus one.
enum PitotElement : unsigned {
    left_on,
    left_off,
    stall_on,
    stall_off,
    right_on,
    right_off,
    left_lamp_a,
    left_lamp_b,
    right_lamp_a,
    right_lamp_b,
    stall_lamp,
    pitot_background,
};
// Follows the order of the gauge's click areas: off before on for each switch.
enum PitotArea : int { area_left_off, area_left_on, area_stall_off, area_stall_on, area_right_off, area_right_on };

constexpr double probe_warm_up_ticks = 180;

// Each area asks for a fixed position instead of toggling. The switches move without power; supply
// is looked at in the callback.
int32_t pitot_click(int area, uint32_t) {
    switch (area) {
    case area_left_off: move_switch(ice_pitot1_heat_sw, 0); break;
    case area_left_on: move_switch(ice_pitot1_heat_sw, 1); break;
    case area_stall_off: move_switch(ice_probe_heat_sw, 0); break;
    case area_stall_on: move_switch(ice_probe_heat_sw, 1); break;
    case area_right_off: move_switch(ice_pitot2_heat_sw, 0); break;
    case area_right_on: move_switch(ice_pitot2_heat_sw, 1); break;
    default: break;
    }
    return 0;
}

// Any switch value other than 1 shows the off picture, so one of the two is always visible and
// never both.
void switch_pictures(GAUGEHDR* g, unsigned on_picture, uint8_t sw) {
    element_set_visible(g, on_picture, sw == 1);
    element_set_visible(g, on_picture + 1, sw != 1);
}

// Ready needs the switch on, PP31 present and the deadline passed, all in the same frame. A single
// frame without power or switch drops ready and disarms the timer, so the wait begins again from
// the start.
void probe_heat(GAUGEHDR* g) {
    bool ready = false;
    if (pp31() && ice_probe_heat_sw == 1) {
        tick_timer_arm(probe_deadline, probe_armed, probe_warm_up_ticks);
        ready = tick_timer_due(probe_deadline);
    } else {
        probe_armed = 0;
    }
    ice_probe_heat_ready = ready ? 1 : 0;
    element_set_visible(g, stall_lamp, ready);
}

// Brings the host's pitot heat into line with the left switch, then sets the lamps from the
// result. An event goes out only when host and switch disagree, so a settled state sends nothing.
void pitots_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_pitot_heat);
    switch_pictures(g, left_on, ice_pitot1_heat_sw);
    switch_pictures(g, stall_on, ice_probe_heat_sw);
    switch_pictures(g, right_on, ice_pitot2_heat_sw);
    // The host test stays nested on purpose: joined to this condition with &&, heat that is wanted
    // and already on would fall into the else branch and be switched off. That branch also covers
    // a switch left on after DC is lost.
    if (ice_pitot1_heat_sw == 1 && dc()) {
        if (mv_is_off(mv_pitot_heat)) host::trigger_key_event(key_pitot_heat_on, 0);
    } else if (mv_is_on(mv_pitot_heat)) {
        host::trigger_key_event(key_pitot_heat_off, 0);
    }

    // Looked up again because an event may just have gone out; the left lamps should follow the
    // host's answer and not the value read before it.
    host::lookup(mv_pitot_heat);
    host::lookup(mv_pitot_lamp_enable);
    host::lookup(mv_fail_pitot);
    // A pitot failure value of 1 puts out both lamp pairs, whatever the switches say.
    const bool lamps_enabled = mv_is_on(mv_pitot_lamp_enable) && mv_int(mv_fail_pitot) != 1;
    // The left pair shows the host's heat, which the left switch drives; the
    // right pair shows its switch directly.
    const bool left = dc() && mv_is_on(mv_pitot_heat) && lamps_enabled;
    // The right switch sends nothing to the host: it affects its own pictures and these lamps, on
    // PP31 where the left side uses DC.
    const bool right = pp31() && ice_pitot2_heat_sw == 1 && lamps_enabled;
    element_set_visible(g, left_lamp_a, left);
    element_set_visible(g, left_lamp_b, left);
    element_set_visible(g, right_lamp_a, right);
    element_set_visible(g, right_lamp_b, right);
    probe_heat(g);
}

} // namespace

// Elements and areas are addressed by position, in the order of PitotElement and PitotArea. Icons
// 3107 and 3108 are each listed twice, once for every lamp of a pair.
ZT6K_GAUGE(pitots_zt6k, pitots_callback, pitot_click,
           gauge::elements(gauge::icon(3101, 20, 40, gauge::image::lamp), gauge::icon(3102, 20, 40, gauge::image::plain),
                           gauge::icon(3103, 70, 40, gauge::image::lamp), gauge::icon(3104, 70, 40, gauge::image::plain),
                           gauge::icon(3105, 120, 40, gauge::image::lamp), gauge::icon(3106, 120, 40, gauge::image::plain),
                           gauge::icon(3107, 10, 10, gauge::image::bright_lamp),
                           gauge::icon(3107, 30, 10, gauge::image::bright_lamp),
                           gauge::icon(3108, 110, 10, gauge::image::bright_lamp),
                           gauge::icon(3108, 130, 10, gauge::image::bright_lamp),
                           gauge::icon(3109, 70, 10, gauge::image::bright_lamp),
                           gauge::static_image(3100, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 30, 25, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(20, 50, 25, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(70, 30, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(70, 50, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(120, 30, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(120, 50, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ================================================================ engine anti-ice
// vormelik deice_eng_lh_zt6k, vormelik deice_eng_rh_zt6k

uint8_t ice_eng1_anti_ice_sw = 0;
uint8_t ice_eng2_anti_ice_sw = 0;
uint8_t ice_eng1_nacelle_sw = 0;
uint8_t ice_eng2_nacelle_sw = 0;
// Valve positions run from 0 (shut) to 100 (open). The two ENGINE valves are also read by the ice
// detector below; the nacelle valves feed pictures alone.
uint8_t ice_eng1_anti_ice_valve = 0;
uint8_t ice_eng2_anti_ice_valve = 0;
uint8_t ice_eng1_nacelle_valve = 0;
uint8_t ice_eng2_nacelle_valve = 0;

// What each engine asks of the host's one anti-ice event. An engine whose
// valve is still opening asks nothing.
enum class AntiIceWant : uint8_t { nothing, off, on };
// Index 0 is engine 1. Each panel writes its own entry and reads both, so the other engine's entry
// can date from that panel's previous run.
AntiIceWant anti_ice_want[2] = {AntiIceWant::nothing, AntiIceWant::nothing};

// Positions in the list built by deice_elements; on stands directly before off for
// switch_pictures.
enum DeiceElement : unsigned {
    nacelle_on,
    nacelle_off,
    engine_on,
    engine_off,
    nacelle_closed,
    nacelle_open,
    engine_lamp,
    deice_background,
};
enum DeiceArea : int { area_nacelle_off, area_nacelle_on, area_engine_off, area_engine_on };

// Ties one engine's switches, valves, host variable and bleed test together so that both panels
// run the same code. The members are references, so a const EngineAntiIce still lets the callbacks
// write the state behind it.
struct EngineAntiIce {
    uint8_t &anti_ice_sw, &nacelle_sw, &anti_ice_valve, &nacelle_valve;
    MODULE_VAR& host_anti_ice;
    bool (*bleed_available)();
};

// Low-band bleed counts only while the same engine's N2 is above 60 %; the availability flag is
// enough by itself.
bool eng1_bleed_available() { return bleed_lh_avail == 1 || (eng1_n2_above_60 == 1 && bleed_lh_lowband == 1); }
bool eng2_bleed_available() { return bleed_rh_avail == 1 || (eng2_n2_above_60 == 1 && bleed_rh_lowband == 1); }

// The order must match the template argument of the callbacks and the index of anti_ice_want: 0
// for engine 1, 1 for engine 2.
const EngineAntiIce engines[2] = {
    {ice_eng1_anti_ice_sw, ice_eng1_nacelle_sw, ice_eng1_anti_ice_valve, ice_eng1_nacelle_valve, mv_eng1_anti_ice,
     eng1_bleed_available},
    {ice_eng2_anti_ice_sw, ice_eng2_nacelle_sw, ice_eng2_anti_ice_valve, ice_eng2_nacelle_valve, mv_eng2_anti_ice,
     eng2_bleed_available},
};

// The engine is a template argument because the click signature has no place to pass it.
template <int Engine>
int32_t deice_click(int area, uint32_t) {
    const EngineAntiIce& e = engines[Engine];
    switch (area) {
    case area_nacelle_off: move_switch(e.nacelle_sw, 0); break;
    case area_nacelle_on: move_switch(e.nacelle_sw, 1); break;
    case area_engine_off: move_switch(e.anti_ice_sw, 0); break;
    case area_engine_on: move_switch(e.anti_ice_sw, 1); break;
    default: break;
    }
    return 0;
}

// The ENGINE valve, and what this engine wants of the host.
AntiIceWant engine_valve(const EngineAntiIce& e) {
    // With the switch off the engine asks for off at once, while the valve is still closing.
    // Without ESS the valve stays where it stands: one stopped at 60 goes on from 60 when power
    // returns.
    if (e.anti_ice_sw != 1) {
        if (ess()) e.anti_ice_valve = valve_closed(e.anti_ice_valve, 3);
        return AntiIceWant::off;
    }
    // Switch on but no power: the valve is left alone and the demand is withdrawn.
    if (!ess()) return AntiIceWant::off;
    // Taken before the valve moves, so the frame that goes from 99 to 100 still asks nothing. From
    // shut, 100 frames pass without a wish and the 101st is the first that can ask for on.
    const bool was_open = e.anti_ice_valve == valve_full;
    e.anti_ice_valve = valve_opened(e.anti_ice_valve);
    if (!was_open) return AntiIceWant::nothing;
    // An open valve without bleed asks for off and not for nothing, so that losing the bleed can
    // end the host's anti-ice.
    return e.bleed_available() ? AntiIceWant::on : AntiIceWant::off;
}

// Each frame moves this engine's valves, records its wish, settles the common demand and sets the
// pictures. Both panels must run for both engines to be heard.
template <int Engine>
void deice_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const EngineAntiIce& e = engines[Engine];
    switch_pictures(g, engine_on, e.anti_ice_sw);
    switch_pictures(g, nacelle_on, e.nacelle_sw);

    const AntiIceWant want = engine_valve(e);
    // Stored before the demand is formed, so this engine counts with its wish of the current
    // frame.
    anti_ice_want[Engine] = want;
    const bool demand = anti_ice_want[0] == AntiIceWant::on || anti_ice_want[1] == AntiIceWant::on;
    host::lookup(e.host_anti_ice);
    // An engine that asks nothing sends nothing. With engine 1 at on and engine 2 at off the
    // demand is true, so engine 2's panel also sends 1 if its own host flag is off, and does not
    // switch engine 1's anti-ice off. A 0 goes out only if neither engine asks for on.
    if (demand && want != AntiIceWant::nothing && mv_is_off(e.host_anti_ice))
        host::trigger_key_event(key_eng_anti_ice_set, 1);
    else if (!demand && want == AntiIceWant::off && mv_is_on(e.host_anti_ice))
        host::trigger_key_event(key_eng_anti_ice_set, 0);

    // The nacelle valve also holds its position without ESS. It has no part in the host demand.
    if (ess())
        e.nacelle_valve = e.nacelle_sw == 1 ? valve_opened(e.nacelle_valve) : valve_closed(e.nacelle_valve, 3);
    // Shows the valve fully open and nothing more: bleed and the host's anti-ice state are not
    // considered.
    element_set_visible(g, engine_lamp, ess() && e.anti_ice_valve == valve_full);
    element_set_visible(g, nacelle_open, ess() && e.nacelle_valve == valve_full);
    // Between 1 and 99 neither nacelle picture is visible, which shows the valve in transit.
    element_set_visible(g, nacelle_closed, ess() && e.nacelle_valve == 0);
}

// `base` is the background and the next seven numbers are the icons, so 3110 uses 3111 to 3117 and
// 3120 uses 3121 to 3127. The order is that of DeiceElement.
constexpr auto deice_elements(uint32_t base) {
    using gauge::image::lamp;
    using gauge::image::plain;
    return gauge::elements(gauge::icon(base + 1, 20, 40, lamp), gauge::icon(base + 2, 20, 40, plain),
                           gauge::icon(base + 3, 70, 40, lamp), gauge::icon(base + 4, 70, 40, plain),
                           gauge::icon(base + 5, 20, 80, lamp), gauge::icon(base + 6, 20, 80, lamp),
                           gauge::icon(base + 7, 70, 10, gauge::image::bright_lamp),
                           gauge::static_image(base, 0, 0, plain));
}
// Shared by both panels, in the order of DeiceArea.
constexpr auto deice_areas = gauge::areas(gauge::area(20, 30, 25, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                                          gauge::area(20, 50, 25, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                                          gauge::area(70, 30, 25, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                                          gauge::area(70, 50, 25, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE));

} // namespace

// The callback, the click handler and the picture base must name the same engine: 0 with 3110, 1
// with 3120.
ZT6K_GAUGE(deice_eng_lh_zt6k, deice_callback<0>, deice_click<0>, deice_elements(3110), deice_areas);
ZT6K_GAUGE(deice_eng_rh_zt6k, deice_callback<1>, deice_click<1>, deice_elements(3120), deice_areas);

namespace {

// ================================================================ ice detection
// vormelik deice_eng_light_zt6k

int32_t ice_detect_drop_deadline = 0;
// Set when the countdown to a drop is armed and cleared when the drop takes place.
uint8_t ice_detect_drop_armed = 0;

enum IceLightElement : unsigned { ice_lamp, ice_light_background };

constexpr double ice_detect_drop_ticks = 400;

// With the anti-ice valves open the detector is cleared for a frame every
// 400 ticks, as the heated probe sheds its ice.
void ice_light_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_on_ground);
    host::lookup(mv_ice_accretion);
    host::lookup(mv_fail_pitot);
    host::lookup(mv_indicated_airspeed);
    host::lookup(mv_stall_warning);
    // The detector is worked out anew each frame, and reads 0 on the ground or without PP31.
    if (airborne() && pp31()) {
        // Any one of three signs is enough: accretion strictly above 0.01, a pitot failure value
        // of 1, or zero airspeed in flight without a stall warning.
        const bool icing = mv_value(mv_ice_accretion) > 0.01 || mv_int(mv_fail_pitot) == 1 ||
                           (mv_value(mv_indicated_airspeed) == 0 && !mv_is_on(mv_stall_warning));
        ice_detected = icing ? 1 : 0;
    } else {
        ice_detected = 0;
    }
    // Set before the drop below, so the cleared frame is seen by readers of ice_detected while the
    // lamp stays lit. The lamp needs ESS, the detection itself PP31.
    element_set_visible(g, ice_lamp, ess() && ice_detected == 1);
    // One fully open ENGINE valve of either side is enough; a valve at 99 does not count.
    if (ice_detected == 1 && (ice_eng1_anti_ice_valve == valve_full || ice_eng2_anti_ice_valve == valve_full))
        tick_timer_arm(ice_detect_drop_deadline, ice_detect_drop_armed, ice_detect_drop_ticks);
    // Kept outside the arming condition so that a countdown once begun runs out even if the valve
    // closes or the ice goes meanwhile. Disarming lets the next one begin.
    if (ice_detect_drop_armed == 1 && tick_timer_due(ice_detect_drop_deadline)) {
        ice_detected = 0;
        ice_detect_drop_armed = 0;
    }
}

} // namespace

ZT6K_GAUGE(deice_eng_light_zt6k, ice_light_callback, nullptr,
           gauge::elements(gauge::icon(3131, 0, 0, gauge::image::bright_lamp),
                           gauge::static_image(3130, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ================================================================ leading edge
// vormelik anticelead_dn_zt6k, anticelead_mid_zt6k, anticelead_up_zt6k

uint8_t ice_le_lh_sw = 0;
uint8_t ice_le_rh_sw = 0;
// Positions from 0 to 100, moved by le_dn_callback alone; the other two leading-edge gauges read
// them.
uint8_t ice_le_lh_valve = 0;
uint8_t ice_le_rh_valve = 0;
// The values ending in `_c` go on changing with or without power. The `_shown` ones are derived
// from them each frame for the needles, so a needle finds the current temperature again when DC
// returns.
float ice_le_temp_c = 15.0f;
float ice_le_temp_shown = 0.0f;
float ice_le_lh_duct_c = 15.0f;
float ice_le_rh_duct_c = 15.0f;
float ice_le_lh_duct_shown = 0.0f;
float ice_le_rh_duct_shown = 0.0f;
uint8_t ice_le_lh_overheat_test = 0;
uint8_t ice_le_rh_overheat_test = 0;
uint8_t ice_duct_lh_overpress_test = 0;
uint8_t ice_duct_rh_overpress_test = 0;
uint8_t ice_cabin_overpress_test = 0;
uint8_t ice_le_overheat_test = 0;
// One latch for each entry of lamp_sources, set and cleared in lamp_request.
uint8_t ice_lamp_latched[6] = {};

// The sources of the anti-ice lamp request, in the order of ice_lamp_latched.
uint8_t* const lamp_sources[6] = {&ice_le_lh_overheat_test,    &ice_le_rh_overheat_test, &ice_duct_lh_overpress_test,
                                  &ice_duct_rh_overpress_test, &ice_cabin_overpress_test, &ice_le_overheat_test};

// One side fully open is enough.
bool le_valve_open() { return ice_le_lh_valve == valve_full || ice_le_rh_valve == valve_full; }
// Does not ask which side: for the leading-edge temperature, an open left valve with only engine 2
// above 60 % counts as heated. The duct temperatures in le_up_callback do pair each valve with its
// own engine.
bool any_engine_above_60() { return eng1_n2_above_60 == 1 || eng2_n2_above_60 == 1; }

// The four lamps are in the order of dn_tests, since one index serves the lamp, the test and the
// click area.
enum LeDnElement : unsigned { le_overheat_lamp, cabin_overpress_lamp, duct_rh_overpress_lamp, duct_lh_overpress_lamp,
                              le_dn_background };
uint8_t* const dn_tests[4] = {&ice_le_overheat_test, &ice_cabin_overpress_test, &ice_duct_rh_overpress_test,
                              &ice_duct_lh_overpress_test};

int32_t le_dn_click(int area, uint32_t) {
    if (area >= 0 && area < 4) toggle_test(*dn_tests[area]);
    return 0;
}

// A test sets its latch only with DC present, but a latch already set outlives a power loss and
// clears when its test returns to 0. Example: test lit, DC lost, latch still 1; a click without
// power sets the test to 0 and the latch follows.
void lamp_request() {
    bool any = false;
    for (int i = 0; i < 6; ++i) {
        if (*lamp_sources[i] == 1 && dc()) ice_lamp_latched[i] = 1;
        if (*lamp_sources[i] == 0) ice_lamp_latched[i] = 0;
        any = any || ice_lamp_latched[i] == 1;
    }
    if (any) warn_request(warn_anti_ice_lamp_latch);
    // Nothing sounds for this request today; should it ever be sounded, it
    // ends here once every lamp is out. Its code is never ours to release.
    if (!any && warn_anti_ice_lamp_latch == 2) warn_anti_ice_lamp_latch = 0;
}

// Moves the leading-edge valves and temperature for all three leading-edge gauges. The needle
// value is taken before the new step, so it trails the temperature by one frame.
void le_dn_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // The limits are the ends of le_temp_dial; without DC the needle goes to the low end.
    ice_le_temp_shown = dc() ? std::clamp(ice_le_temp_c, -70.0f, 150.0f) : -70.0f;
    for (unsigned i = 0; i < 4; ++i) element_set_visible(g, i, dc() && *dn_tests[i] == 1);

    host::lookup(mv_on_ground);
    const bool opening = airborne() && dc();
    // On the ground or without DC these valves close whatever the switch says, unlike the engine
    // valves, which hold their position when power is lost.
    ice_le_lh_valve = opening && ice_le_lh_sw == 1 ? valve_opened(ice_le_lh_valve) : valve_closed(ice_le_lh_valve, 2);
    ice_le_rh_valve = opening && ice_le_rh_sw == 1 ? valve_opened(ice_le_rh_valve) : valve_closed(ice_le_rh_valve, 2);

    // If DC, an open valve or engine speed is missing, the temperature drifts to the outside value
    // instead of the heated target of 50.
    if (dc() && le_valve_open() && any_engine_above_60()) {
        ice_le_temp_c = static_cast<float>(slew_toward(ice_le_temp_c, 50, 0.005, 0.01));
    } else {
        host::lookup(mv_tat_div256);
        // The factor 256 restores degrees from the host's scaled value: 0.0625 becomes 16.
        ice_le_temp_c = static_cast<float>(slew_toward(ice_le_temp_c, mv_value(mv_tat_div256) * 256, 0.001, 0.01));
    }
    // Also covers the two overheat tests clicked on the mid panel, so their lamp request depends
    // on this gauge running.
    lamp_request();
}

} // namespace

ZT6K_GAUGE(anticelead_dn_zt6k, le_dn_callback, le_dn_click,
           gauge::elements(gauge::icon(3141, 20, 20, gauge::image::bright_lamp),
                           gauge::icon(3142, 70, 20, gauge::image::bright_lamp),
                           gauge::icon(3143, 120, 20, gauge::image::bright_lamp),
                           gauge::icon(3144, 170, 20, gauge::image::bright_lamp),
                           gauge::static_image(3140, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 50, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(70, 50, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(120, 50, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(170, 50, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// Open before closed and on before off, each pair adjacent, as le_valve_pictures and
// switch_pictures need.
enum LeMidElement : unsigned {
    le_cover,
    le_temp_needle,
    le_lh_valve_open,
    le_lh_valve_closed,
    le_lh_switch_on,
    le_lh_switch_off,
    le_rh_valve_open,
    le_rh_valve_closed,
    le_rh_switch_on,
    le_rh_switch_off,
    le_lh_overheat_lamp,
    le_rh_overheat_lamp,
    le_mid_background,
};
// On comes before off here, the reverse of the pitot and engine panels.
enum LeMidArea : int { le_lh_on, le_lh_off, le_rh_on, le_rh_off, le_lh_test, le_rh_test };

// The switches move without power, while toggle_test lets a test light only with DC.
int32_t le_mid_click(int area, uint32_t) {
    switch (area) {
    case le_lh_on: move_switch(ice_le_lh_sw, 1); break;
    case le_lh_off: move_switch(ice_le_lh_sw, 0); break;
    case le_rh_on: move_switch(ice_le_rh_sw, 1); break;
    case le_rh_off: move_switch(ice_le_rh_sw, 0); break;
    case le_lh_test: toggle_test(ice_le_lh_overheat_test); break;
    case le_rh_test: toggle_test(ice_le_rh_overheat_test); break;
    default: break;
    }
    return 0;
}

double le_temp_value(ELEMENT_HEADER*) { return ice_le_temp_shown; }

// A valve in transit shows as closed: 60 gives the closed picture. Without DC both pictures are
// dark.
void le_valve_pictures(GAUGEHDR* g, unsigned open_picture, uint8_t valve) {
    element_set_visible(g, open_picture, dc() && valve == valve_full);
    element_set_visible(g, open_picture + 1, dc() && valve != valve_full);
}

// Draws the panel and brings the host's wing de-ice into line with the valves.
void le_mid_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, le_lh_overheat_lamp, dc() && ice_le_lh_overheat_test == 1);
    element_set_visible(g, le_rh_overheat_lamp, dc() && ice_le_rh_overheat_test == 1);
    switch_pictures(g, le_lh_switch_on, ice_le_lh_sw);
    switch_pictures(g, le_rh_switch_on, ice_le_rh_sw);
    le_valve_pictures(g, le_lh_valve_open, ice_le_lh_valve);
    le_valve_pictures(g, le_rh_valve_open, ice_le_rh_valve);
    host::lookup(mv_structural_deice);
    // The host event is a toggle, so it must go out only when the looked-up state differs from the
    // wanted one; sent every frame it would undo itself. The test stays nested so that de-ice
    // already on does not reach the else branch.
    if (le_valve_open() && dc()) {
        if (mv_is_off(mv_structural_deice)) host::trigger_key_event(key_structural_deice_toggle, 0);
    } else if (mv_value(mv_structural_deice) > 0) {
        host::trigger_key_event(key_structural_deice_toggle, 0);
    }
}

// Each row gives a point on the dial and the temperature that belongs to it. The first and last,
// -70 and 150, must agree with the clamp in le_dn_callback.
constexpr NONLINEARITY le_temp_dial[] = {
    {10, 70, -70, 0}, {15, 55, -50, 0}, {30, 25, 0, 0}, {50, 15, 50, 0}, {70, 25, 100, 0}, {90, 70, 150, 0},
};
// Shared by the leading-edge needle and both duct needles.
constexpr int32_t needle_speed = 6;

} // namespace

ZT6K_GAUGE(anticelead_mid_zt6k, le_mid_callback, le_mid_click,
           gauge::elements(gauge::icon(3151, 80, 10, gauge::image::plain),
                           gauge::needle({3152, 110, 50, 4, 30, gauge::image::lit, 0, le_temp_value, needle_speed},
                                         le_temp_dial),
                           gauge::icon(3153, 20, 100, gauge::image::lamp), gauge::icon(3154, 20, 100, gauge::image::lamp),
                           gauge::icon(3155, 20, 140, gauge::image::lamp), gauge::icon(3156, 20, 140, gauge::image::plain),
                           gauge::icon(3153, 180, 100, gauge::image::lamp), gauge::icon(3154, 180, 100, gauge::image::lamp),
                           gauge::icon(3155, 180, 140, gauge::image::lamp), gauge::icon(3156, 180, 140, gauge::image::plain),
                           gauge::icon(3157, 20, 180, gauge::image::bright_lamp),
                           gauge::icon(3157, 180, 180, gauge::image::bright_lamp),
                           gauge::static_image(3150, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 150, 25, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(20, 130, 25, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(180, 150, 25, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(180, 130, 25, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(20, 180, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(180, 180, 25, 20, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// The right side comes before the left here, in covers and needles alike; the element list has the
// same order.
enum LeUpElement : unsigned { up_cover_rh, up_cover_lh, rh_duct_needle, lh_duct_needle, le_up_background };

double rh_duct_value(ELEMENT_HEADER*) { return ice_le_rh_duct_shown; }
double lh_duct_value(ELEMENT_HEADER*) { return ice_le_lh_duct_shown; }

// Rises by 0.25 a frame and jumps to 200 from 199 on, where it stays. From 15 it takes 736 frames
// to reach 199 and one more to read 200.
float duct_rising(float t) { return static_cast<float>(t >= 199 ? 200 : t + 0.25); }

// Changes temperatures only; the needles fetch the shown values through their own functions, so
// the gauge header is not needed.
void le_up_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Held to the 0 to 400 range of duct_dial, so an outside temperature below zero reads 0.
    ice_le_lh_duct_shown = dc() ? std::clamp(ice_le_lh_duct_c, 0.0f, 400.0f) : 0.0f;
    ice_le_rh_duct_shown = dc() ? std::clamp(ice_le_rh_duct_c, 0.0f, 400.0f) : 0.0f;
    // One heated side warms both ducts: they share the cross-over.
    const bool heated = (eng1_n2_above_60 == 1 && ice_le_lh_valve == valve_full) ||
                        (eng2_n2_above_60 == 1 && ice_le_rh_valve == valve_full);
    // Losing DC counts as losing the heat: both ducts then drift to the ambient temperature.
    if (heated && dc()) {
        ice_le_lh_duct_c = duct_rising(ice_le_lh_duct_c);
        ice_le_rh_duct_c = duct_rising(ice_le_rh_duct_c);
    } else {
        host::lookup(mv_ambient_temp_c);
        const double ambient = mv_value(mv_ambient_temp_c);
        ice_le_lh_duct_c = static_cast<float>(slew_toward(ice_le_lh_duct_c, ambient, 0.01, 0.1));
        ice_le_rh_duct_c = static_cast<float>(slew_toward(ice_le_rh_duct_c, ambient, 0.01, 0.1));
    }
}

// The end values 0 and 400 must agree with the clamp in le_up_callback.
constexpr NONLINEARITY duct_dial[] = {
    {14, 70, 0, 0}, {20, 24, 100, 0}, {50, 10, 200, 0}, {80, 24, 300, 0}, {86, 70, 400, 0},
};

} // namespace

ZT6K_GAUGE(anticelead_up_zt6k, le_up_callback, nullptr,
           gauge::elements(gauge::icon(3161, 120, 10, gauge::image::plain),
                           gauge::icon(3162, 10, 10, gauge::image::plain),
                           gauge::needle({3163, 170, 60, 4, 30, gauge::image::lit, 0, rh_duct_value, needle_speed},
                                         duct_dial),
                           gauge::needle({3164, 60, 60, 4, 30, gauge::image::lit, 0, lh_duct_value, needle_speed},
                                         duct_dial),
                           gauge::static_image(3160, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ================================================================ fuel heaters
// vormelik fuel_heat_zt6k

constexpr int8_t heat_auto = 100;
// Switch code: 100 is AUTO, 0 centre, negative a COLD push and positive a HOT push. A push stays
// within 12 either way, so it cannot be mistaken for AUTO.
constexpr int8_t heat_centre = 0;
constexpr float high_temp_c = 53;
constexpr float low_temp_c = 3;

// Per side: AUTO, centre, COLD push, HOT push pictures.
enum FuelHeatElement : unsigned {
    lh_pictures,
    rh_pictures = lh_pictures + 4,
    lh_high_lamp = rh_pictures + 4,
    lh_low_lamp,
    rh_high_lamp,
    rh_low_lamp,
    fuel_heat_background,
};
// The order is that of the icons in heater_pictures, since the value is used as an offset from a
// side's first picture.
enum HeaterPicture : int { auto_picture, centre_picture, cold_picture, hot_picture };
// Per side COLD, HOT, centre, AUTO; then the TEST buttons: left low, left
// high, right low, right high.
enum FuelHeatArea : int { heat_cold, heat_hot, heat_centre_area, heat_auto_area };
constexpr int side_areas = 4;
// Areas 0 to 7 belong to the switches and 8 to 11 to the tests.
constexpr int first_test_area = 2 * side_areas;

// References to one side's state, so a const Heater still allows the switch and tests to be
// written. The temperature is const because this gauge only reads it.
struct Heater {
    int8_t& sw;
    uint8_t &low_test, &high_test;
    const float& temp;
};
const Heater heaters[2] = {
    {fuel_lh_heat_sw, fuel_lh_temp_low_test, fuel_lh_temp_high_test, fuel_lh_temp},
    {fuel_rh_heat_sw, fuel_rh_temp_low_test, fuel_rh_temp_high_test, fuel_rh_temp},
};

// A push from centre or AUTO starts at 10 and is raised at once to 12, with one click sound.
// Repeated clicks add 2 while the value is 10 or less, which keeps a held push alive without new
// sounds. A push the other way has no effect until the first has run down, since `v` is then
// negative.
void heater_push(int8_t& sw, int8_t dir) {
    if (sw == heat_centre || sw == heat_auto) {
        snd_play(snd_click, SND_ONCE);
        sw = static_cast<int8_t>(10 * dir);
    }
    const int v = sw * dir;
    if (v >= 1 && v <= 10) sw = static_cast<int8_t>(sw + 2 * dir);
}

// Tests go from off to testing, and from testing or acknowledged to off.
void toggle_fuel_test(uint8_t& test) { test = test == 0 ? 1 : 0; }

// Splits the area number into side and action: area 6 is side 1, action 2, the right switch to
// centre. Area 11 gives t = 3, the right high test. The tests toggle without power.
int32_t fuel_heat_click(int area, uint32_t) {
    if (area >= first_test_area) {
        const int t = area - first_test_area;
        if (t >= 4) return 0;
        const Heater& h = heaters[t / 2];
        toggle_fuel_test(t % 2 == 0 ? h.low_test : h.high_test);
        return 0;
    }
    // Must precede the division: -1 / 4 is 0 in C++, so a negative area would pick the left
    // heater. Areas from 8 up have already returned, which leaves index 0 or 1.
    if (area < 0) return 0;
    int8_t& sw = heaters[area / side_areas].sw;
    switch (area % side_areas) {
    case heat_cold: heater_push(sw, -1); break;
    case heat_hot: heater_push(sw, 1); break;
    case heat_centre_area: move_switch(sw, heat_centre); break;
    case heat_auto_area: move_switch(sw, heat_auto); break;
    default: break;
    }
    return 0;
}

// Springs the switch back, then draws one side. The low lamp is expected directly after
// `high_lamp` in the element order.
void heater(GAUGEHDR* g, unsigned first_picture, unsigned high_lamp, const Heater& h) {
    // One step towards centre per frame: a single HOT click leaves 12 and is back at 0 after 12
    // frames. A push made from AUTO therefore ends at centre, not at AUTO.
    if (h.sw != heat_centre && h.sw != heat_auto) h.sw = static_cast<int8_t>(h.sw > 0 ? h.sw - 1 : h.sw + 1);
    const int picture = h.sw == heat_auto     ? auto_picture
                        : h.sw == heat_centre ? centre_picture
                        : h.sw < 0            ? cold_picture
                                              : hot_picture;
    // Chosen after the step above, so the frame that reaches 0 already shows the centre picture.
    element_show_one_of(g, first_picture, 4, picture);
    // The lamps light at the limits themselves; the warning lights only beyond them.
    element_set_visible(g, high_lamp, ess() && (h.temp >= high_temp_c || h.high_test != 0));
    // Any nonzero test value lights the lamp, so an acknowledged test stays lit until it is
    // clicked off.
    element_set_visible(g, high_lamp + 1, ess() && (h.temp <= low_temp_c || h.low_test != 0));
}

// Both switches spring back here, so the length of a push is counted in this gauge's updates.
void fuel_heat_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    heater(g, lh_pictures, lh_high_lamp, heaters[0]);
    heater(g, rh_pictures, rh_high_lamp, heaters[1]);
}

// All four pictures share one place, which is why exactly one may be visible at a time.
constexpr auto heater_pictures(uint32_t base, int32_t x) {
    using gauge::image::lamp;
    return std::array{gauge::icon(base, x, 30, lamp), gauge::icon(base + 1, x, 30, gauge::image::plain),
                      gauge::icon(base + 2, x, 30, lamp), gauge::icon(base + 3, x, 30, lamp)};
}
// Listed in the order of FuelHeatArea, not from top to bottom. COLD and HOT use the repeating
// mouse event so that holding the button renews the push; centre and AUTO need a single click.
constexpr auto heater_areas(int32_t x) {
    return std::array{gauge::area(x, 60, 30, 15, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                      gauge::area(x, 15, 30, 15, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                      gauge::area(x, 45, 30, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
                      gauge::area(x, 30, 30, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE)};
}
// The bases are four apart because each side uses four consecutive icons: 3171 to 3174 left, 3175
// to 3178 right.
constexpr auto lh_heater = heater_pictures(3171, 40);
constexpr auto rh_heater = heater_pictures(3175, 200);
constexpr auto lh_heater_areas = heater_areas(40);
constexpr auto rh_heater_areas = heater_areas(200);
constexpr auto fuel_test_area(int32_t x, int32_t y) { return gauge::area(x, y, 20, 20, CURSOR_HAND, MOUSE_LEFTSINGLE); }

} // namespace

// The order carries the meaning: eight switch pictures, then high and low lamps per side, as in
// FuelHeatElement. The test areas go low before high, left before right, which fuel_heat_click
// relies on when it splits the number by 2.
ZT6K_GAUGE(fuel_heat_zt6k, fuel_heat_callback, fuel_heat_click,
           gauge::elements(lh_heater[0], lh_heater[1], lh_heater[2], lh_heater[3], rh_heater[0], rh_heater[1],
                           rh_heater[2], rh_heater[3], gauge::icon(3179, 90, 20, gauge::image::bright_lamp),
                           gauge::icon(3180, 90, 60, gauge::image::bright_lamp),
                           gauge::icon(3179, 250, 20, gauge::image::bright_lamp),
                           gauge::icon(3180, 250, 60, gauge::image::bright_lamp),
                           gauge::static_image(3170, 0, 0, gauge::image::plain)),
           gauge::areas(lh_heater_areas[0], lh_heater_areas[1], lh_heater_areas[2], lh_heater_areas[3],
                        rh_heater_areas[0], rh_heater_areas[1], rh_heater_areas[2], rh_heater_areas[3],
                        fuel_test_area(120, 60), fuel_test_area(120, 20), fuel_test_area(230, 60),
                        fuel_test_area(230, 20)));
