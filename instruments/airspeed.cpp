// vormelik ias_zt6k and its repeater vormelik iasmini_zt6k: the airspeed
// indicator with the barber pole and two speed bugs, and behind it the
// reference-speed computer (VRF, take-off basis, V1, Vr, Vapp from the total
// weight and the flaps), the TAKE OFF / LANDING SPEEDS presets, the read-out
// window and the take-off callouts.
//
// Reads `mv_indicated_airspeed`, `mv_max_speed_x128`, `mv_flaps_lh_deg`,
// `mv_spoiler_lh_pos`, `mv_on_ground`, `mv_throttle1_fraction`,
// `mv_throttle2_fraction`, the tick counter, the calculator's total weight and
// `airbrake_transit_threshold`. Writes `calc_total_weight_kg`, `ias_vrf_kt`
// and its own needles, bugs and read-out. Sounds: V80KTS, V1KTS, VRKTS. The
// instrument needs no power. The repeater computes nothing: it draws the main
// gauge's values and its clicks move the same bugs and buttons.
#include "instruments/airspeed.h"

#include <algorithm>
#include <cstdint>

#include "instruments/digit_drums.h"
#include "instruments/instrument_parts.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"
#include "module/sound.h"
#include "systems/power_hydraulics/flight_controls.h"

namespace {

// State shared by both faces: ias_callback and clicks on either gauge write it, the element
// callbacks draw it. The starting figures hold until one of these replaces them.
double ias_shown_kt = 40.0;
double ias_barber_kt = 40.0;
uint32_t ias_bug_low_kt = 45;
uint32_t ias_bug_high_kt = 90;
double ias_vrf_corr_kt = 0.0;
double ias_to_basis_kt = 136.0;
double ias_vapp_kt = 125.0;
double ias_v1_kt = 122.0;
uint32_t ias_vr_kt = 134;
// A click sets a request, which stays 1 until the button's light goes out. The matching armed flag
// says that the bugs are already set for this press and the deadline is running.
uint8_t ias_to_btn_req = 0;
uint8_t ias_ldg_btn_req = 0;
uint8_t ias_to_btn_armed = 0;
uint8_t ias_ldg_btn_armed = 0;
int32_t ias_to_btn_deadline = 0;
int32_t ias_ldg_btn_deadline = 0;
uint8_t ias_readout_on = 0;
// Tens and units of VRF, tens and units of the lower line.
uint8_t ias_upper_tens = 0, ias_upper_units = 0, ias_lower_tens = 0, ias_lower_units = 0;
uint8_t ias_call_done[3] = {0, 0, 0};

constexpr double button_ticks = 36;

// Positions in the element list of ias_zt6k, passed to element_set_visible: an element added or
// moved there has to be added or moved here too.
enum IasElement : unsigned {
    upper_hundreds, upper_tens, upper_units,
    lower_hundreds, lower_tens, lower_units,
    labels_in_flight, labels_on_ground,
    landing_button_lit, take_off_button_lit,
    upper_bug, lower_bug, barber_pole, airspeed_needle, ias_dial,
};

// Dial points shared by every needle of both faces; the bugs use 80 to 250 kt.
constexpr NONLINEARITY speed_scale[] = {
    {0, 0, 0, 46},    {0, 0, 60, 58},   {0, 0, 70, 71},   {0, 0, 80, 87},   {0, 0, 100, 117}, {0, 0, 120, 148},
    {0, 0, 130, 164}, {0, 0, 140, 181}, {0, 0, 160, 212}, {0, 0, 170, 226}, {0, 0, 180, 239}, {0, 0, 190, 250},
    {0, 0, 200, 259}, {0, 0, 250, 290}, {0, 0, 300, 323}, {0, 0, 350, 354}, {0, 0, 400, 386}};
// The rows of speed_scale from 80 to 250 kt, repeated unchanged, so a bug set to 120 points where
// the needle points at 120. A change to those rows belongs in both tables.
constexpr NONLINEARITY bug_scale[] = {
    {0, 0, 80, 87},   {0, 0, 100, 117}, {0, 0, 120, 148}, {0, 0, 130, 164}, {0, 0, 140, 181}, {0, 0, 160, 212},
    {0, 0, 170, 226}, {0, 0, 180, 239}, {0, 0, 190, 250}, {0, 0, 200, 259}, {0, 0, 250, 290}};

// ---------------------------------------------------------------- element callbacks

// Every speed the window shows lies between 100 and 199.
double readout_hundreds(ELEMENT_HEADER*) { return 1.0; }
double readout_upper_tens(ELEMENT_HEADER*) { return ias_upper_tens; }
double readout_upper_units(ELEMENT_HEADER*) { return ias_upper_units; }
double readout_lower_tens(ELEMENT_HEADER*) { return ias_lower_tens; }
double readout_lower_units(ELEMENT_HEADER*) { return ias_lower_units; }

double upper_bug_value(ELEMENT_HEADER*) { return instrument::clamp_in_place<uint32_t>(ias_bug_high_kt, 80, 250); }
double lower_bug_value(ELEMENT_HEADER*) { return instrument::clamp_in_place<uint32_t>(ias_bug_low_kt, 80, 250); }
double barber_value(ELEMENT_HEADER*) { return instrument::clamp_in_place(ias_barber_kt, 0.0, 400.0); }
double airspeed_value(ELEMENT_HEADER*) { return instrument::clamp_in_place(ias_shown_kt, 0.0, 400.0); }

double repeater_upper_bug(ELEMENT_HEADER*) { return ias_bug_high_kt; }
double repeater_lower_bug(ELEMENT_HEADER*) { return ias_bug_low_kt; }
double repeater_barber(ELEMENT_HEADER*) { return ias_barber_kt; }
double repeater_airspeed(ELEMENT_HEADER*) { return ias_shown_kt; }

// ---------------------------------------------------------------- mouse callbacks

enum IasArea : int { lower_bug_down, lower_bug_up, upper_bug_down, upper_bug_up, landing_speeds, take_off_speeds, readout_toggle };

// The bugs keep three knots apart: pushing one into the other carries both.
int32_t ias_click(int area, uint32_t) {
    // The area numbers are positions in the gauges' area lists. Both lists begin with the six of
    // bug_areas, so one handler serves both; the seventh, readout_toggle, exists on the main face.
    switch (area) {
    case lower_bug_down:
        // At or below 80 the bug goes to 80, so the first click lifts it from the starting 45.
        // Moving away from the upper bug needs no carrying.
        ias_bug_low_kt = ias_bug_low_kt <= 80 ? 80 : ias_bug_low_kt - 1;
        break;
    case lower_bug_up:
        if (ias_bug_low_kt >= 247) {
            ias_bug_low_kt = 247;
        } else if (ias_bug_high_kt > ias_bug_low_kt + 3) {
            // With the bugs at 100 and 104 the lower one steps alone to 101; at 100 and 103 the
            // branch below moves both, to 101 and 104.
            ++ias_bug_low_kt;
        } else {
            ++ias_bug_low_kt;
            ++ias_bug_high_kt;
        }
        break;
    case upper_bug_down:
        // 83 is the lowest upper bug that leaves the lower one its 80. Above it, bugs at 100 and
        // 103 go to 99 and 102.
        if (ias_bug_high_kt <= 83) {
            ias_bug_high_kt = 83;
        } else if (ias_bug_low_kt + 3 < ias_bug_high_kt) {
            --ias_bug_high_kt;
        } else {
            --ias_bug_high_kt;
            --ias_bug_low_kt;
        }
        break;
    case upper_bug_up:
        ias_bug_high_kt = ias_bug_high_kt >= 250 ? 250 : ias_bug_high_kt + 1;
        break;
    // A click just posts the request; run_preset_button acts on it in the next pre-update, after
    // the speeds are recomputed. Another click while the button is lit changes nothing.
    case landing_speeds: ias_ldg_btn_req = 1; break;
    case take_off_speeds: ias_to_btn_req = 1; break;
    case readout_toggle: ias_readout_on = ias_readout_on ? 0 : 1; break;
    default: break;
    }
    return 0;
}

// ---------------------------------------------------------------- gauge callback

void follow_airspeed(double s) {
    // The needle climbs at most 10 kt a frame and drops at once.
    if (s - 10.0 > ias_shown_kt)
        ias_shown_kt += 10.0;
    else
        ias_shown_kt = s;
    host::lookup(mv_max_speed_x128);
    // The variable holds 128 times the speed: 38400 stands for 300 kt.
    ias_barber_kt = mv_value(mv_max_speed_x128) / 128.0;
}

// Must run before the presets, the read-out and the callouts, which use its results. With VRF 140
// and a correction of 3, flaps at 15 give a basis of 134, Vapp 150, V1 127.3 and Vr 132.
void compute_reference_speeds() {
    host::execute_calculator_code("(A:TOTAL WEIGHT,kilogram)", &calc_total_weight_kg);
    const double w = calc_total_weight_kg * 0.001;
    ias_vrf_kt = line_interp(w, 34, 52, 127, 152);
    ias_vrf_corr_kt = line_interp(w, 34, 52, 5, 1);
    const double vrf = ias_vrf_kt, corr = ias_vrf_corr_kt;
    host::lookup(mv_flaps_lh_deg);
    const double f = mv_value(mv_flaps_lh_deg);
    // Each test is an upper limit and the first that holds wins, so the order must stay ascending.
    // Flaps passing 9.5 already use the figures of the band up to 19.
    if (f <= 4) {
        ias_to_basis_kt = vrf, ias_vapp_kt = vrf + 15;
    } else if (f <= 9) {
        ias_to_basis_kt = vrf - corr, ias_vapp_kt = vrf + 15;
    } else if (f <= 19) {
        ias_to_basis_kt = vrf - corr - 3, ias_vapp_kt = vrf + 10;
    } else if (f <= 29) {
        ias_to_basis_kt = vrf - corr - 6, ias_vapp_kt = vrf + 4;
    } else if (f <= 34) {
        ias_to_basis_kt = vrf - corr - 8, ias_vapp_kt = vrf + 2;
    } else if (f <= 39) {
        host::lookup(mv_spoiler_lh_pos);
        ias_to_basis_kt = vrf - corr - 8;
        ias_vapp_kt = mv_value(mv_spoiler_lh_pos) > airbrake_transit_threshold ? vrf + 5 : vrf;
    } else {
        ias_to_basis_kt = vrf + 5, ias_vapp_kt = vrf - 5;
    }
    ias_v1_kt = 0.95 * ias_to_basis_kt;
    ias_vr_kt = to_u32(ias_to_basis_kt - 2);
}

// A preset sets the bugs once per press, then lights its button for 36 ticks.
void run_preset_button(GAUGEHDR* gauge, uint8_t& request, uint8_t& armed, int32_t& deadline, unsigned lit_picture,
                       void (*set_bugs)()) {
    if (request != 1) return;
    // True on the first frame of a press. Later frames skip it, so a bug moved by hand while the
    // button is lit stays where it was put.
    if (!armed) {
        set_bugs();
        tick_timer_arm(deadline, armed, button_ticks);
    }
    if (!tick_timer_due(deadline)) {
        element_set_visible(gauge, lit_picture, true);
    } else {
        element_set_visible(gauge, lit_picture, false);
        // Both flags are cleared together: a request left at 1 would start the preset again on the
        // next frame, and an armed flag left set would keep the next press from setting the bugs.
        request = 0;
        armed = 0;
    }
}

void take_off_bugs() {
    // Set first, because the upper bug is measured from it: a basis of 134 gives bugs at 134 and
    // 150, one of 149 gives 149 and 152.
    ias_bug_low_kt = to_u32(ias_to_basis_kt);
    ias_bug_high_kt = std::max<uint32_t>(ias_bug_low_kt + 3, 150);
}

void landing_bugs() {
    ias_bug_low_kt = to_u32(ias_vrf_kt);
    ias_bug_high_kt = std::max(to_u32(ias_vrf_kt + 25), ias_bug_low_kt + 3);
}

// A speed below 100 kt would make the tens negative: a drum shows 0 to 9 only.
uint8_t readout_digit(double v) { return static_cast<uint8_t>(std::clamp(to_i32(v), 0, 9)); }

void show_readout(GAUGEHDR* gauge) {
    const bool on = ias_readout_on == 1;
    for (unsigned e : {upper_hundreds, upper_tens, upper_units, lower_hundreds, lower_tens, lower_units})
        element_set_visible(gauge, e, on);
    if (!on) {
        element_set_visible(gauge, labels_in_flight, false);
        element_set_visible(gauge, labels_on_ground, false);
        return;
    }
    const double vrf = ias_vrf_kt;
    // The fixed hundreds digit stands for 100, so 10 is taken off the tens: 142 gives 4 here, and
    // 142 - (40 + 100) = 2 for the units.
    ias_upper_tens = readout_digit(vrf / 10 - 10);
    ias_upper_units = readout_digit(vrf - (10.0 * to_i32(vrf / 10 - 10) + 100));
    host::lookup(mv_on_ground);
    const bool on_ground = mv_is_on(mv_on_ground);
    if (on_ground) {
        // Vr is unsigned; a signed copy lets the tens go negative below 100 kt instead of
        // wrapping, so the clamp brings them to 0.
        const int64_t vr = ias_vr_kt;
        const int64_t tens = vr / 10 - 10;
        ias_lower_tens = static_cast<uint8_t>(std::clamp<int64_t>(tens, 0, 9));
        ias_lower_units = static_cast<uint8_t>(std::clamp<int64_t>(vr - (10 * tens + 100), 0, 9));
    } else {
        const double vapp = ias_vapp_kt;
        ias_lower_tens = readout_digit(vapp / 10 - 10);
        ias_lower_units = readout_digit(vapp - (10.0 * to_i32(vapp / 10 - 10) + 100));
    }
    element_set_visible(gauge, labels_on_ground, on_ground);
    element_set_visible(gauge, labels_in_flight, !on_ground);
}

// The sound is held as the address of its global pointer and read when the call is due, so the
// buffer of that moment is played.
struct Callout {
    SoundBuffer* const* sound;
    double at_kt;
};

// Each take-off run calls 80 kt, V1 and Vr once; pulling the throttles back or
// leaving the ground makes the next run call them again.
void take_off_callouts(double s) {
    host::lookup(mv_on_ground);
    host::lookup(mv_throttle1_fraction);
    host::lookup(mv_throttle2_fraction);
    // One throttle at 0.8 or more is enough, so the run ends when both are below it or the
    // aircraft leaves the ground.
    const bool take_off_run = mv_is_on(mv_on_ground) &&
                              (mv_value(mv_throttle1_fraction) >= 0.8 || mv_value(mv_throttle2_fraction) >= 0.8);
    if (!take_off_run) {
        std::fill(std::begin(ias_call_done), std::end(ias_call_done), 0);
        return;
    }
    // Built afresh each frame, because V1 and Vr follow the weight and the flaps. The order is
    // that of ias_call_done.
    const Callout calls[] = {{&snd_v80kts, 80.0}, {&snd_v1kts, ias_v1_kt}, {&snd_vrkts, static_cast<double>(ias_vr_kt)}};
    for (unsigned i = 0; i < 3; ++i) {
        // Whatever is due is called at once: throttles advanced at 90 kt bring the 80 kt call in
        // that same frame. With the comparison negated, a NaN speed calls nothing.
        if (ias_call_done[i] || !(s >= calls[i].at_kt)) continue;
        snd_play(*calls[i].sound, SND_ONCE);
        ias_call_done[i] = 1;
    }
}

void ias_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_indicated_airspeed);
    // The callouts get this airspeed itself, not ias_shown_kt, so the needle's limited climb does
    // not delay them.
    const double s = mv_value(mv_indicated_airspeed);
    follow_airspeed(s);
    compute_reference_speeds();
    run_preset_button(gauge, ias_to_btn_req, ias_to_btn_armed, ias_to_btn_deadline, take_off_button_lit, take_off_bugs);
    run_preset_button(gauge, ias_ldg_btn_req, ias_ldg_btn_armed, ias_ldg_btn_deadline, landing_button_lit, landing_bugs);
    show_readout(gauge);
    take_off_callouts(s);
}

// Empty, so the repeater shows what ias_callback last stored, and a preset clicked on it takes
// effect when the main gauge next updates.
void iasmini_callback(GAUGEHDR*, uint32_t, uintptr_t) {}

constexpr gauge::ElementSpec readout_digit_element(int32_t x, int32_t y, ElementCallback value) {
    return gauge::moving_image({2010, x, y, gauge::image::hidden | gauge::image::plain, 0, 0, 0, 1, 0, 10,
                                drum_fixed_x, value});
}

template <size_t N>
constexpr gauge::ElementSpec speed_needle(uint32_t resource, ElementCallback value, const NONLINEARITY (&scale)[N]) {
    return gauge::needle({resource, 103, 103, 6, 80, gauge::image::plain, 0, value}, scale);
}

// In the order of the first six IasArea values. The bug areas repeat while the mouse button is
// held; the two presets take single clicks.
constexpr auto bug_areas = gauge::areas(
    gauge::area(40, 20, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
    gauge::area(70, 20, 30, 30, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
    gauge::area(106, 20, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
    gauge::area(136, 20, 30, 30, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
    gauge::area(136, 160, 40, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(30, 160, 40, 30, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

// The elements follow the order of IasElement and the areas that of IasArea; the extra area at the
// end is readout_toggle.
ZT6K_GAUGE(ias_zt6k, ias_callback, ias_click,
           gauge::elements(readout_digit_element(80, 120, readout_hundreds),
                           readout_digit_element(92, 120, readout_upper_tens),
                           readout_digit_element(104, 120, readout_upper_units),
                           readout_digit_element(80, 136, readout_hundreds),
                           readout_digit_element(92, 136, readout_lower_tens),
                           readout_digit_element(104, 136, readout_lower_units),
                           gauge::icon(2011, 60, 120, gauge::image::hidden | gauge::image::plain),
                           gauge::icon(2012, 60, 120, gauge::image::hidden | gauge::image::plain),
                           gauge::icon(2013, 136, 160, gauge::image::lit_lamp),
                           gauge::icon(2014, 30, 160, gauge::image::lit_lamp),
                           speed_needle(2015, upper_bug_value, bug_scale),
                           speed_needle(2016, lower_bug_value, bug_scale),
                           speed_needle(2017, barber_value, speed_scale),
                           speed_needle(2018, airspeed_value, speed_scale),
                           gauge::static_image(2000, 0, 0, gauge::image::plain)),
           gauge::areas(bug_areas[0], bug_areas[1], bug_areas[2], bug_areas[3], bug_areas[4], bug_areas[5],
                        gauge::area(80, 110, 46, 46, CURSOR_HAND, MOUSE_LEFTSINGLE)));

ZT6K_GAUGE(iasmini_zt6k, iasmini_callback, ias_click,
           gauge::elements(speed_needle(2015, repeater_upper_bug, bug_scale),
                           speed_needle(2016, repeater_lower_bug, bug_scale),
                           speed_needle(2017, repeater_barber, speed_scale),
                           speed_needle(2018, repeater_airspeed, speed_scale),
                           gauge::static_image(2000, 0, 0, gauge::image::plain)),
           bug_areas);
