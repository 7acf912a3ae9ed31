// The servo-controls panel and the emergency lever panel, around the
// hydraulic circuits.
//
//   vormelik servos_zt6k     YELLOW SELECTOR (starts one of the two yellow
//                            pumps), PRINCIPAL and ARTIFICIAL FEEL selectors
//                            (pictures only), GREEN FAIL, BLUE LOW PR., BLUE
//                            FAIL and GREEN LOW PR. lights with their tests
//   vormelik emerg_lev_zt6k  landing-gear emergency extension lever, flaps
//                            emergency lever and selector (red circuit); keeps
//                            the host's flap handle at the flaps while the
//                            flaps have no normal control
//
// Reads `hyd_green_press`, `hyd_blue_press`, `hyd_red_press`,
// `elec_dc_powered`, `elec_stby_batt_bus_powered` and the host's flap angle
// and handle. Writes `hyd_yellow_pump_sw`, the yellow pump run flags, the
// servo low-pressure conditions `hyd_green_press_low` and `hyd_blue_press_low`
// (the central servo warning reads them), `hyd_emerg_gear_lever`,
// `flaps_emerg_mode_sw` and `flaps_emerg_sel`. Every control here is silent.
#include <cstdint>

#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "contract/key_events.h"

namespace {

uint8_t hyd_servo_principal_sel = 0; // 1 BLUE ON, 0 BLUE AND GREEN, 2 ON GREEN
uint8_t hyd_servo_feel_sel = 0;
uint8_t hyd_green_fail_test = 0;
uint8_t hyd_blue_fail_test = 0;
uint8_t hyd_blue_press_low_test = 0;
uint8_t hyd_green_press_low_test = 0;

constexpr uint16_t servo_low_press_below = 1751;
constexpr uint16_t red_works_above = 950;

// Yellow pump run flags.
constexpr uint8_t pump_off = 0;
constexpr uint8_t pump_running = 1;
constexpr uint8_t pump_starting = 3;

// ==================================================== servo-controls panel
// vormelik servos_zt6k

enum ServoElement : unsigned {
    principal_first, // by position: BLUE AND GREEN, BLUE ON, ON GREEN
    feel_first = principal_first + 3,
    yellow_first = feel_first + 3, // by position 0..4
    green_fail_light = yellow_first + 5,
    blue_low_light,
    blue_fail_light,
    green_low_light,
    servo_background,
};

enum ServoArea : int {
    principal_top,
    principal_middle,
    principal_bottom,
    feel_top,
    feel_middle,
    feel_bottom,
    yellow_pump2_on,  // upper left
    yellow_pump2_off, // upper right
    yellow_centre,
    yellow_pump1_off, // lower right
    yellow_pump1_on,  // lower left
    green_fail_button,
    blue_low_button,
    blue_fail_button,
    green_low_button,
};

// Top sets BLUE ON and bottom ON GREEN, each only from BLUE AND GREEN.
void servo_selector_click(uint8_t& sel, int row) {
    if (row == 1)
        sel = 0;
    else if (sel == 0)
        sel = row == 0 ? 1 : 2;
}

// The YELLOW SELECTOR steps 2 - 1 - 0 - 3 - 4: from one pump to the other only
// through the centre.
void yellow_selector_click(int area) {
    uint8_t& sw = hyd_yellow_pump_sw;
    switch (area) {
    case yellow_pump2_on:
        if (sw == 1) sw = 2;
        break;
    case yellow_pump2_off:
        if (sw == 2 || sw == 0) sw = 1;
        break;
    case yellow_centre:
        if (sw == 1 || sw == 3) sw = 0;
        break;
    case yellow_pump1_off:
        if (sw == 0 || sw == 4) sw = 3;
        break;
    default:
        if (sw == 3) sw = 4;
        break;
    }
}

uint8_t* const servo_light_tests[] = {&hyd_green_fail_test, &hyd_blue_press_low_test, &hyd_blue_fail_test,
                                      &hyd_green_press_low_test};

int32_t servo_click(int area, uint32_t) {
    if (area <= principal_bottom)
        servo_selector_click(hyd_servo_principal_sel, area - principal_top);
    else if (area <= feel_bottom)
        servo_selector_click(hyd_servo_feel_sel, area - feel_top);
    else if (area <= yellow_pump1_on)
        yellow_selector_click(area);
    else {
        uint8_t& test = *servo_light_tests[area - green_fail_button];
        test = test == 1 ? 0 : 1;
    }
    return 0;
}

// A LOW PR. light: its test lights it and leaves the condition as it was;
// otherwise the condition follows the pressure, with DC.
bool low_press_light(uint8_t test, uint16_t press, uint8_t& low, bool dc) {
    if (test == 1 && dc) return true;
    low = dc && press < servo_low_press_below ? 1 : 0;
    return low == 1;
}

// A yellow pump runs from the frame after its ON position is selected, while
// the stand-by battery bus is live.
void run_yellow_pump(uint8_t& run, uint8_t on_position) {
    if (hyd_yellow_pump_sw != on_position) {
        run = pump_off;
        return;
    }
    const bool stby = elec_stby_batt_bus_powered == 1;
    if (run == pump_starting && stby)
        run = pump_running;
    else if (run == pump_off || !stby)
        run = pump_starting;
}

void servo_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_show_one_of(g, principal_first, 3, hyd_servo_principal_sel);
    element_show_one_of(g, feel_first, 3, hyd_servo_feel_sel);
    element_show_one_of(g, yellow_first, 5, hyd_yellow_pump_sw);
    const bool dc = elec_dc_powered == 1;
    // No failure condition lights the FAIL lights: only their tests.
    element_set_visible(g, green_fail_light, hyd_green_fail_test == 1 && dc);
    element_set_visible(g, blue_fail_light, hyd_blue_fail_test == 1 && dc);
    element_set_visible(g, blue_low_light,
                        low_press_light(hyd_blue_press_low_test, hyd_blue_press, hyd_blue_press_low, dc));
    element_set_visible(g, green_low_light,
                        low_press_light(hyd_green_press_low_test, hyd_green_press, hyd_green_press_low, dc));
    run_yellow_pump(hyd_yellow_pump2_run, 2);
    run_yellow_pump(hyd_yellow_pump1_run, 4);
}

constexpr gauge::AreaSpec hand(int32_t x, int32_t y, int32_t w, int32_t h) {
    return gauge::area(x, y, w, h, CURSOR_HAND, MOUSE_LEFTSINGLE);
}

} // namespace

ZT6K_GAUGE(servos_zt6k, servo_callback, servo_click,
           gauge::elements(gauge::icon(1311, 30, 40, gauge::image::plain),
                           gauge::icon(1312, 30, 40, gauge::image::lamp),
                           gauge::icon(1313, 30, 40, gauge::image::lamp),
                           gauge::icon(1311, 110, 40, gauge::image::plain),
                           gauge::icon(1312, 110, 40, gauge::image::lamp),
                           gauge::icon(1313, 110, 40, gauge::image::lamp),
                           gauge::icon(1314, 200, 40, gauge::image::plain),
                           gauge::icon(1315, 200, 40, gauge::image::lamp),
                           gauge::icon(1316, 200, 40, gauge::image::lamp),
                           gauge::icon(1317, 200, 40, gauge::image::lamp),
                           gauge::icon(1318, 200, 40, gauge::image::lamp),
                           gauge::icon(1321, 300, 10, gauge::image::bright_lamp),
                           gauge::icon(1322, 350, 10, gauge::image::bright_lamp),
                           gauge::icon(1323, 300, 60, gauge::image::bright_lamp),
                           gauge::icon(1324, 350, 60, gauge::image::bright_lamp),
                           gauge::static_image(1310, 0, 0, gauge::image::plain)),
           gauge::areas(hand(30, 30, 40, 20), hand(30, 50, 40, 20), hand(30, 70, 40, 20), hand(110, 30, 40, 20),
                        hand(110, 50, 40, 20), hand(110, 70, 40, 20), hand(190, 30, 30, 25), hand(230, 30, 30, 25),
                        hand(210, 55, 30, 20), hand(230, 75, 30, 25), hand(190, 75, 30, 25), hand(300, 10, 40, 40),
                        hand(350, 10, 40, 40), hand(300, 60, 40, 40), hand(350, 60, 40, 40)));

namespace {

// ==================================================== emergency lever panel
// vormelik emerg_lev_zt6k

enum EmergElement : unsigned {
    gear_lever_neutral,
    gear_lever_pulled,
    flaps_sel_retraction,
    flaps_sel_hold,
    flaps_sel_lower,
    flaps_lever_emergency,
    flaps_lever_normal,
    emerg_background,
};

enum EmergArea : int {
    gear_lever_upper,
    gear_lever_lower,
    flaps_lever_upper,
    flaps_lever_lower,
    flaps_sel_upper,
    flaps_sel_middle,
    flaps_sel_lower_area,
};

constexpr uint8_t sel_hold = 0;
constexpr uint8_t sel_retraction = 1;
constexpr uint8_t sel_lower = 2;

bool red_works() { return hyd_red_press > red_works_above; }

// The selector leaves HOLD only with the lever at EMERGENCY.
void flaps_selector_away_from_hold(uint8_t position, uint32_t event) {
    if (flaps_emerg_sel != sel_hold || flaps_emerg_mode_sw != 1) return;
    flaps_emerg_sel = position;
    if (red_works()) host::trigger_key_event(event, 0);
}

int32_t emerg_click(int area, uint32_t) {
    switch (area) {
    case gear_lever_upper:
        hyd_emerg_gear_lever = 0;
        break;
    case gear_lever_lower:
        if (hyd_emerg_gear_lever != 1 && red_works()) host::trigger_key_event(key_gear_down, 0);
        hyd_emerg_gear_lever = 1;
        break;
    case flaps_lever_upper:
    case flaps_lever_lower:
        flaps_emerg_mode_sw = flaps_emerg_mode_sw == 1 ? 0 : 1;
        break;
    case flaps_sel_upper:
        flaps_selector_away_from_hold(sel_retraction, key_flaps_emerg_1);
        break;
    case flaps_sel_middle:
        if (flaps_emerg_mode_sw == 0)
            flaps_emerg_mode_sw = 1;
        else
            flaps_emerg_sel = sel_hold;
        break;
    default:
        flaps_selector_away_from_hold(sel_lower, key_flaps_emerg_2);
        break;
    }
    return 0;
}

// The handle detents and the flap angles that belong to each: a band of
// angles maps to one detent, and the handle is nudged toward it one step a
// frame. The window is where the handle counts as on the detent (the host
// reports a detent one unit either way).
struct FlapBand {
    double from, to;        // from <= f < to, except where from_exclusive
    bool from_exclusive;
    double window_low, window_high;
};

constexpr double handle_full = 16384.0;

constexpr FlapBand flap_bands[] = {
    {0, 3, false, -1e300, 0},
    {3, 5, false, 1820, 1821},
    {5, 8, true, 1820, 1821},
    {8, 10, false, 6553, 6554},
    {10, 15, true, 6553, 6554},
    {15, 20, false, 9830, 9831},
    {20, 26, true, 9830, 9831},
    {26, 32, false, 13107, 13108},
    {32, 39, true, 13107, 13108},
    {39, 45, false, handle_full, 1e300},
};

// The handle is compared with the detent of the band that holds the flap
// angle: below its window it is extended, above it retracted, inside it left
// alone. At exactly 5, 10, 20 and 32 degrees, below 0 and from 45 on the
// angle is in no band.
void track_flap_handle() {
    host::lookup(mv_flaps_lh_deg);
    host::lookup(mv_flaps_handle);
    const double f = mv_value(mv_flaps_lh_deg);
    const double h = mv_value(mv_flaps_handle);
    for (const FlapBand& b : flap_bands) {
        const bool in_band = (b.from_exclusive ? f > b.from : f >= b.from) && f < b.to;
        if (!in_band) continue;
        if (h < b.window_low)
            host::trigger_key_event(key_flaps_extend_step, 0);
        else if (h > b.window_high)
            host::trigger_key_event(key_flaps_retract_step, 0);
        return;
    }
}

void emerg_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (flaps_emerg_sel == sel_hold && (flaps_emerg_mode_sw == 1 || hyd_green_press < 1750)) track_flap_handle();
    element_show_one_of(g, gear_lever_neutral, 2, hyd_emerg_gear_lever);
    element_set_visible(g, flaps_sel_retraction, flaps_emerg_sel == sel_retraction);
    element_set_visible(g, flaps_sel_hold, flaps_emerg_sel == sel_hold);
    element_set_visible(g, flaps_sel_lower, flaps_emerg_sel == sel_lower);
    element_set_visible(g, flaps_lever_emergency, flaps_emerg_mode_sw == 1);
    element_set_visible(g, flaps_lever_normal, flaps_emerg_mode_sw == 0);
}

} // namespace

ZT6K_GAUGE(emerg_lev_zt6k, emerg_callback, emerg_click,
           gauge::elements(gauge::icon(1331, 40, 30, gauge::image::plain),
                           gauge::icon(1332, 40, 30, gauge::image::lamp),
                           gauge::icon(1333, 200, 30, gauge::image::lamp),
                           gauge::icon(1334, 200, 30, gauge::image::plain),
                           gauge::icon(1335, 200, 30, gauge::image::lamp),
                           gauge::icon(1336, 130, 30, gauge::image::lamp),
                           gauge::icon(1337, 130, 30, gauge::image::plain),
                           gauge::static_image(1330, 0, 0, gauge::image::plain)),
           gauge::areas(hand(40, 30, 50, 40), hand(40, 70, 50, 40), hand(130, 30, 50, 40), hand(130, 70, 50, 40),
                        hand(200, 30, 60, 25), hand(200, 55, 60, 25), hand(200, 80, 60, 25)));
