// Engine bleed air: the two bleed panels, mirror images on their own engine.
//
//   vormelik airbleed_lh_zt6k   engine-1 bleed: valve, availability, manifold
//                               pressure and duct temperature
//   vormelik airbleed_rh_zt6k   engine-2 twin
//
// Each panel's callback is the bleed model of its engine: the valve travels
// with the switch on DC power, air is available once the HP cock is open, the
// starter off and the engine at 40 % N2, and the low band marks air taken
// from an engine still below 60 %. Pressurisation, air conditioning, the
// anti-ice and the air-conditioning sounds read what these publish.
//
// Reads `elec_dc_powered`, `elec_ac_press_ind_powered`, the HP cocks, the
// starter-engaged flags, `eng_start_sel` and the host's N2, ground flag and
// ambient temperature. Writes the bleed state of bleed_air.h.
#include <cstdint>

#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/engine_start.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

uint8_t bleed_lh_start_vent = 0;
uint8_t bleed_rh_start_vent = 0;
uint16_t bleed_lh_duct_press = 0;
uint16_t bleed_rh_duct_press = 0;
uint16_t bleed_lh_press_shown = 0;
uint16_t bleed_rh_press_shown = 0;
float bleed_lh_duct_temp = 15.0f;
float bleed_rh_duct_temp = 15.0f;
uint16_t bleed_lh_temp_shown = 0;
uint16_t bleed_rh_temp_shown = 0;
uint8_t bleed_lh_relief_test = 0;
uint8_t bleed_rh_relief_test = 0;
uint8_t bleed_lh_overheat_test = 0;
uint8_t bleed_rh_overheat_test = 0;

constexpr int valve_open = 255;
constexpr int valve_step = 5;
constexpr int manifold_full = 400;
constexpr double avail_n2_pct = 40;
constexpr double high_band_n2_pct = 60;

// Element order of each panel, first declared first; each indicator is a pair
// of pictures, open (bar in line with the duct) then closed.
enum BleedElement : unsigned {
    cover_temp,
    cover_press,
    temp_needle,
    press_needle,
    bleed_valve_open,
    bleed_valve_closed,
    start_vent_open,
    start_vent_closed,
    switch_valve_open,
    switch_valve_closed,
    nacelle_valve_open,
    nacelle_valve_closed,
    switch_on,
    switch_off,
    relief_lamp,
    overheat_lamp,
    bleed_background,
};

enum BleedArea : int { area_on, area_off, area_relief_test, area_overheat_test };

struct BleedSide {
    uint8_t &sw, &valve, &avail, &above_60, &lowband, &start_vent;
    uint16_t &duct_press, &press_shown;
    float& duct_temp;
    uint16_t& temp_shown;
    uint8_t &relief_test, &overheat_test;
    const uint8_t &hp_cock, &starter_engaged;
    MODULE_VAR& n2;
};

const BleedSide sides[2] = {
    {bleed_lh_sw, bleed_lh_valve, bleed_lh_avail, eng1_n2_above_60, bleed_lh_lowband, bleed_lh_start_vent,
     bleed_lh_duct_press, bleed_lh_press_shown, bleed_lh_duct_temp, bleed_lh_temp_shown, bleed_lh_relief_test,
     bleed_lh_overheat_test, fuel_lh_hp_cock, eng1_starter_engaged, mv_eng1_n2_pct},
    {bleed_rh_sw, bleed_rh_valve, bleed_rh_avail, eng2_n2_above_60, bleed_rh_lowband, bleed_rh_start_vent,
     bleed_rh_duct_press, bleed_rh_press_shown, bleed_rh_duct_temp, bleed_rh_temp_shown, bleed_rh_relief_test,
     bleed_rh_overheat_test, fuel_rh_hp_cock, eng2_starter_engaged, mv_eng2_n2_pct},
};

bool dc() { return elec_dc_powered == 1; }

// A lamp test lit with DC power stays lit until the next click; a click
// without DC power always clears it.
void toggle_test(uint8_t& test) { test = test == 0 && dc() ? 1 : 0; }

template <int Side>
double temp_value(ELEMENT_HEADER*) {
    return sides[Side].temp_shown;
}

template <int Side>
double press_value(ELEMENT_HEADER*) {
    return sides[Side].press_shown;
}

template <int Side>
int32_t bleed_click(int area, uint32_t) {
    const BleedSide& s = sides[Side];
    switch (area) {
    case area_on: move_switch(s.sw, 1); break;
    case area_off: move_switch(s.sw, 0); break;
    case area_relief_test: toggle_test(s.relief_test); break;
    case area_overheat_test: toggle_test(s.overheat_test); break;
    default: break;
    }
    return 0;
}

// Valve travel is computed in int: the byte would wrap at 255 + 5.
uint8_t valve_travel(uint8_t valve, bool open) {
    const int v = valve;
    if (open) return static_cast<uint8_t>(v >= valve_open - valve_step ? valve_open : v + valve_step);
    return static_cast<uint8_t>(v <= valve_step ? 0 : v - valve_step);
}

void indicator(GAUGEHDR* g, unsigned open_picture, bool open) {
    element_set_visible(g, open_picture, dc() && open);
    element_set_visible(g, open_picture + 1, dc() && !open);
}

void duct_temperature(const BleedSide& s, double ambient) {
    const double t = s.duct_temp;
    if (s.valve == valve_open)
        s.duct_temp = static_cast<float>(t < 199 ? t + 0.25 : 200);
    else
        s.duct_temp = static_cast<float>(slew_toward(t, ambient, 0.01, 0.1));
}

template <int Side>
void bleed_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const BleedSide& s = sides[Side];

    // Needles show what the previous frame computed.
    s.press_shown = elec_ac_press_ind_powered == 1 ? s.duct_press : 0;
    s.temp_shown = dc() && s.duct_temp > 0.0f ? to_u16(s.duct_temp) : 0;

    element_set_visible(g, switch_on, s.sw == 1);
    element_set_visible(g, switch_off, s.sw != 1);
    if (dc()) s.valve = valve_travel(s.valve, s.sw == 1);

    indicator(g, nacelle_valve_open, s.avail == 1);
    indicator(g, switch_valve_open, s.lowband == 1);
    indicator(g, start_vent_open, s.start_vent == 1);
    indicator(g, bleed_valve_open, s.valve == valve_open);
    element_set_visible(g, relief_lamp, dc() && s.relief_test == 1);
    element_set_visible(g, overheat_lamp, dc() && s.overheat_test == 1);

    host::lookup(mv_on_ground);
    host::lookup(s.n2);
    const double n2 = mv_value(s.n2);
    if (s.hp_cock != 1 || s.starter_engaged != 0 || !(n2 >= avail_n2_pct))
        s.avail = 0;
    else if (dc())
        s.avail = 1;
    s.above_60 = n2 >= high_band_n2_pct ? 1 : 0;

    if (!dc())
        s.start_vent = 0;
    else if (n2 >= avail_n2_pct)
        s.start_vent = 0;
    else
        s.start_vent = mv_is_on(mv_on_ground) || eng_start_sel != 0 ? 1 : 0;

    const int press = s.duct_press;
    if (s.avail == 1)
        s.duct_press = static_cast<uint16_t>(press < manifold_full - valve_step ? press + valve_step : manifold_full);
    else
        s.duct_press = static_cast<uint16_t>(press <= valve_step ? 0 : press - valve_step);

    if (dc()) s.lowband = s.avail == 1 && s.above_60 == 0 ? 1 : 0;

    host::lookup(mv_ambient_temp_c);
    duct_temperature(s, mv_value(mv_ambient_temp_c));
}

// Duct temperature 0 to 400 degrees C, a point every 100.
constexpr NONLINEARITY temp_dial[] = {
    {14, 70, 0, 0}, {20, 24, 100, 0}, {50, 10, 200, 0}, {80, 24, 300, 0}, {86, 70, 400, 0},
};
// Manifold pressure, printed 0 to 200 (values in tenths of the print).
constexpr NONLINEARITY press_dial[] = {
    {14, 70, 0, 0},    {12, 60, 100, 0},  {14, 48, 200, 0},  {18, 36, 300, 0},
    {30, 20, 500, 0},  {50, 10, 1000, 0}, {70, 20, 1500, 0}, {86, 70, 2000, 0},
};

constexpr int32_t needle_speed = 6;

constexpr auto bleed_areas = gauge::areas(gauge::area(90, 110, 30, 25, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                                          gauge::area(90, 85, 30, 25, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                                          gauge::area(20, 150, 30, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                                          gauge::area(170, 150, 30, 30, CURSOR_HAND, MOUSE_LEFTSINGLE));

template <int Side>
constexpr auto bleed_elements(uint32_t base) {
    using gauge::image::lamp;
    using gauge::image::plain;
    return gauge::elements(
        gauge::icon(base + 1, 10, 10, plain), gauge::icon(base + 2, 120, 10, plain),
        gauge::needle({base + 3, 60, 60, 4, 30, gauge::image::lit, 0, temp_value<Side>, needle_speed}, temp_dial),
        gauge::needle({base + 4, 170, 60, 4, 30, gauge::image::lit, 0, press_value<Side>, needle_speed}, press_dial),
        gauge::icon(base + 5, 40, 130, lamp), gauge::icon(base + 6, 40, 130, lamp),
        gauge::icon(base + 7, 70, 150, lamp), gauge::icon(base + 8, 70, 150, lamp),
        gauge::icon(base + 9, 130, 130, lamp), gauge::icon(base + 10, 130, 130, lamp),
        gauge::icon(base + 11, 160, 150, lamp), gauge::icon(base + 12, 160, 150, lamp),
        gauge::icon(base + 13, 90, 85, plain), gauge::icon(base + 14, 90, 85, lamp),
        gauge::icon(base + 15, 20, 180, gauge::image::bright_lamp),
        gauge::icon(base + 16, 170, 180, gauge::image::bright_lamp), gauge::static_image(base, 0, 0, plain));
}

} // namespace

ZT6K_GAUGE(airbleed_lh_zt6k, bleed_callback<0>, bleed_click<0>, bleed_elements<0>(2800), bleed_areas);
ZT6K_GAUGE(airbleed_rh_zt6k, bleed_callback<1>, bleed_click<1>, bleed_elements<1>(2820), bleed_areas);
