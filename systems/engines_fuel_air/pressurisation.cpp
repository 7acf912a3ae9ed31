// Cabin pressurisation: the controller, the dual cabin altimeter, the cabin
// rate indicator and the excess-cabin-altitude panel.
//
//   vormelik pressu_cabinctrl_zt6k   selected cabin altitude, rate and baro
//                                    setting; its rings
//   vormelik pressu_alti_zt6k        cabin altitude and differential pressure
//   vormelik pressu_vsi_zt6k         relief valve and cabin rate
//   vormelik pressu_cabinxs_zt6k     excess cabin altitude and its warning
//                                    request, ground ventilation valve
//
// Once pressurised in flight the cabin moves toward the selected altitude at
// the selected rate; when the differential stays out of [0.08, 8.08] psi for
// 36 ticks the relief valve makes it follow the aircraft's own climb or
// descent. Unpressurised, an active cabin goes back to the aircraft's
// altitude at 500 ft/min, then follows it.
//
// Reads the bleed supply, `elec_dc_ess_powered`, `vsi_fpm` and the host's
// altitude, ground flag, door and throttles. Writes `press_cabin_alt_ft`,
// `press_cabin_alt_excess` and the request `warn_cabin_alt_latch`.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "instruments/basic_instruments.h"
#include "instruments/central_warning.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/pressurisation.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

// The four gauges share these values and two of them form a loop. The rate gauge turns the
// differential into a relief state and then a cabin rate; the altitude gauge adds that rate to the
// cabin altitude and works out the next differential. The cabin moves properly only while both
// gauges update.
int16_t press_sel_cabin_alt_ft = 0;
int16_t press_sel_rate_fpm = 500;
// Turns the two baro rings and nothing else; no altitude or pressure here is computed from it.
float press_baro_inhg = 29.9f;
// Written by the rate gauge and applied by the altitude gauge, so it may be one update old when
// used. Negative means the cabin descends.
int16_t press_cabin_rate_fpm = 0;
float press_cabin_dp_psi = 0.0f;
// Set while the cabin is pressurised in flight. It stays set afterwards so the cabin drifts back
// to the aircraft's altitude instead of jumping, and is cleared by an open door or on arrival.
uint8_t press_active = 0;
uint8_t press_relief_state = 0;
int32_t press_relief_deadline = 0;
uint8_t press_relief_armed = 0;
uint8_t press_gnd_vent_state = 0;
int32_t press_gnd_vent_deadline = 0;
uint8_t press_gnd_vent_armed = 0;
uint8_t press_man_cont_state = 0;
// Differential in thousandths of a psi, the unit of the dial table, and never negative.
uint16_t press_dp_shown = 0;
float press_aircraft_alt_shown = 0.0f;
float press_max_diff_alt = 0.0f;
// Keeps its last value when the selected altitude is outside the ring's range.
float press_max_diff_ring = 0.0f;
float press_baro_ring = 0.0f;

constexpr uint8_t relief_regulating = 0, relief_high = 1, relief_hold = 2, relief_low = 3;
constexpr uint8_t valve_closed = 0, valve_open = 1, valve_moving = 2;

bool ess() { return elec_dc_ess_powered == 1; }

// ================================================================ controller
// vormelik pressu_cabinctrl_zt6k

// A magnified ring shown for 50 ticks after its knob or window is touched.
struct MagnifiedRing {
    // Set by the mouse handler and consumed by the gauge update, which is the only place the
    // picture is shown or hidden.
    uint8_t touched = 0;
    uint8_t shown = 0;
    double start = 0;
};
MagnifiedRing alt_ring;
MagnifiedRing baro_ring;

// Values are positions in the element list of the gauge below, so the two must keep the same
// order.
enum CtrlElement : unsigned {
    rate_needle,
    magnified_baro_ring,
    magnified_alt_ring,
    sel_alt_needle,
    alt_ring_sprite,
    baro_ring_sprite,
    ctrl_face,
};

// Numbered by position in the gauge's area list; reordering one without the other sends clicks to
// the wrong knob.
enum CtrlArea : int { alt_down, alt_up, rate_down, rate_up, baro_down, baro_up, alt_window, baro_window };

// Each limit is tested before the step, so the end values can be reached: -1000 to 10000 ft by
// 100, and 50 to 2000 ft/min by 50. The start values are multiples of the steps, so the selections
// land exactly on those ends. A click on a window only brings up its ring and changes no setting.
int32_t ctrl_click(int area, uint32_t) {
    switch (area) {
    case alt_down:
        alt_ring.touched = 1;
        if (press_sel_cabin_alt_ft > -1000) press_sel_cabin_alt_ft = static_cast<int16_t>(press_sel_cabin_alt_ft - 100);
        break;
    case alt_up:
        alt_ring.touched = 1;
        if (press_sel_cabin_alt_ft < 10000) press_sel_cabin_alt_ft = static_cast<int16_t>(press_sel_cabin_alt_ft + 100);
        break;
    case rate_down:
        if (press_sel_rate_fpm > 50) press_sel_rate_fpm = static_cast<int16_t>(press_sel_rate_fpm - 50);
        break;
    case rate_up:
        if (press_sel_rate_fpm < 2000) press_sel_rate_fpm = static_cast<int16_t>(press_sel_rate_fpm + 50);
        break;
    case baro_down:
        baro_ring.touched = 1;
        if (press_baro_inhg >= 27.91) press_baro_inhg = static_cast<float>(press_baro_inhg - 0.01);
        break;
    case baro_up:
        baro_ring.touched = 1;
        if (press_baro_inhg < 31.94) press_baro_inhg = static_cast<float>(press_baro_inhg + 0.01);
        break;
    case alt_window: alt_ring.touched = 1; break;
    case baro_window: baro_ring.touched = 1; break;
    default: break;
    }
    return 0;
}

double rate_value(ELEMENT_HEADER*) { return press_sel_rate_fpm; }
double sel_alt_value(ELEMENT_HEADER*) { return press_sel_cabin_alt_ft; }
double max_diff_ring_value(ELEMENT_HEADER*) { return press_max_diff_ring; }
double baro_ring_value(ELEMENT_HEADER*) { return press_baro_ring; }
double no_offset(ELEMENT_HEADER*) { return 0.0; }

constexpr double magnified_ticks = 50;

// A touch while the ring is up takes the mark off, so the next frame starts
// the 50 ticks again.
void magnified_ring(GAUGEHDR* g, unsigned picture, MagnifiedRing& r) {
    const double now = tick_now();
    if (r.touched == 1 && r.shown == 0) {
        element_show(element_at(g, picture));
        r.start = now;
        r.shown = 1;
        r.touched = 0;
    } else if (r.touched == 1) {
        // The touch is deliberately left set and the picture stays visible; the next update then
        // takes the first branch and stores a new start. A ring shown at tick 100 and touched at
        // 130 therefore stays up until about 180 instead of 150.
        r.shown = 0;
    } else if (r.shown == 1 && now >= r.start + magnified_ticks) {
        element_hide(element_at(g, picture));
        r.shown = 0;
        r.touched = 0;
    }
}

void ctrl_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    magnified_ring(g, magnified_alt_ring, alt_ring);
    magnified_ring(g, magnified_baro_ring, baro_ring);
    // One inHg turns the ring by 85, with a fixed offset of -2: 29.9 gives -2 and 30.9 gives 83.
    press_baro_ring = static_cast<float>((press_baro_inhg - 29.9) * 20 * 4.25 - 2.0);
    // Maps the selection to a scale position, 2 units per 100 ft from 210 at zero. Selecting 5000
    // ft gives 310 and a ring value of (310 - 210) * 1.4372 = 143.72; -1000 ft gives 190 and about
    // -28.7.
    press_max_diff_alt = static_cast<float>(210 + 0.02 * press_sel_cabin_alt_ft);
    // Above 9000 ft selected the ring stays at its 9000 ft place.
    if (press_max_diff_alt >= 170 && press_max_diff_alt <= 390)
        press_max_diff_ring = static_cast<float>((press_max_diff_alt - 210) * 1.4372);
}

// Each entry is a needle tip position in pixels followed by the value it stands for; the needle is
// interpolated between neighbouring entries, so values must stay in ascending order.
constexpr NONLINEARITY rate_dial[] = {{30, 120, 50, 0}, {30, 30, 500, 0}, {120, 120, 2000, 0}};
constexpr NONLINEARITY sel_alt_dial[] = {
    {150, 260, -1000, 0}, {100, 240, 0, 0},    {60, 200, 1000, 0},  {40, 150, 2000, 0},
    {50, 100, 3000, 0},   {80, 60, 4000, 0},   {130, 40, 5000, 0},  {180, 40, 6000, 0},
    {230, 60, 7000, 0},   {260, 100, 8000, 0}, {270, 150, 9000, 0}, {250, 200, 10000, 0},
};

// Both sizes of ring turn about the same centre, so a magnified ring and its small one differ only
// in picture and flags and share one rotation callback.
constexpr gauge::SpriteSpec ring(uint32_t resource, uint32_t flags, ElementCallback rotation) {
    return {resource, 150, 150, 140, 140, flags, 0, 0, 0, no_offset, no_offset, rotation};
}

} // namespace

ZT6K_GAUGE(pressu_cabinctrl_zt6k, ctrl_callback, ctrl_click,
           gauge::elements(gauge::needle({2851, 60, 230, 4, 30, gauge::image::lit, 0, rate_value}, rate_dial),
                           gauge::sprite(ring(2852, gauge::image::hidden | gauge::image::plain, baro_ring_value)),
                           gauge::sprite(ring(2853, gauge::image::hidden | gauge::image::plain, max_diff_ring_value)),
                           gauge::needle({2854, 150, 150, 4, 60, gauge::image::lit, 0, sel_alt_value}, sel_alt_dial),
                           gauge::sprite(ring(2855, gauge::image::plain, max_diff_ring_value)),
                           gauge::sprite(ring(2856, gauge::image::plain, baro_ring_value)),
                           gauge::static_image(2850, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 250, 25, 40, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(45, 250, 25, 40, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(120, 250, 25, 40, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(145, 250, 25, 40, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(230, 250, 25, 40, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(255, 250, 25, 40, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(120, 20, 60, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(120, 180, 60, 30, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ================================================================ cabin altitude
// vormelik pressu_alti_zt6k

enum AltiElement : unsigned { dp_needle, aircraft_alt_needle, cabin_alt_needle, alti_face };

double dp_value(ELEMENT_HEADER*) { return press_dp_shown; }
double aircraft_alt_value(ELEMENT_HEADER*) { return press_aircraft_alt_shown; }
double cabin_alt_value(ELEMENT_HEADER*) { return press_cabin_alt_ft; }

bool airborne() { return mv_is_off(mv_on_ground); }
bool door_shut() { return mv_is_off(mv_door_open); }

// Runs once per update and adds a thousandth of the rate, so 500 ft/min moves the cabin 0.5 ft.
// The real speed depends on the update frequency: 1000 updates a minute give the nominal rate.
void climb_at_cabin_rate() { press_cabin_alt_ft = static_cast<float>(press_cabin_alt_ft + press_cabin_rate_fpm * 0.001); }

// Moves the cabin first and derives the differential from the new altitude afterwards, so the dial
// and the relief valve see a pressure that matches the cabin altitude shown.
void alti_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_altitude_ft);
    host::lookup(mv_on_ground);
    host::lookup(mv_door_open);
    const double aircraft = mv_value(mv_altitude_ft);
    press_aircraft_alt_shown = static_cast<float>(aircraft);

    // All four conditions are needed to pressurise; losing any one sends the cabin to the return
    // branch below.
    if (bleed_supply() && ess() && door_shut() && airborne()) {
        press_active = 1;
        if (press_relief_state == relief_regulating) {
            if (press_cabin_alt_ft == press_sel_cabin_alt_ft)
                press_cabin_alt_ft = press_sel_cabin_alt_ft;
            else
                climb_at_cabin_rate();
        } else if (vsi_fpm != 0) {
            // In relief the cabin holds still while the aircraft is level, even if a rate is still
            // stored.
            climb_at_cabin_rate();
        }
    } else {
        // Clearing the flag before the next test makes an open door equalise the cabin in this
        // same update.
        if (mv_value(mv_door_open) > 0) press_active = 0;
        // The 1 ft margin matches the one in cabin_rate, which gives zero inside it; the jump
        // below covers that last foot. With the aircraft at 1000 ft and the cabin at 1500, the
        // cabin sinks 0.5 ft per update to 1001 and is then set to 1000.
        if (press_active == 1 && std::fabs(press_cabin_alt_ft - aircraft) > 1) {
            climb_at_cabin_rate();
        } else {
            press_cabin_alt_ft = static_cast<float>(aircraft);
            press_active = 0;
        }
    }

    if (ess()) {
        const double diff = aircraft - press_cabin_alt_ft;
        // The factor falls with height above 21000 ft, and both formulas agree at 21000 so the
        // needle doesn't jump. At 20000 ft with the cabin at 5000 the result is 15000 * 0.000381 =
        // 5.715 psi; at 30000 ft it is 25000 * 0.00031845, about 7.96 psi.
        press_cabin_dp_psi = static_cast<float>(aircraft <= 21000 ? diff * 0.000381
                                                                  : diff * (0.000381 - (aircraft - 21000) * 6.95e-9));
    } else {
        press_cabin_dp_psi = 0.0f;
    }
    // Negative differentials are cut to zero before the unsigned conversion; 5.715 psi becomes
    // 5715.
    press_dp_shown = press_cabin_dp_psi < 0 ? 0 : to_u16(press_cabin_dp_psi * 1000);
}

constexpr NONLINEARITY dp_dial[] = {{40, 150, 0, 0}, {100, 40, 5000, 0}, {160, 150, 10000, 0}};
// There is no entry at 35000 ft, so the needle runs straight from the 30000 to the 40000 point.
constexpr NONLINEARITY alt_dial[] = {
    {100, 180, 0, 0},     {40, 160, 5000, 0},  {20, 100, 10000, 0}, {40, 40, 15000, 0}, {100, 20, 20000, 0},
    {160, 40, 25000, 0},  {180, 100, 30000, 0}, {160, 160, 40000, 0}, {120, 180, 50000, 0},
};
constexpr int32_t needle_speed = 6;

} // namespace

ZT6K_GAUGE(pressu_alti_zt6k, alti_callback, nullptr,
           gauge::elements(gauge::needle({2861, 100, 100, 4, 40, gauge::image::lit, 0, dp_value}, dp_dial),
                           gauge::needle({2862, 100, 100, 4, 70, gauge::image::lit, 0, aircraft_alt_value,
                                          needle_speed},
                                         alt_dial),
                           gauge::needle({2863, 100, 100, 4, 70, gauge::image::lit, 0, cabin_alt_value, needle_speed},
                                         alt_dial),
                           gauge::static_image(2860, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ================================================================ relief valve and cabin rate
// vormelik pressu_vsi_zt6k

enum VsiElement : unsigned { cabin_rate_needle, vsi_face };

double cabin_rate_value(ELEMENT_HEADER*) { return press_cabin_rate_fpm; }

constexpr double relief_ticks = 36;
constexpr int vsi_limit_fpm = 2000;
constexpr int return_rate_fpm = 500;

// The relief valve decides only when its timer fires, strictly past the deadline.
bool relief_fires() {
    // Called on every pass of a waiting condition; the armed flag marks a wait in progress, and
    // clearing it after firing lets the next pass begin a new one.
    tick_timer_arm(press_relief_deadline, press_relief_armed, relief_ticks);
    if (tick_now() <= press_relief_deadline) return false;
    press_relief_armed = 0;
    return true;
}

// Until the timer fires the previous state stays in force. Above 8.08 psi the outcome depends on
// the pressure at that moment: 8.085 keeps regulating, 8.10 holds the cabin and 8.20 opens to high
// relief. Back inside the band, or without bleed supply, regulation resumes at once and the wait
// is dropped.
void relief_valve() {
    if (bleed_supply() && press_cabin_dp_psi > 8.08) {
        if (relief_fires())
            press_relief_state = press_cabin_dp_psi > 8.11   ? relief_high
                                 : press_cabin_dp_psi > 8.09 ? relief_hold
                                                             : relief_regulating;
    } else if (bleed_supply() && press_cabin_dp_psi < 0.08) {
        if (relief_fires()) press_relief_state = relief_low;
    } else {
        press_relief_state = relief_regulating;
        press_relief_armed = 0;
    }
}

// In relief the cabin follows the aircraft, limited to 2000 ft/min.
int relief_rate(bool high) {
    if (vsi_fpm > vsi_limit_fpm) return vsi_limit_fpm;
    if (vsi_fpm < -vsi_limit_fpm) return -vsi_limit_fpm;
    // Converted only after the limits are tested, so the value is within 2000 either way and the
    // result fits the 16-bit rate.
    const int vsi = to_i32(vsi_fpm);
    // The selected rate is the least movement in the relieving direction. With 500 selected, high
    // relief gives 1500 for a 1500 ft/min climb but 500 in a descent; low relief gives -1500 for a
    // 1500 ft/min descent.
    return high ? std::max<int>(press_sel_rate_fpm, vsi) : std::min<int>(-press_sel_rate_fpm, vsi);
}

int cabin_rate(double aircraft) {
    if (airborne() && door_shut() && bleed_supply()) {
        switch (press_relief_state) {
        case relief_regulating:
            // The band of 1 ft either side stops the cabin hunting around the target. At the top
            // rate of 2000 ft/min a step is 2 ft, the full width of the band, so the cabin can't
            // step across it.
            if (press_cabin_alt_ft < press_sel_cabin_alt_ft - 1) return press_sel_rate_fpm;
            if (press_cabin_alt_ft > press_sel_cabin_alt_ft + 1) return -press_sel_rate_fpm;
            return 0;
        case relief_high: return relief_rate(true);
        case relief_low: return relief_rate(false);
        // Reached in the hold state, where the cabin altitude is frozen.
        default: return 0;
        }
    }
    if (press_active == 1 && press_cabin_alt_ft < aircraft - 1) return return_rate_fpm;
    if (press_active == 1 && press_cabin_alt_ft > aircraft + 1) return -return_rate_fpm;
    return 0;
}

void vsi_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_on_ground);
    host::lookup(mv_door_open);
    host::lookup(mv_altitude_ft);
    // Must come before the rate, which is chosen from the relief state decided here.
    relief_valve();
    press_cabin_rate_fpm = static_cast<int16_t>(cabin_rate(mv_value(mv_altitude_ft)));
}

constexpr NONLINEARITY cabin_rate_dial[] = {
    {20, 70, -2000, 0}, {25, 40, -1500, 0}, {40, 20, -1000, 0}, {55, 12, -500, 0}, {70, 10, 0, 0},
    {85, 12, 500, 0},   {100, 20, 1000, 0}, {115, 40, 1500, 0}, {120, 70, 2000, 0},
};

} // namespace

ZT6K_GAUGE(pressu_vsi_zt6k, vsi_callback, nullptr,
           gauge::elements(gauge::needle({2871, 70, 70, 4, 50, gauge::image::lit, 0, cabin_rate_value, needle_speed},
                                         cabin_rate_dial),
                           gauge::static_image(2870, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ================================================================ excess cabin altitude
// vormelik pressu_cabinxs_zt6k

enum CabinXsElement : unsigned {
    man_cont_open,
    man_cont_closed,
    gnd_vent_open,
    gnd_vent_closed,
    excess_lamp,
    cabinxs_background,
};

constexpr double gnd_vent_ticks = 150;
constexpr double excess_cabin_alt_ft = 10500;

// The closed picture must directly follow the open one in the element list, as it is found by
// adding one. A valve in transit, or a loss of essential power, leaves both dark.
void valve_pictures(GAUGEHDR* g, unsigned open_picture, uint8_t state) {
    element_set_visible(g, open_picture, ess() && state == valve_open);
    element_set_visible(g, open_picture + 1, ess() && state == valve_closed);
}

// A target that changes during a transit is reached at the same deadline.
void ground_ventilation() {
    host::lookup(mv_throttle1_fraction);
    host::lookup(mv_throttle2_fraction);
    const bool open = mv_is_on(mv_on_ground) && mv_value(mv_throttle1_fraction) < 0.95 &&
                      mv_value(mv_throttle2_fraction) < 0.95 && ess();
    const uint8_t target = open ? valve_open : valve_closed;
    const uint8_t other_end = open ? valve_closed : valve_open;
    // Arms only from a settled position at the wrong end. The state then becomes moving, so later
    // passes don't push the deadline back. For a valve that starts to open at tick 1000 and whose
    // throttles go to 0.95 at 1100, the move ends at about 1150 with the valve closed.
    if (press_gnd_vent_state == other_end) tick_timer_arm(press_gnd_vent_deadline, press_gnd_vent_armed, gnd_vent_ticks);
    // With no move under way the valve already stands at its target.
    if (press_gnd_vent_armed == 0) return;
    if (tick_timer_due(press_gnd_vent_deadline)) {
        press_gnd_vent_state = target;
        press_gnd_vent_armed = 0;
    } else {
        press_gnd_vent_state = valve_moving;
    }
}

void cabinxs_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_on_ground);
    valve_pictures(g, gnd_vent_open, press_gnd_vent_state);
    valve_pictures(g, man_cont_open, press_man_cont_state);
    ground_ventilation();
    // Exactly 10500 ft doesn't count. Without essential power the flag drops to 0, which also puts
    // out the lamp and stops the request.
    press_cabin_alt_excess = ess() && press_cabin_alt_ft > excess_cabin_alt_ft ? 1 : 0;
    const bool excess = ess() && press_cabin_alt_excess == 1;
    if (excess) warn_request(warn_cabin_alt_latch);
    element_set_visible(g, excess_lamp, excess);
    // The code itself is released by the excess-cabin-altitude light.
    if (warn_cabin_alt_latch == 2 && press_cabin_alt_excess != 1) warn_cabin_alt_latch = 0;
}

} // namespace

ZT6K_GAUGE(pressu_cabinxs_zt6k, cabinxs_callback, nullptr,
           gauge::elements(gauge::icon(2881, 30, 20, gauge::image::lamp), gauge::icon(2882, 30, 20, gauge::image::lamp),
                           gauge::icon(2883, 130, 20, gauge::image::lamp), gauge::icon(2884, 130, 20, gauge::image::lamp),
                           gauge::icon(2885, 210, 20, gauge::image::bright_lamp),
                           gauge::static_image(2880, 0, 0, gauge::image::plain)),
           gauge::no_areas);
