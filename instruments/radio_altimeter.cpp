// vormelik ralt_zt6k and its repeater vormelik raltmini_zt6k: the radio
// altimeter. Height needle, decision-height bug and lamp, OFF flag, on/off
// switch areas and three tests (lamp, DH lamp, self-test). The set needs the
// AC bus, warms up for 180 ticks after switch-on and switches itself off at
// 5000 ft; while it operates it publishes `ralt_valid`, which the
// ground-proximity warning, the flight director and the autopilot require.
//
// Reads `mv_tick_count`, `mv_radio_altitude_m`, `elec_ac_bus_a_powered`.
// Writes `ralt_sw` (also written by the start-up sequence and presets),
// `ralt_valid`, and the lamp mirrors the repeater shows. Both faces' clicks
// act on the same state; the repeater computes nothing.
#include "instruments/radio_altimeter.h"

#include <cstdint>

#include "contract/host_var_ids.h"
#include "instruments/instrument_parts.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/power_hydraulics/electrical_converters.h"

namespace {

// The needle's position, not the measured height. Warm-up, height following, run-down and
// self-test all move this one value in steps.
double ralt_needle_ft = 0.0;
// Kept within 0 to 2500 ft by the clicks and by dh_value.
uint32_t ralt_dh_ft = 50;
// The timer holds a deadline that means something only while its armed byte is set. The three
// tests below use the same pairing.
int32_t ralt_warmup_timer = 0;
uint8_t ralt_warmup_armed = 0;
uint8_t ralt_lamp_test = 0, ralt_dh_test = 0, ralt_self_test = 0;
int32_t ralt_lamp_test_timer = 0, ralt_dh_test_timer = 0, ralt_self_test_timer = 0;
uint8_t ralt_lamp_test_armed = 0, ralt_dh_test_armed = 0, ralt_self_test_armed = 0;
uint8_t ralt_dh_reached = 0;
uint8_t ralt_warmup_lamp_on = 0, ralt_dh_lamp_on = 0, ralt_test_lamp_on = 0, ralt_off_flag_on = 1;

constexpr double warmup_ticks = 180;
constexpr double test_ticks = 36;
constexpr double self_switch_off_ft = 5000;

// The order must match the list in ralt_elements, since these values choose the picture to show or
// hide.
enum RaltElement : unsigned { test_lamp, warmup_lamp, dh_lamp, further_picture, off_flag, height_needle, dh_bug, background };

// ---------------------------------------------------------------- element callbacks

double height_value(ELEMENT_HEADER*) { return instrument::clamp_in_place(ralt_needle_ft, 0.0, 2750.0); }
double dh_value(ELEMENT_HEADER*) {
    // The limit is written back, so the lamp comparison and the repeater also see the corrected
    // height.
    if (ralt_dh_ft > 2500) ralt_dh_ft = 2500;
    return ralt_dh_ft;
}
double repeater_height(ELEMENT_HEADER*) { return ralt_needle_ft; }
double repeater_dh(ELEMENT_HEADER*) { return ralt_dh_ft; }

// ---------------------------------------------------------------- mouse callbacks

enum RaltArea : int { switch_off, lamp_test, switch_on, dh_down, dh_lamp_test, dh_up, self_test };

int32_t ralt_click(int area, uint32_t) {
    // Switching on and the three tests need the AC bus. Switching off and setting the decision
    // height work without it.
    const bool ac = elec_ac_bus_a_powered == 1;
    switch (area) {
    case switch_off: ralt_sw = 0; break;
    case lamp_test:
        // Both tests use the same lamp, so the lamp test calls off a running self-test.
        if (ac) ralt_lamp_test = 1, ralt_self_test = 0;
        break;
    case switch_on:
        if (ac) ralt_sw = 1;
        break;
    // Values below 5 go straight to 0, because the subtraction would underflow the unsigned
    // height.
    case dh_down: ralt_dh_ft = ralt_dh_ft == 0 ? 0 : ralt_dh_ft < 5 ? 0 : ralt_dh_ft - 5; break;
    case dh_lamp_test:
        if (ac) ralt_dh_test = 1;
        break;
    case dh_up: ralt_dh_ft = ralt_dh_ft < 2500 ? ralt_dh_ft + 5 : 2500; break;
    case self_test:
        if (ac) ralt_self_test = 1;
        break;
    default: break;
    }
    return 0;
}

// ---------------------------------------------------------------- gauge callbacks

void run_down_needle() {
    // Falls 50 a frame above 500 ft and 10 a frame below. The last step may pass zero, as from 5
    // to -5; height_value draws that as 0 and the next frame here sets it to 0.
    double& p = ralt_needle_ft;
    p = p > 500 ? p - 50 : p > 0 ? p - 10 : 0.0;
}

void follow_height(double h) {
    // Upward steps are always 50, so the needle can pass its target and come back in tens: for a
    // height of 30 it goes from 0 to 50, 40 and then 30.
    double& p = ralt_needle_ft;
    if (p > h + 500)
        p -= 50;
    else if (p > h + 10)
        p -= 10;
    else if (p < h - 10)
        p += 50;
    else
        p = h;
}

void set_lamp(GAUGEHDR* gauge, unsigned element, uint8_t& mirror, bool on) {
    element_set_visible(gauge, element, on);
    mirror = on ? 1 : 0;
}

// A test request lights its lamp for 36 ticks. Returns true while it runs.
bool run_test(uint8_t& request, int32_t& deadline, uint8_t& armed) {
    // The request stays at 1 after the time has run out. A caller that gets false must therefore
    // look at the request: 1 means the test has just expired and needs end_test, anything else
    // means no test is wanted.
    if (request != 1) {
        // A test called off by another one starts afresh next time.
        armed = 0;
        return false;
    }
    tick_timer_arm(deadline, armed, test_ticks);
    return !tick_timer_due(deadline);
}

void end_test(uint8_t& request, uint8_t& armed) {
    request = 0;
    armed = 0;
}

void ralt_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_radio_altitude_m);
    const double h = mv_value(mv_radio_altitude_m) * 3.281;
    const bool ac = elec_ac_bus_a_powered == 1;

    // Armed once for each switch-on. The byte stays set while the set operates and is cleared when
    // it goes off, so the next switch-on warms up from the beginning.
    if (ac && ralt_sw == 1 && !ralt_warmup_armed) tick_timer_arm(ralt_warmup_timer, ralt_warmup_armed, warmup_ticks);
    const bool on = ac && ralt_sw == 1 && ralt_warmup_armed;
    const bool warm = on && tick_timer_due(ralt_warmup_timer);
    if (on && !warm) {
        set_lamp(gauge, warmup_lamp, ralt_warmup_lamp_on, true);
        // The self-test further down moves the needle itself, so the run-down must leave it alone
        // meanwhile.
        if (ralt_self_test != 1) run_down_needle();
    } else if (warm && ralt_self_test != 1) {
        set_lamp(gauge, warmup_lamp, ralt_warmup_lamp_on, false);
        set_lamp(gauge, off_flag, ralt_off_flag_on, false);
        ralt_valid = 1;
        if (h >= self_switch_off_ft) {
            // Clearing the switch here makes the block below run in this same frame, so the OFF
            // flag comes back at once and the needle starts down. The set stays off after a
            // descent until something sets ralt_sw again.
            ralt_sw = 0;
            ralt_valid = 0;
            ralt_warmup_armed = 0;
        } else {
            follow_height(h);
        }
    }
    // Losing the AC bus also clears the switch, so the set does not restart by itself when the bus
    // returns.
    if (ralt_sw != 1 || !ac) {
        set_lamp(gauge, warmup_lamp, ralt_warmup_lamp_on, false);
        ralt_valid = 0;
        ralt_sw = 0;
        ralt_warmup_armed = 0;
        run_down_needle();
        set_lamp(gauge, off_flag, ralt_off_flag_on, true);
    }

    // Compares the measured height, not the lagging needle. It comes after the blocks above so
    // that it uses this frame's ralt_valid.
    const bool reached = ralt_valid == 1 && h <= ralt_dh_ft && ac;
    set_lamp(gauge, dh_lamp, ralt_dh_lamp_on, reached);
    ralt_dh_reached = reached ? 1 : 0;

    if (!ac) {
        set_lamp(gauge, dh_lamp, ralt_dh_lamp_on, false);
        set_lamp(gauge, test_lamp, ralt_test_lamp_on, false);
        // Leaves before the tests, so a request still pending keeps its state and is dealt with on
        // the first frame with AC.
        return;
    }
    // Comes after the height comparison so that the test can light the lamp even when the aircraft
    // is above the decision height.
    if (run_test(ralt_dh_test, ralt_dh_test_timer, ralt_dh_test_armed)) {
        set_lamp(gauge, dh_lamp, ralt_dh_lamp_on, true);
    } else if (ralt_dh_test == 1 && ralt_dh_reached != 1) {
        // With the height below the DH the lamp stays lit and the test ends once it drops.
        set_lamp(gauge, dh_lamp, ralt_dh_lamp_on, false);
        end_test(ralt_dh_test, ralt_dh_test_armed);
    }
    if (run_test(ralt_lamp_test, ralt_lamp_test_timer, ralt_lamp_test_armed)) {
        set_lamp(gauge, test_lamp, ralt_test_lamp_on, true);
    } else if (ralt_lamp_test == 1) {
        set_lamp(gauge, test_lamp, ralt_test_lamp_on, false);
        end_test(ralt_lamp_test, ralt_lamp_test_armed);
    }
    if (run_test(ralt_self_test, ralt_self_test_timer, ralt_self_test_armed)) {
        set_lamp(gauge, test_lamp, ralt_test_lamp_on, true);
        double& p = ralt_needle_ft;
        // Brings the needle towards 115 ft from either side: up by 5 below 110, down by 10 above
        // 500 and down by 5 above 120. Between 110 and 120 it is set to 115 exactly, so it does
        // not hunt.
        p = p < 110 ? p + 5 : p > 500 ? p - 10 : p > 120 ? p - 5 : 115.0;
    } else if (ralt_self_test == 1) {
        set_lamp(gauge, test_lamp, ralt_test_lamp_on, false);
        end_test(ralt_self_test, ralt_self_test_armed);
    }
}

void raltmini_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(gauge, warmup_lamp, ralt_warmup_lamp_on == 1);
    element_set_visible(gauge, off_flag, ralt_off_flag_on == 1);
    element_set_visible(gauge, dh_lamp, ralt_dh_lamp_on == 1);
    element_set_visible(gauge, test_lamp, ralt_test_lamp_on == 1);
}

constexpr uint32_t hidden_lamp = gauge::image::lit_lamp;

// The faces differ only in these two callbacks: the altimeter's own pair limits the stored values,
// the repeater's pair just reads them.
constexpr auto ralt_elements(ElementCallback height, ElementCallback dh) {
    return gauge::elements(gauge::icon(2601, 30, 30, hidden_lamp), gauge::icon(2602, 30, 30, hidden_lamp),
                           gauge::icon(2603, 150, 30, hidden_lamp), gauge::icon(2604, 0, 0, gauge::image::plain),
                           gauge::icon(2605, 60, 120, gauge::image::plain),
                           instrument::plain_needle({2606, 105, 105, 5, 80, gauge::image::plain, 0, height}),
                           instrument::plain_needle({2607, 105, 105, 5, 90, gauge::image::plain, var_ralt_needle, dh}),
                           gauge::static_image(2600, 0, 0, gauge::image::plain));
}

// The order must match RaltArea. Only the two decision-height areas repeat while the button is
// held.
constexpr auto ralt_areas = gauge::areas(
    gauge::area(10, 170, 25, 25, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
    gauge::area(40, 170, 25, 25, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(70, 170, 25, 25, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
    gauge::area(110, 170, 25, 25, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
    gauge::area(140, 170, 25, 25, CURSOR_HAND, MOUSE_LEFTSINGLE),
    gauge::area(170, 170, 25, 25, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
    gauge::area(180, 10, 25, 25, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(ralt_zt6k, ralt_callback, ralt_click, ralt_elements(height_value, dh_value), ralt_areas);
ZT6K_GAUGE(raltmini_zt6k, raltmini_callback, ralt_click, ralt_elements(repeater_height, repeater_dh), ralt_areas);
