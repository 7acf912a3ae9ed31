// The throttle quadrant: both throttle levers (eleven click zones each), the
// HP and LP fuel cocks of each engine, and the small read-out that shows both
// throttle settings for two seconds after they move.
//
//   vormelik eng_throttles_zt6k   both levers; pictures from the host lever positions
//   vormelik fuel_hp_left_zt6k    engine-1 HP cock; switches the host fuel lever
//   vormelik fuel_hp_right_zt6k   engine-2 HP cock
//   vormelik fuel_bp_left_zt6k    engine-1 LP cock
//   vormelik fuel_bp_right_zt6k   engine-2 LP cock
//   vormelik th_val_zt6k          throttle read-out
//
// Reads the host levers, throttle fractions and fuel levers, the tick counter,
// and the engine-1 fire bytes `eng1_fire_burning` and `eng1_extinguisher_fired`
// (a burning engine 1 is drawn after the engine-2 lever; a discharged one at idle).
// Writes the cocks `fuel_lh_hp_cock`, `fuel_rh_hp_cock`, `fuel_lh_bp_cock`,
// `fuel_rh_bp_cock` (clicks only) and sends the throttle and fuel-lever events.
#include <cmath>
#include <cstdint>

#include "contract/key_events.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/engines_fuel_air/throttles.h"

namespace {

uint32_t thr_eng1_lever_offset = 0; // 0 full travel .. 164 idle
uint32_t thr_eng2_lever_offset = 0;
uint32_t thval_eng1_hundreds = 0;
uint32_t thval_eng1_tens = 0;
uint32_t thval_eng1_units = 0;
uint32_t thval_eng2_hundreds = 0;
uint32_t thval_eng2_tens = 0;
uint32_t thval_eng2_units = 0;
uint8_t thval_sampled = 0;
int32_t thval_eng1_sample = 0;
int32_t thval_eng2_sample = 0;
uint8_t thval_show_state = 0; // 0 hidden, 1 shown until the deadline, 2 moved again while shown
int32_t thval_show_deadline = 0;
uint8_t thval_show_armed = 0;
uint8_t thval_mode = 0; // 0 automatic, 2 switched off with the OFF caption, 1 off
int32_t thval_off_deadline = 0;
uint8_t thval_off_armed = 0;

constexpr int32_t lever_idle_offset = 164;
constexpr double read_out_ticks = 36;

// ================================================================ levers
// vormelik eng_throttles_zt6k

enum LeverElement : unsigned {
    lever1,
    lever1_forward,
    lever1_reverse,
    lever2,
    lever2_forward,
    lever2_reverse,
    levers_background,
};

// A lever beyond full travel (either way) would give a negative offset: the
// picture stops at its end instead.
uint32_t lever_offset(double lever) {
    const int32_t offset = to_i32(lever_idle_offset - std::fabs(lever) / 100);
    return static_cast<uint32_t>(offset < 0 ? 0 : offset > lever_idle_offset ? lever_idle_offset : offset);
}

double fixed_x(ELEMENT_HEADER*) { return 1.0; }
double lever1_y(ELEMENT_HEADER*) { return thr_eng1_lever_offset; }
double lever2_y(ELEMENT_HEADER*) { return thr_eng2_lever_offset; }

constexpr gauge::ElementSpec lever_picture(uint32_t resource, int32_t x, uint32_t flags, ElementCallback y) {
    return gauge::moving_image({resource, x, 0, flags, 0, 0, 0, 0, 0, lever_idle_offset, fixed_x, y});
}

// Zone values: 90, 80, ... 10 percent of full travel, to the nearest unit.
constexpr uint32_t set_zone_values[9] = {14746, 13107, 11469, 9830, 8192, 6554, 4915, 3277, 1638};
constexpr int zones_per_lever = 11;
constexpr int32_t zone_height = 20;

struct LeverEvents {
    uint32_t full, set, cut;
};
constexpr LeverEvents lever_events[2] = {
    {key_throttle1_full, key_throttle1_set, key_throttle1_cut},
    {key_throttle2_full, key_throttle2_set, key_throttle2_cut},
};

int32_t throttle_click(int area, uint32_t) {
    const LeverEvents& e = lever_events[area / zones_per_lever];
    const int zone = area % zones_per_lever;
    if (zone == 0)
        host::trigger_key_event(e.full, 0);
    else if (zone == zones_per_lever - 1)
        host::trigger_key_event(e.cut, 0);
    else
        host::trigger_key_event(e.set, set_zone_values[zone - 1]);
    return 0;
}

constexpr gauge::AreaSpec zone(int lever, int k) {
    const int32_t cursor = k == 0 ? CURSOR_UPARROW : k == zones_per_lever - 1 ? CURSOR_DOWNARROW : CURSOR_HAND;
    return gauge::area(lever * 55, k * zone_height, 55, zone_height, cursor, MOUSE_LEFTSINGLE);
}

void throttles_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_throttle1_lever);
    host::lookup(mv_throttle2_lever);
    const double v1 = mv_value(mv_throttle1_lever);
    const double v2 = mv_value(mv_throttle2_lever);
    if (eng1_fire_burning == 1)
        thr_eng1_lever_offset = lever_offset(v2);
    else if (eng1_extinguisher_fired == 1)
        thr_eng1_lever_offset = lever_idle_offset;
    else
        thr_eng1_lever_offset = lever_offset(v1);
    thr_eng2_lever_offset = lever_offset(v2);
    element_set_visible(g, lever1_forward, !(v1 < 0));
    element_set_visible(g, lever1_reverse, v1 < 0);
    element_set_visible(g, lever2_forward, !(v2 < 0));
    element_set_visible(g, lever2_reverse, v2 < 0);
}

} // namespace

ZT6K_GAUGE(eng_throttles_zt6k, throttles_callback, throttle_click,
           gauge::elements(lever_picture(3501, 10, gauge::image::plain, lever1_y),
                           lever_picture(3502, 10, gauge::image::plain, lever1_y),
                           lever_picture(3503, 10, gauge::image::lamp, lever1_y),
                           lever_picture(3501, 65, gauge::image::plain, lever2_y),
                           lever_picture(3502, 65, gauge::image::plain, lever2_y),
                           lever_picture(3503, 65, gauge::image::lamp, lever2_y),
                           gauge::static_image(3500, 0, 0, gauge::image::plain)),
           gauge::areas(zone(0, 0), zone(0, 1), zone(0, 2), zone(0, 3), zone(0, 4), zone(0, 5), zone(0, 6),
                        zone(0, 7), zone(0, 8), zone(0, 9), zone(0, 10), zone(1, 0), zone(1, 1), zone(1, 2),
                        zone(1, 3), zone(1, 4), zone(1, 5), zone(1, 6), zone(1, 7), zone(1, 8), zone(1, 9),
                        zone(1, 10)));

namespace {

// ================================================================ fuel cocks
// vormelik fuel_hp_left_zt6k, fuel_hp_right_zt6k, fuel_bp_left_zt6k, fuel_bp_right_zt6k

struct CockSide {
    uint8_t& hp;
    uint8_t& bp;
    MODULE_VAR& fuel_lever;
    uint32_t fuel_on, fuel_off;
};
const CockSide cock_sides[2] = {
    {fuel_lh_hp_cock, fuel_lh_bp_cock, mv_eng1_fuel_lever, key_eng1_fuel_on, key_eng1_fuel_off},
    {fuel_rh_hp_cock, fuel_rh_bp_cock, mv_eng2_fuel_lever, key_eng2_fuel_on, key_eng2_fuel_off},
};

bool fuel_lever_on(MODULE_VAR& lever) {
    host::lookup(lever);
    return mv_value(lever) >= 0.5;
}

enum HpCockElement : unsigned { hp_open, hp_shut, hp_background };

// The host fuel lever opens only through the HP cock with both cocks open,
// and either cock shut closes it; the events repeat until the host follows.
template <int Side>
void hp_cock_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const CockSide& s = cock_sides[Side];
    const bool open = s.hp == 1;
    element_set_visible(g, hp_open, open);
    element_set_visible(g, hp_shut, !open);
    const bool lever_on = fuel_lever_on(s.fuel_lever);
    if (open && !lever_on && s.bp == 1) host::trigger_key_event(s.fuel_on, 0);
    if (!open && lever_on) host::trigger_key_event(s.fuel_off, 0);
}

template <int Side>
int32_t hp_cock_click(int, uint32_t) {
    uint8_t& hp = cock_sides[Side].hp;
    hp = hp == 0 ? 1 : 0;
    return 0;
}

enum BpCockElement : unsigned { bp_shut, bp_background };

template <int Side>
void bp_cock_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const CockSide& s = cock_sides[Side];
    element_set_visible(g, bp_shut, s.bp != 1);
    if (s.bp != 1 && fuel_lever_on(s.fuel_lever)) host::trigger_key_event(s.fuel_off, 0);
}

template <int Side>
int32_t bp_cock_click(int area, uint32_t) {
    uint8_t& bp = cock_sides[Side].bp;
    if (area == 0 && bp == 0) bp = 1;
    if (area == 1 && bp == 1) bp = 0;
    return 0;
}

constexpr auto hp_cock_elements = gauge::elements(gauge::icon(3511, 4, 4, gauge::image::plain),
                                                  gauge::icon(3512, 4, 4, gauge::image::lamp),
                                                  gauge::static_image(3510, 0, 0, gauge::image::plain));
constexpr auto hp_cock_areas = gauge::areas(gauge::area(0, 0, 62, 62, CURSOR_HAND, MOUSE_LEFTSINGLE));
constexpr auto bp_cock_elements = gauge::elements(gauge::icon(3521, 0, 0, gauge::image::lamp),
                                                  gauge::static_image(3520, 0, 0, gauge::image::plain));
constexpr auto bp_cock_areas = gauge::areas(gauge::area(0, 0, 35, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                                            gauge::area(0, 30, 35, 30, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(fuel_hp_left_zt6k, hp_cock_callback<0>, hp_cock_click<0>, hp_cock_elements, hp_cock_areas);
ZT6K_GAUGE(fuel_hp_right_zt6k, hp_cock_callback<1>, hp_cock_click<1>, hp_cock_elements, hp_cock_areas);
ZT6K_GAUGE(fuel_bp_left_zt6k, bp_cock_callback<0>, bp_cock_click<0>, bp_cock_elements, bp_cock_areas);
ZT6K_GAUGE(fuel_bp_right_zt6k, bp_cock_callback<1>, bp_cock_click<1>, bp_cock_elements, bp_cock_areas);

namespace {

// ================================================================ throttle read-out
// vormelik th_val_zt6k

enum ReadOutElement : unsigned {
    digit_eng1_hundreds,
    digit_eng1_tens,
    digit_eng1_units,
    digit_eng2_hundreds,
    digit_eng2_tens,
    digit_eng2_units,
    off_caption,
    read_out_background,
};
constexpr unsigned digit_count = 6;

template <const uint32_t* Digit>
double digit_y(ELEMENT_HEADER*) {
    return *Digit;
}

constexpr gauge::ElementSpec digit_strip(uint32_t resource, int32_t x, ElementCallback y) {
    return gauge::moving_image({resource, x, 8, gauge::image::lamp, 0, 0, 0, 0, 0, 10, fixed_x, y});
}

int32_t read_out_click(int, uint32_t) {
    if (thval_mode == 0) {
        thval_mode = 2;
    } else {
        thval_mode = 0;
        thval_show_state = 1;
    }
    return 0;
}

// Every digit by truncation: 0.87 reads 0 8 7, never rounded up.
void read_out_digits(double fraction, uint32_t& hundreds, uint32_t& tens, uint32_t& units) {
    const double a = std::fabs(fraction);
    hundreds = to_u32(a);
    tens = to_u32(a * 10 - hundreds * 10.0);
    units = to_u32(a * 100 - (tens * 10.0 + hundreds * 100.0));
}

void show_digits(GAUGEHDR* g, bool on) {
    for (unsigned i = 0; i < digit_count; ++i) element_set_visible(g, digit_eng1_hundreds + i, on);
}

void detect_movement(double f1, double f2) {
    const int32_t now1 = to_i32(f1 * 100);
    const int32_t now2 = to_i32(f2 * 100);
    if (thval_sampled == 0) {
        thval_eng1_sample = now1;
        thval_eng2_sample = now2;
        thval_sampled = 1;
        return;
    }
    if (now1 != thval_eng1_sample || now2 != thval_eng2_sample) {
        thval_show_state = thval_show_state == 0 ? 1 : 2;
        thval_sampled = 0;
    }
}

void automatic_display(GAUGEHDR* g) {
    if (thval_show_state == 1 && !thval_show_armed) tick_timer_arm(thval_show_deadline, thval_show_armed, read_out_ticks);
    // A move seen before the window was opened (the read-out switched back on
    // in the same frame) opens it as well; otherwise the digits would never show again.
    if (thval_show_state == 2) {
        thval_show_armed = 0;
        tick_timer_arm(thval_show_deadline, thval_show_armed, read_out_ticks);
        thval_show_state = 1;
    }
    if (thval_show_state == 1 && thval_show_armed) {
        if (!tick_timer_due(thval_show_deadline)) {
            show_digits(g, true);
        } else {
            show_digits(g, false);
            thval_show_state = 0;
            thval_show_armed = 0;
        }
    }
}

void switched_off_display(GAUGEHDR* g) {
    show_digits(g, false);
    thval_show_state = 0;
    thval_show_armed = 0;
    if (thval_mode != 2) return;
    tick_timer_arm(thval_off_deadline, thval_off_armed, read_out_ticks);
    if (!tick_timer_due(thval_off_deadline)) {
        element_show(element_at(g, off_caption));
    } else {
        element_hide(element_at(g, off_caption));
        thval_mode = 1;
        thval_off_armed = 0;
    }
}

void read_out_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_throttle1_fraction);
    host::lookup(mv_throttle2_fraction);
    host::lookup(mv_tick_count);
    const double f1 = mv_value(mv_throttle1_fraction);
    const double f2 = mv_value(mv_throttle2_fraction);
    read_out_digits(f2, thval_eng2_hundreds, thval_eng2_tens, thval_eng2_units);
    if (eng1_fire_burning == 1) {
        read_out_digits(f1 < 0 ? -f2 : f2, thval_eng1_hundreds, thval_eng1_tens, thval_eng1_units);
    } else if (eng1_extinguisher_fired == 1) {
        thval_eng1_hundreds = thval_eng1_tens = thval_eng1_units = 0;
    } else {
        read_out_digits(f1, thval_eng1_hundreds, thval_eng1_tens, thval_eng1_units);
    }
    detect_movement(f1, f2);
    if (thval_mode == 0)
        automatic_display(g);
    else
        switched_off_display(g);
}

} // namespace

ZT6K_GAUGE(th_val_zt6k, read_out_callback, read_out_click,
           gauge::elements(digit_strip(3531, 10, digit_y<&thval_eng1_hundreds>),
                           digit_strip(3531, 24, digit_y<&thval_eng1_tens>),
                           digit_strip(3531, 38, digit_y<&thval_eng1_units>),
                           digit_strip(3531, 70, digit_y<&thval_eng2_hundreds>),
                           digit_strip(3531, 84, digit_y<&thval_eng2_tens>),
                           digit_strip(3531, 98, digit_y<&thval_eng2_units>),
                           gauge::icon(3532, 40, 8, gauge::image::lamp),
                           gauge::static_image(3530, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 123, 40, CURSOR_HAND, MOUSE_LEFTSINGLE)));
