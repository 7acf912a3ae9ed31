// The row of warning lights: stall, servo, hydraulic level, oil pressure (two),
// fuel pressure (two), fuel temperature (two), ice, excess cabin altitude,
// electrical and fuel level. Each light decides every frame whether its lamp is
// lit from the systems' flags, keeps its state (0 clear, 1 warning, 2
// acknowledged while the cause lasts) and asks the central warning for the gong
// (central_warning.h). A request is raised only while the light is at 1, so an
// acknowledged warning never gongs again; it is withdrawn, waiting or sounded,
// as soon as the warning is over. The stall light loops the horn instead.
//
// Reads the supply flags, `elec_fault_on`, the servo-panel low-pressure flags,
// the yellow pump pressures, the hydraulic level lamps and tests, the HP cocks,
// the fuel feed pressures, tests and low-level lamps, the fuel temperatures and
// their tests, `ice_detected`, `ice_probe_heat_ready`, `press_cabin_alt_excess`,
// and the host's air temperature, angle of attack, stall flag, flaps and oil
// pressures. Writes the lights' states, their request latches, the fuel
// temperature tests and the hydraulic level tests when acknowledged, and
// releases the lights' codes in `warn_active_code`. Sound: KLAXONCONT.
#include "instruments/warning_lights.h"

#include <cmath>
#include <cstdint>

#include "instruments/central_warning.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"
#include "module/sound.h"
#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "systems/engines_fuel_air/pressurisation.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/servo_panel.h"

namespace {

uint8_t warn_stall_on = 0;
uint32_t warn_stall_aoa_raw = 0;
float warn_stall_angle_deg = 0.0f;
uint8_t warn_servo_green_state = 0;
uint8_t warn_servo_blue_state = 0;
uint8_t warn_hyd_green_level_state = 0;
uint8_t warn_hyd_blue_level_state = 0;
uint8_t warn_lh_oil_press_state = 0;
uint8_t warn_rh_oil_press_state = 0;
uint8_t warn_lh_fuel_press_lamp = 0;
uint8_t warn_rh_fuel_press_lamp = 0;
uint8_t warn_lh_fuel_temp_state = 0;
uint8_t warn_ice_lamp = 0;
uint8_t warn_fuel_level_state = 0;

constexpr uint8_t clear = 0, warning = 1, acknowledged = 2;

bool norm_batt() { return elec_norm_batt_bus_powered == 1; }
bool dc_ess() { return elec_dc_ess_powered == 1; }
bool pp31() { return elec_pp31_powered == 1; }

// The warning is over: the request goes, waiting or sounded, and the code with it.
void end_request(uint8_t& latch, uint8_t code) {
    warn_withdraw(latch);
    warn_release_code(code);
}

// Every byte still at 1 (warning or test running) becomes acknowledged.
template <typename... B>
void acknowledge(B&... bytes) {
    ((bytes = bytes == warning ? acknowledged : bytes), ...);
}

// A cause present: the light lights unless it was acknowledged.
void light_unless_acknowledged(uint8_t& state, bool cause) {
    if (!cause)
        state = clear;
    else if (state != acknowledged)
        state = warning;
}

// The host angle-of-attack scale runs below zero past about 42 degrees: the
// raw value is kept inside the unsigned range so a very high angle reads high.
uint32_t aoa_raw_from(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(v);
}

// One picture, the lamp; a lamp with its frame is two, shown together.
enum LampElement : unsigned { lamp };
enum FramedLampElement : unsigned { framed_lamp, lamp_frame };

void show_framed(GAUGEHDR* g, bool lit) {
    element_set_visible(g, framed_lamp, lit);
    element_set_visible(g, lamp_frame, lit);
}

constexpr auto whole_light = gauge::areas(gauge::area(0, 0, 80, 40, CURSOR_HAND, MOUSE_LEFTSINGLE));

// ================================================================ stall
// vormelik warn_stall_zt6k

void stall_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_tat_div256);
    // A cold vane without probe heat freezes at its last angle.
    if (ice_probe_heat_ready == 1 || mv_value(mv_tat_div256) * 256 > -5) {
        host::lookup(mv_aoa_raw);
        warn_stall_aoa_raw = aoa_raw_from(mv_value(mv_aoa_raw));
        warn_stall_angle_deg = static_cast<float>(line_interp(warn_stall_aoa_raw, 11111, 32767, 28, 0));
    }
    host::lookup(mv_stall_warning);
    host::lookup(mv_flaps_lh_deg);
    const double limit_deg = mv_value(mv_flaps_lh_deg) >= 15 ? 17.3 : 19.3;
    const bool stalling = mv_is_on(mv_stall_warning) || warn_stall_angle_deg > limit_deg;
    warn_stall_on = stalling && pp31() ? 1 : 0;
    const bool horn = warn_stall_on == 1 && pp31();
    if (horn)
        snd_play(snd_klaxoncont, SND_LOOPING);
    else
        snd_stop(snd_klaxoncont);
    element_set_visible(g, lamp, horn);
}

// ================================================================ servo
// vormelik warn_servo_zt6k

// A side whose circuit is low warns once; while its yellow pump delivers the
// lamp is suppressed, and lights again when the pump falls back.
void servo_side(uint8_t& state, uint8_t press_low, uint16_t yellow_psi) {
    if (norm_batt() && press_low == 1)
        state = state == clear ? warning : (yellow_psi > 1900 ? acknowledged : warning);
    else if (press_low == 0)
        state = clear;
}

void servo_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    servo_side(warn_servo_green_state, hyd_green_press_low, hyd_yellow_pump1_press);
    servo_side(warn_servo_blue_state, hyd_blue_press_low, hyd_yellow_pump2_press);
    const bool lit = warn_servo_green_state == warning || warn_servo_blue_state == warning;
    if (lit) {
        warn_request(warn_servo_latch);
        // On a dead bus the lamp keeps what it showed.
        if (norm_batt()) element_set_visible(g, lamp, true);
    } else {
        element_set_visible(g, lamp, false);
        end_request(warn_servo_latch, warn_code_servo);
    }
}

// ================================================================ hydraulic level
// vormelik warn_hydlvl_zt6k

void level_side(uint8_t& state, uint8_t level_lamp) {
    if (norm_batt() && level_lamp == 1) {
        if (state == clear) state = warning;
    } else if (level_lamp == 0) {
        state = clear;
    }
}

int32_t hyd_level_click(int, uint32_t) {
    acknowledge(warn_hyd_green_level_state, warn_hyd_blue_level_state, hyd_green_level_test, hyd_blue_level_test);
    warn_release_code(warn_code_hyd_level);
    return 0;
}

void hyd_level_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    level_side(warn_hyd_green_level_state, hyd_green_level_lamp);
    level_side(warn_hyd_blue_level_state, hyd_blue_level_lamp);
    const bool level = warn_hyd_green_level_state == warning || warn_hyd_blue_level_state == warning ||
                       hyd_green_level_test == 1 || hyd_blue_level_test == 1;
    // The overheat tests ask for the gong through this light without lighting it.
    const bool any = level || hyd_lh_overheat_test == 1 || hyd_rh_overheat_test == 1;
    if (any)
        warn_request(warn_hyd_level_latch);
    else
        end_request(warn_hyd_level_latch, warn_code_hyd_level);
    element_set_visible(g, lamp, norm_batt() && level);
}

// ================================================================ oil pressure
// vormelik warn_lhoilpress_zt6k, vormelik warn_rhoilpress_zt6k

struct OilSide {
    const uint8_t& hp_cock;
    MODULE_VAR& oil_press;
    uint8_t& state;
    uint8_t& latch;
    uint8_t code;
};
const OilSide oil_sides[2] = {
    {fuel_lh_hp_cock, mv_eng1_oil_press, warn_lh_oil_press_state, warn_lh_oil_press_latch, warn_code_lh_oil_press},
    {fuel_rh_hp_cock, mv_eng2_oil_press, warn_rh_oil_press_state, warn_rh_oil_press_latch, warn_code_rh_oil_press},
};

template <int Side>
int32_t oil_click(int, uint32_t) {
    const OilSide& s = oil_sides[Side];
    acknowledge(s.state);
    warn_release_code(s.code);
    return 0;
}

template <int Side>
void oil_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const OilSide& s = oil_sides[Side];
    host::lookup(s.oil_press);
    // A shut HP cock means a stopped engine: no oil pressure is expected.
    light_unless_acknowledged(s.state, s.hp_cock == 1 && mv_value(s.oil_press) * 1.1 < 3000 && norm_batt());
    if (s.state == warning)
        warn_request(s.latch);
    else
        end_request(s.latch, s.code);
    element_set_visible(g, lamp, s.state == warning && norm_batt());
}

// ================================================================ fuel pressure
// vormelik warn_lhfuelpress_zt6k, vormelik warn_rhfuelpress_zt6k

struct FuelPressSide {
    const uint8_t& hp_cock;
    const int16_t& press;
    const uint8_t& test;
    uint8_t& lamp_on;
    uint8_t& latch;
    uint8_t code;
};
const FuelPressSide fuel_press_sides[2] = {
    {fuel_lh_hp_cock, fuel_lh_press, fuel_lh_lowpress_test, warn_lh_fuel_press_lamp, warn_lh_fuel_press_latch,
     warn_code_lh_fuel_press},
    {fuel_rh_hp_cock, fuel_rh_press, fuel_rh_lowpress_test, warn_rh_fuel_press_lamp, warn_rh_fuel_press_latch,
     warn_code_rh_fuel_press},
};

template <int Side>
void fuel_press_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const FuelPressSide& s = fuel_press_sides[Side];
    s.lamp_on = dc_ess() && ((s.hp_cock == 1 && s.press < 50) || s.test == 1) ? 1 : 0;
    if (s.lamp_on == 1)
        warn_request(s.latch);
    else if (s.test == 0)
        end_request(s.latch, s.code);
    element_set_visible(g, lamp, s.lamp_on == 1 && dc_ess());
}

// ================================================================ fuel temperature
// vormelik warn_lhfueltemp_zt6k, vormelik warn_rhfueltemp_zt6k

struct FuelTempSide {
    const float& temp;
    uint8_t& low_test;
    uint8_t& high_test;
    uint8_t& state;
    uint8_t& latch;
};
const FuelTempSide fuel_temp_sides[2] = {
    {fuel_lh_temp, fuel_lh_temp_low_test, fuel_lh_temp_high_test, warn_lh_fuel_temp_state, warn_lh_fuel_temp_latch},
    {fuel_rh_temp, fuel_rh_temp_low_test, fuel_rh_temp_high_test, warn_rh_fuel_temp_state, warn_rh_fuel_temp_latch},
};

// The right light is acknowledged by the electrical panel toggle's second area,
// which does the same to the right side.
int32_t lh_fuel_temp_click(int, uint32_t) {
    const FuelTempSide& s = fuel_temp_sides[0];
    acknowledge(s.state, s.low_test, s.high_test);
    warn_release_code(warn_code_fuel_temp);
    return 0;
}

template <int Side>
void fuel_temp_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const FuelTempSide& s = fuel_temp_sides[Side];
    const bool testing = s.low_test == 1 || s.high_test == 1;
    // 3 and 53 degrees themselves are still in range.
    light_unless_acknowledged(s.state, dc_ess() && (testing || s.temp < 3 || s.temp > 53));
    if (s.state == warning)
        warn_request(s.latch);
    else if (!testing)
        warn_withdraw(s.latch);
    element_set_visible(g, lamp, norm_batt() && (s.state == warning || testing));
    // Both sides share one code: it is let go once neither asks any more.
    if (Side == 0 && warn_lh_fuel_temp_latch == 0 && warn_rh_fuel_temp_latch == 0)
        warn_release_code(warn_code_fuel_temp);
}

// ================================================================ ice
// vormelik warn_ice_zt6k

void ice_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    warn_ice_lamp = ice_detected == 1 && pp31() ? 1 : 0;
    if (warn_ice_lamp == 1)
        warn_request(warn_ice_latch);
    else
        end_request(warn_ice_latch, warn_code_ice);
    show_framed(g, warn_ice_lamp == 1 && pp31());
}

// ================================================================ excess cabin altitude
// vormelik warn_cabinexcalt_zt6k: the request is the pressurisation's; the
// light shows the excess and lets go of the code when it is over.

void cabin_alt_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_framed(g, dc_ess() && press_cabin_alt_excess == 1);
    if (press_cabin_alt_excess == 0) warn_release_code(warn_code_cabin_alt);
}

// ================================================================ electrical
// vormelik warn_elec_zt6k

void elec_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const bool fault = norm_batt() && elec_fault_on == 1;
    if (fault) warn_request(warn_elec_latch);
    show_framed(g, fault);
    if (elec_fault_on == 0) end_request(warn_elec_latch, warn_code_elec);
}

// ================================================================ fuel level
// vormelik warn_fuellevel_zt6k

int32_t fuel_level_click(int, uint32_t) {
    acknowledge(warn_fuel_level_state);
    warn_release_code(warn_code_fuel_level);
    return 0;
}

void fuel_level_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    light_unless_acknowledged(warn_fuel_level_state, fuel_lh_lowlvl_lamp == 1 || fuel_rh_lowlvl_lamp == 1);
    if (warn_fuel_level_state == warning)
        warn_request(warn_fuel_level_latch);
    else
        end_request(warn_fuel_level_latch, warn_code_fuel_level);
    element_set_visible(g, lamp, warn_fuel_level_state == warning && norm_batt());
}

} // namespace

ZT6K_GAUGE(warn_stall_zt6k, stall_callback, nullptr,
           gauge::elements(gauge::static_image(4000, 0, 0, gauge::image::lamp)), gauge::no_areas);
ZT6K_GAUGE(warn_servo_zt6k, servo_callback, nullptr,
           gauge::elements(gauge::static_image(4001, 0, 0, gauge::image::lamp)), gauge::no_areas);
ZT6K_GAUGE(warn_hydlvl_zt6k, hyd_level_callback, hyd_level_click,
           gauge::elements(gauge::static_image(4002, 0, 0, gauge::image::lamp)), whole_light);
ZT6K_GAUGE(warn_lhoilpress_zt6k, oil_callback<0>, oil_click<0>,
           gauge::elements(gauge::static_image(4003, 0, 0, gauge::image::lamp)), whole_light);
ZT6K_GAUGE(warn_rhoilpress_zt6k, oil_callback<1>, oil_click<1>,
           gauge::elements(gauge::static_image(4004, 0, 0, gauge::image::lamp)), whole_light);
ZT6K_GAUGE(warn_lhfuelpress_zt6k, fuel_press_callback<0>, nullptr,
           gauge::elements(gauge::static_image(4005, 0, 0, gauge::image::lamp)), gauge::no_areas);
ZT6K_GAUGE(warn_rhfuelpress_zt6k, fuel_press_callback<1>, nullptr,
           gauge::elements(gauge::static_image(4006, 0, 0, gauge::image::lamp)), gauge::no_areas);
ZT6K_GAUGE(warn_lhfueltemp_zt6k, fuel_temp_callback<0>, lh_fuel_temp_click,
           gauge::elements(gauge::static_image(4007, 0, 0, gauge::image::lamp)), whole_light);
ZT6K_GAUGE(warn_rhfueltemp_zt6k, fuel_temp_callback<1>, nullptr,
           gauge::elements(gauge::static_image(4008, 0, 0, gauge::image::lamp)), gauge::no_areas);
ZT6K_GAUGE(warn_ice_zt6k, ice_callback, nullptr,
           gauge::elements(gauge::icon(4009, 4, 4, gauge::image::lamp), gauge::static_image(4010, 0, 0, gauge::image::lamp)),
           gauge::no_areas);
ZT6K_GAUGE(warn_cabinexcalt_zt6k, cabin_alt_callback, nullptr,
           gauge::elements(gauge::icon(4011, 4, 4, gauge::image::lamp), gauge::static_image(4012, 0, 0, gauge::image::lamp)),
           gauge::no_areas);
ZT6K_GAUGE(warn_elec_zt6k, elec_callback, nullptr,
           gauge::elements(gauge::icon(4013, 4, 4, gauge::image::lamp), gauge::static_image(4014, 0, 0, gauge::image::lamp)),
           gauge::no_areas);
ZT6K_GAUGE(warn_fuellevel_zt6k, fuel_level_callback, fuel_level_click,
           gauge::elements(gauge::static_image(4015, 0, 0, gauge::image::lamp)), whole_light);
