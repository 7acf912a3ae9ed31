// The fuel-feed panel: four boost pumps a side, the LP valves, the crossfeed,
// the feed-pressure gauge and the low-level and low-pressure lights. Behind
// the switches we decide which pumps run, model each feed line's pressure and
// drive the host's fuel system: its tank selector per engine (the only way an
// engine is fed or starved) and its engine fuel valves.
//
//   vormelik fuel_panlight_zt6k      night lighting of the panel
//   vormelik fuel_lowlvl_lh_zt6k     left low-level light (push to test); right twin
//   vormelik fuel_pumps_lh_zt6k      left pump switches, pump logic, host selector readings,
//                                    engine-1 tank selection
//   vormelik fuel_pumps_rh_zt6k      right pump switches and logic, engine-2 tank selection
//   vormelik fuel_valves_lh_zt6k     left LP valve switches, flow indicators, host engine valve; right twin
//   vormelik fuel_crossfeed_zt6k     crossfeed switch and indicator
//   vormelik fuel_press_zt6k         feed-line pressure model and its twin-needle gauge
//   vormelik fuel_lowpress_lh_zt6k   left low-pressure light (push to test); right twin
//
// Reads the HP cocks, the main-tank quantities `fuel_lh_main_kg` and
// `fuel_rh_main_kg`, the supply flags `elec_dc_powered`, `elec_pp21_powered`,
// `elec_pp22_powered`, `elec_pp41_powered`, `elec_pp42_powered`,
// `elec_ac26_powered`, `light_night_on`, and the host selectors, engine valves,
// altitude and N2. Writes the switch, valve and running bytes, the pressures,
// the lamp and test bytes of fuel_feed.h, and sends the selector and valve events.
#include <cstdint>

#include "contract/key_events.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/fuel_indicators.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/lighting.h"

namespace {

uint8_t fuel_lh_pump_a_on = 0;
uint8_t fuel_lh_pump_b_on = 0;
uint8_t fuel_lh_pump_c_on = 0;
uint8_t fuel_lh_pump_d_on = 1;
uint8_t fuel_rh_pump_a_on = 0;
uint8_t fuel_rh_pump_b_on = 0;
uint8_t fuel_rh_pump_c_on = 0;
uint8_t fuel_rh_pump_d_on = 1;
uint8_t fuel_crossfeed_open = 0;
uint8_t fuel_lh_demand = 0;
uint8_t fuel_rh_demand = 0;
int16_t fuel_lh_press_shown = 0;
int16_t fuel_rh_press_shown = 0;
uint8_t fuel_lh_lowlvl_test = 0;
uint8_t fuel_rh_lowlvl_test = 0;
uint8_t fuel_lh_lowpress_lamp = 0;
uint8_t fuel_rh_lowpress_lamp = 0;
uint8_t fuel_eng1_tank_sel_seen = 0;
uint8_t fuel_eng2_tank_sel_seen = 0;

constexpr double low_level_kg = 160;
constexpr int16_t low_pressure = 80;
constexpr uint8_t tank_other = 6;

// One side of the panel. The asymmetries of the right side are written out
// where they apply (suction ceiling, crossfeed rule, selector values).
struct FeedSide {
    uint8_t &pump_a_sw, &pump_b_sw, &pump_c_sw, &pump_d_sw;
    uint8_t &pump_a_on, &pump_b_on, &pump_c_on, &pump_d_on;
    uint8_t &lp_valve, &lp_valve_sw;
    int16_t &press, &press_shown;
    uint8_t &demand;
    uint8_t &lowlvl_test, &lowlvl_lamp, &lowpress_test, &lowpress_lamp;
    uint8_t &hp_cock;
    double &main_kg;
    uint8_t &pp_b_d, &pp_c;
    uint8_t &tank_sel_seen;
    MODULE_VAR &tank_sel, &fuel_valve, &n2;
    uint32_t valve_toggle;
    uint32_t sel_events[6]; // indexed by the selector value 0, 2, 3, 4, 5 (1 unused)
    double suction_ceiling_ft;
    uint8_t own_tank, aux_tank;

    bool any_pump() const { return pump_a_on || pump_b_on || pump_c_on || pump_d_on; }
};

FeedSide sides[2] = {
    {fuel_lh_pump_a_sw, fuel_lh_pump_b_sw, fuel_lh_pump_c_sw, fuel_lh_pump_d_sw, fuel_lh_pump_a_on,
     fuel_lh_pump_b_on, fuel_lh_pump_c_on, fuel_lh_pump_d_on, fuel_lh_lp_valve, fuel_lh_lp_valve_sw, fuel_lh_press,
     fuel_lh_press_shown, fuel_lh_demand, fuel_lh_lowlvl_test, fuel_lh_lowlvl_lamp, fuel_lh_lowpress_test,
     fuel_lh_lowpress_lamp, fuel_lh_hp_cock, fuel_lh_main_kg, elec_pp41_powered, elec_pp21_powered,
     fuel_eng1_tank_sel_seen, mv_eng1_tank_sel, mv_eng1_fuel_valve, mv_eng1_n2_pct, key_eng1_fuel_valve_toggle,
     {key_eng1_tank_sel_0, 0, key_eng1_tank_sel_2, key_eng1_tank_sel_3, key_eng1_tank_sel_4, key_eng1_tank_sel_5},
     31000, 2, 4},
    {fuel_rh_pump_a_sw, fuel_rh_pump_b_sw, fuel_rh_pump_c_sw, fuel_rh_pump_d_sw, fuel_rh_pump_a_on,
     fuel_rh_pump_b_on, fuel_rh_pump_c_on, fuel_rh_pump_d_on, fuel_rh_lp_valve, fuel_rh_lp_valve_sw, fuel_rh_press,
     fuel_rh_press_shown, fuel_rh_demand, fuel_rh_lowlvl_test, fuel_rh_lowlvl_lamp, fuel_rh_lowpress_test,
     fuel_rh_lowpress_lamp, fuel_rh_hp_cock, fuel_rh_main_kg, elec_pp42_powered, elec_pp22_powered,
     fuel_eng2_tank_sel_seen, mv_eng2_tank_sel, mv_eng2_fuel_valve, mv_eng2_n2_pct, key_eng2_fuel_valve_toggle,
     {key_eng2_tank_sel_0, 0, key_eng2_tank_sel_2, key_eng2_tank_sel_3, key_eng2_tank_sel_4, key_eng2_tank_sel_5},
     30750, 3, 5},
};

bool dc() { return elec_dc_powered == 1; }
bool night() { return light_night_on == 1; }

// A switch's pictures: one per position in the day set, then the same in the night set.
void switch_pictures(GAUGEHDR* g, unsigned first, unsigned positions, uint8_t position) {
    element_show_one_of(g, first, 2 * positions, night() ? positions + position : position);
}

// A flow indicator: in-line and blank pictures in each set; all hidden without DC.
void indicator_pictures(GAUGEHDR* g, unsigned first, bool in_line) {
    if (!dc()) {
        element_show_one_of(g, first, 4, -1);
        return;
    }
    element_show_one_of(g, first, 4, (night() ? 2 : 0) + (in_line ? 0 : 1));
}

// ================================================================ night lighting
// vormelik fuel_panlight_zt6k

void panlight_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, 0, night());
}

} // namespace

ZT6K_GAUGE(fuel_panlight_zt6k, panlight_callback, nullptr,
           gauge::elements(gauge::static_image(3560, 0, 0, gauge::image::hidden | gauge::image::plain)),
           gauge::no_areas);

namespace {

// ================================================================ boost pumps and tank selection
// vormelik fuel_pumps_lh_zt6k, vormelik fuel_pumps_rh_zt6k

enum PumpElement : unsigned {
    pump_a_pictures = 0, // 3 positions x day/night
    pump_b_pictures = 6,
    pump_c_pictures = 12, // 2 positions x day/night
    pump_d_pictures = 16,
    pumps_background = 20,
};

template <int Side>
int32_t pumps_click(int area, uint32_t) {
    FeedSide& s = sides[Side];
    // Three-position switches: upper third ON, middle OFF, lower AUTO.
    constexpr uint8_t three_way[3] = {1, 0, 2};
    switch (area) {
    case 0: case 1: case 2: move_switch(s.pump_a_sw, three_way[area]); break;
    case 3: case 4: case 5: move_switch(s.pump_b_sw, three_way[area - 3]); break;
    case 6: move_switch(s.pump_c_sw, 1); break;
    case 7: move_switch(s.pump_c_sw, 0); break;
    case 8: move_switch(s.pump_d_sw, 1); break;
    default: move_switch(s.pump_d_sw, 0); break;
    }
    return 0;
}

void run_pumps(FeedSide& s) {
    // Pump A in AUTO stands by for C and D as they were last frame.
    const bool a_auto = s.pump_c_on == 0 && s.pump_d_on == 0 && dc() && s.hp_cock == 1;
    s.pump_a_on = s.pump_a_sw == 2 ? a_auto : s.pump_a_sw == 1 ? dc() : 0;
    const bool b_auto = (s.lowlvl_test == 1 || s.main_kg <= low_level_kg) && s.pp_b_d == 1;
    s.pump_b_on = s.pump_b_sw == 2 ? b_auto : s.pump_b_sw == 1 ? s.pp_b_d == 1 : 0;
    s.pump_c_on = s.pump_c_sw == 1 && s.pp_c == 1;
    s.pump_d_on = s.pump_d_sw == 1 && s.pp_b_d == 1;
}

uint8_t selector_seen(MODULE_VAR& sel) {
    host::lookup(sel);
    const int32_t v = mv_int(sel);
    return v == 0 || (v >= 2 && v <= 5) ? static_cast<uint8_t>(v) : tank_other;
}

// The tank an engine draws from (0: none). The right side crosses only to a
// left side that has a running pump; the left crosses whenever the right LP
// valve is open.
uint8_t tank_target(int side) {
    FeedSide& s = sides[side];
    FeedSide& o = sides[1 - side];
    host::lookup(mv_altitude_ft);
    host::lookup(s.n2);
    const double altitude = mv_value(mv_altitude_ft);
    const double n2 = mv_value(s.n2);
    const bool no_pump = !s.any_pump();
    const bool no_suction = altitude >= s.suction_ceiling_ft || n2 < 20;
    if (fuel_crossfeed_open == 1 && dc() && (s.lp_valve == 0 || (no_pump && no_suction))) {
        const bool other_feeds = o.lp_valve == 1 && (side == 0 || o.any_pump());
        if (other_feeds && (o.tank_sel_seen == o.own_tank || o.tank_sel_seen == o.aux_tank)) return o.tank_sel_seen;
        return 0;
    }
    if (s.lp_valve == 0) return 0;
    if (no_pump) return no_suction ? 0 : s.aux_tank;
    if (s.pump_a_on || s.pump_b_on) return s.own_tank;
    return s.aux_tank;
}

void select_tank(int side) {
    FeedSide& s = sides[side];
    const uint8_t target = tank_target(side);
    if (s.tank_sel_seen != target) host::trigger_key_event(s.sel_events[target], 0);
}

template <int Side>
void pumps_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    FeedSide& s = sides[Side];
    run_pumps(s);
    // The left gauge reads both host selectors; the right one uses its readings.
    if (Side == 0) {
        fuel_eng1_tank_sel_seen = selector_seen(mv_eng1_tank_sel);
        fuel_eng2_tank_sel_seen = selector_seen(mv_eng2_tank_sel);
    }
    select_tank(Side);
    switch_pictures(g, pump_a_pictures, 3, s.pump_a_sw);
    switch_pictures(g, pump_b_pictures, 3, s.pump_b_sw);
    switch_pictures(g, pump_c_pictures, 2, s.pump_c_sw);
    switch_pictures(g, pump_d_pictures, 2, s.pump_d_sw);
}

constexpr uint32_t day = gauge::image::plain;
constexpr uint32_t off = gauge::image::lamp;

// Day and night pictures of a switch column at x; `shown` is the position at load.
#define ZT6K_SWITCH_3(res, x, shown)                                                                        \
    gauge::icon(res, x, 10, shown == 0 ? day : off), gauge::icon(res + 1, x, 10, shown == 1 ? day : off),   \
        gauge::icon(res + 2, x, 10, shown == 2 ? day : off), gauge::icon(res + 3, x, 10, off),               \
        gauge::icon(res + 4, x, 10, off), gauge::icon(res + 5, x, 10, off)
#define ZT6K_SWITCH_2(res, x, y, shown)                                                                     \
    gauge::icon(res, x, y, shown == 0 ? day : off), gauge::icon(res + 1, x, y, shown == 1 ? day : off),     \
        gauge::icon(res + 3, x, y, off), gauge::icon(res + 4, x, y, off)

constexpr auto pump_areas(int32_t ab_x, int32_t cd_x) {
    return gauge::areas(gauge::area(ab_x, 10, 20, 10, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(ab_x, 20, 20, 10, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(ab_x, 30, 20, 10, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(ab_x, 50, 20, 10, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(ab_x, 60, 20, 10, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(ab_x, 70, 20, 10, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(cd_x, 10, 20, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(cd_x, 25, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(cd_x, 50, 20, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(cd_x, 65, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE));
}

// A and B outboard on both sides: the right gauge is the left one mirrored.
#define ZT6K_PUMP_ELEMENTS(ab_x, cd_x)                                                                      \
    gauge::elements(ZT6K_SWITCH_3(3561, ab_x, 2), ZT6K_SWITCH_3(3561, ab_x, 2), ZT6K_SWITCH_2(3567, cd_x, 10, 1), \
                    ZT6K_SWITCH_2(3567, cd_x, 50, 1), gauge::static_image(3573, 0, 0, gauge::image::plain))

} // namespace

ZT6K_GAUGE(fuel_pumps_lh_zt6k, pumps_callback<0>, pumps_click<0>, ZT6K_PUMP_ELEMENTS(10, 60), pump_areas(10, 60));
ZT6K_GAUGE(fuel_pumps_rh_zt6k, pumps_callback<1>, pumps_click<1>, ZT6K_PUMP_ELEMENTS(60, 10), pump_areas(60, 10));

namespace {

// ================================================================ LP valves and host engine valves
// vormelik fuel_valves_lh_zt6k, vormelik fuel_valves_rh_zt6k

enum ValveElement : unsigned {
    valve_switch1_pictures = 0, // 2 positions x day/night
    valve_switch2_pictures = 4,
    valve_indicator1 = 8, // in-line, blank x day/night
    valve_indicator2 = 12,
    valves_background = 16,
};

void set_lp_valve(FeedSide& s, uint8_t position, const uint8_t& compared) {
    if (compared == position) return;
    s.lp_valve_sw = position;
    s.lp_valve = position;
    snd_play(snd_click, SND_ONCE);
}

template <int Side>
int32_t valves_click(int area, uint32_t) {
    FeedSide& s = sides[Side];
    const uint8_t position = area % 2 == 0 ? 1 : 0;
    set_lp_valve(s, position, area < 2 ? s.lp_valve_sw : s.lp_valve);
    return 0;
}

// The host valve closes only when this LP valve, the crossfeed and the other
// LP valve are all shut.
template <int Side>
void valves_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    FeedSide& s = sides[Side];
    const FeedSide& o = sides[1 - Side];
    host::lookup(s.fuel_valve);
    const bool host_open = mv_is_on(s.fuel_valve);
    const bool host_shut = mv_is_off(s.fuel_valve);
    if (dc()) {
        const bool keep_open = s.lp_valve == 1 || fuel_crossfeed_open == 1 || o.lp_valve == 1;
        if (keep_open && host_shut) host::trigger_key_event(s.valve_toggle, 0);
        if (!keep_open && host_open) host::trigger_key_event(s.valve_toggle, 0);
    }
    switch_pictures(g, valve_switch1_pictures, 2, s.lp_valve_sw);
    switch_pictures(g, valve_switch2_pictures, 2, s.lp_valve);
    const bool in_line = host_open && s.lp_valve == 1;
    indicator_pictures(g, valve_indicator1, in_line);
    indicator_pictures(g, valve_indicator2, in_line);
}

#define ZT6K_INDICATOR(res, x, y)                                                                          \
    gauge::icon(res, x, y, off), gauge::icon(res + 1, x, y, off), gauge::icon(res + 2, x, y, off),          \
        gauge::icon(res + 3, x, y, off)

// In the right gauge the first switch is the one on the right.
#define ZT6K_VALVE_ELEMENTS(first_x, second_x)                                                              \
    gauge::elements(ZT6K_SWITCH_2(3575, first_x, 10, 1), ZT6K_SWITCH_2(3575, second_x, 10, 1),              \
                    ZT6K_INDICATOR(3581, 20, 60), ZT6K_INDICATOR(3581, 55, 60),                               \
                    gauge::static_image(3580, 0, 0, gauge::image::plain))

constexpr auto valve_areas(int32_t first_x, int32_t second_x) {
    return gauge::areas(gauge::area(first_x, 10, 20, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(first_x, 25, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(second_x, 10, 20, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(second_x, 25, 20, 15, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE));
}

} // namespace

ZT6K_GAUGE(fuel_valves_lh_zt6k, valves_callback<0>, valves_click<0>, ZT6K_VALVE_ELEMENTS(15, 55),
           valve_areas(15, 55));
ZT6K_GAUGE(fuel_valves_rh_zt6k, valves_callback<1>, valves_click<1>, ZT6K_VALVE_ELEMENTS(55, 15),
           valve_areas(55, 15));

namespace {

// ================================================================ crossfeed
// vormelik fuel_crossfeed_zt6k

enum CrossfeedElement : unsigned { crossfeed_switch = 0, crossfeed_indicator = 4, crossfeed_background = 8 };

int32_t crossfeed_click(int area, uint32_t) {
    move_switch(fuel_crossfeed_open, area == 0 ? 1 : 0);
    return 0;
}

void crossfeed_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    switch_pictures(g, crossfeed_switch, 2, fuel_crossfeed_open);
    indicator_pictures(g, crossfeed_indicator, fuel_crossfeed_open == 1);
}

} // namespace

ZT6K_GAUGE(fuel_crossfeed_zt6k, crossfeed_callback, crossfeed_click,
           gauge::elements(ZT6K_SWITCH_2(3587, 15, 10, 0), ZT6K_INDICATOR(3581, 15, 45),
                           gauge::static_image(3586, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(15, 10, 25, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(15, 25, 25, 15, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE)));

namespace {

// ================================================================ feed-line pressure
// vormelik fuel_press_zt6k

enum PressElement : unsigned { press_lh_needle, press_rh_needle, press_background };

template <int16_t* Shown>
double press_needle(ELEMENT_HEADER*) {
    if (*Shown < 0) *Shown = 0;
    if (*Shown > 500) *Shown = 500;
    return *Shown;
}

// 0 at 150 degrees left of the top, 250 straight up, 500 at 150 degrees right.
constexpr NONLINEARITY press_dial[] = {
    {18, 76, 0, 0}, {14, 36, 100, 0}, {40, 14, 200, 0}, {68, 14, 300, 0}, {94, 36, 400, 0}, {90, 76, 500, 0},
};

int16_t decayed(int16_t p, bool demand) {
    const int16_t step = demand ? 10 : 3;
    return p < step ? 0 : static_cast<int16_t>(p - step);
}

int16_t fed(const FeedSide& s) {
    const int16_t p = s.press;
    if (s.pump_a_on) return p >= 245 ? 250 : static_cast<int16_t>(p + 5);
    if (s.pump_b_on || s.pump_c_on || s.pump_d_on) {
        if (p <= 240) return static_cast<int16_t>(p + 10);
        if (s.demand) return p >= 260 ? static_cast<int16_t>(p - 10) : 250;
        return p >= 253 ? static_cast<int16_t>(p - 3) : 250;
    }
    return decayed(p, s.demand);
}

// A line with no pump of its own copies the other line through an open
// crossfeed, but only when a pump on that side keeps it up: two dry lines
// would otherwise hold each other's pressure for ever.
void feed_line(FeedSide& s, const FeedSide& o) {
    if (o.lp_valve == 1 && fuel_crossfeed_open == 1 && !s.any_pump() && o.any_pump())
        s.press = o.press;
    else if (s.lp_valve == 1)
        s.press = fed(s);
    else
        s.press = decayed(s.press, s.demand);
}

void press_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_eng1_n2_pct);
    host::lookup(mv_eng2_n2_pct);
    const bool run1 = mv_value(mv_eng1_n2_pct) > 20;
    const bool run2 = mv_value(mv_eng2_n2_pct) > 20;
    fuel_lh_demand = run1 || (fuel_crossfeed_open == 1 && run2);
    fuel_rh_demand = run2 || (fuel_crossfeed_open == 1 && run1);
    feed_line(sides[0], sides[1]);
    feed_line(sides[1], sides[0]);
    if (elec_ac26_powered == 1) {
        fuel_lh_press_shown = fuel_lh_press;
        fuel_rh_press_shown = fuel_rh_press;
    }
}

constexpr int32_t press_needle_speed = 6;

} // namespace

ZT6K_GAUGE(fuel_press_zt6k, press_callback, nullptr,
           gauge::elements(gauge::needle({3591, 54, 54, 4, 30, gauge::image::lit, 0,
                                          press_needle<&fuel_lh_press_shown>, press_needle_speed},
                                         press_dial),
                           gauge::needle({3592, 54, 54, 4, 30, gauge::image::lit, 0,
                                          press_needle<&fuel_rh_press_shown>, press_needle_speed},
                                         press_dial),
                           gauge::static_image(3590, 0, 0, gauge::image::plain)),
           gauge::no_areas, .help_id = 0xAB4E);

namespace {

// ================================================================ low-level and low-pressure lights
// vormelik fuel_lowlvl_lh_zt6k, fuel_lowlvl_rh_zt6k, fuel_lowpress_lh_zt6k, fuel_lowpress_rh_zt6k

enum LampElement : unsigned { lamp_picture, lamp_background };

// A test cannot start while the real low level holds; a second click ends it.
template <int Side>
int32_t lowlvl_click(int, uint32_t) {
    FeedSide& s = sides[Side];
    s.lowlvl_test = s.lowlvl_test == 0 && s.main_kg > low_level_kg ? 1 : 0;
    return 0;
}

template <int Side>
void lowlvl_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    FeedSide& s = sides[Side];
    s.lowlvl_lamp = dc() && (s.main_kg <= low_level_kg || s.lowlvl_test == 1);
    element_set_visible(g, lamp_picture, s.lowlvl_lamp == 1);
}

bool low_pressure_due(const FeedSide& s) { return s.press_shown <= low_pressure && s.hp_cock == 1; }

template <int Side>
int32_t lowpress_click(int, uint32_t) {
    FeedSide& s = sides[Side];
    s.lowpress_test = s.lowpress_test == 0 && !low_pressure_due(s) ? 1 : 0;
    return 0;
}

template <int Side>
void lowpress_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    FeedSide& s = sides[Side];
    s.lowpress_lamp = dc() && (low_pressure_due(s) || s.lowpress_test == 1);
    element_set_visible(g, lamp_picture, s.lowpress_lamp == 1);
}

constexpr auto lowlvl_elements = gauge::elements(gauge::icon(3594, 2, 2, gauge::image::bright_lamp),
                                                 gauge::static_image(3593, 0, 0, gauge::image::plain));
constexpr auto lowpress_elements = gauge::elements(gauge::icon(3596, 2, 2, gauge::image::bright_lamp),
                                                   gauge::static_image(3595, 0, 0, gauge::image::plain));
constexpr auto lamp_area = gauge::areas(gauge::area(0, 0, 37, 37, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(fuel_lowlvl_lh_zt6k, lowlvl_callback<0>, lowlvl_click<0>, lowlvl_elements, lamp_area);
ZT6K_GAUGE(fuel_lowlvl_rh_zt6k, lowlvl_callback<1>, lowlvl_click<1>, lowlvl_elements, lamp_area);
ZT6K_GAUGE(fuel_lowpress_lh_zt6k, lowpress_callback<0>, lowpress_click<0>, lowpress_elements, lamp_area);
ZT6K_GAUGE(fuel_lowpress_rh_zt6k, lowpress_callback<1>, lowpress_click<1>, lowpress_elements, lamp_area);
