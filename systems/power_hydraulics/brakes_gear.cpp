// Brakes, anti-skid, parking brake and landing gear. The host flies the
// wheels, brakes and legs; these gauges give them their hydraulic dependence
// and their indications.
//
//   vormelik hydrau_brakes_zt6k  green and red pressures with the normal and
//                                emergency brake pressures; brake squeal
//   vormelik ParkBLev_zt6k       parking-brake lever
//   vormelik askidred_zt6k       red anti-skid light, test / acknowledge button
//   vormelik askidgreen_zt6k     green anti-skid light, test button
//   vormelik Gearh_zt6k          gear handle, the gear held without pressure,
//                                the emergency extension, the gear horn
//   vormelik gearind_zt6k        gear lights; opens the gear window as the gear
//                                starts and ends its travel
//
// Reads `hyd_green_press`, `hyd_red_press`, `hyd_emerg_gear_lever`,
// `brake_auto_park_state`, `elec_dc_powered`, `elec_dc_ess_powered`,
// `elec_stby_batt_bus_powered`, `light_night_on`, `light_nav_sw`,
// `eng1_epr_shown`, `eng2_epr_shown` and the host's wheel, brake, gear,
// throttle and flap values. Sends the parking-brake, gear and panel-window
// events; nothing here is read by another gauge.
#include <cstdint>

#include "panel/master_frame.h"
#include "systems/engines_fuel_air/engine_indicators.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/lighting.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/sound.h"
#include "contract/key_events.h"
#include "contract/panel_windows.h"

namespace {

// ------------------------------------------------------------ private state

uint16_t brake_green_press_shown = 0;
uint16_t brake_red_press_shown = 0;
uint16_t brake_norm_lh_shown = 0;
uint16_t brake_norm_rh_shown = 0;
uint16_t brake_emerg_lh_shown = 0;
uint16_t brake_emerg_rh_shown = 0;
uint8_t park_lever_pulled = 0;
uint8_t askid_red_lamp = 0;
uint8_t askid_red_test = 0;
uint8_t askid_red_timing = 0;
int32_t askid_red_deadline = 0;
uint8_t askid_red_acknowledged = 0; // the pilot cleared this skid; kept until the timer stops
uint8_t askid_green_test = 0;
uint8_t askid_green_test_armed = 0;
int32_t askid_green_test_deadline = 0;
uint8_t gear_handle_pos = 0; // 0 neutral, 1 down, 2 up
uint8_t gear_frozen = 0;
uint32_t gear_pos_now = 0;
uint32_t gear_pos_max = 0;
uint8_t gear_horn_on = 0;

// Pressures, psi.
constexpr uint16_t green_brakes_from = 1401;
constexpr uint16_t green_gear_above = 1750;
constexpr uint16_t red_works_above = 950;
constexpr uint16_t green_park_lever_above = 1400;

constexpr double parking_set_above = 0.1;

bool on_ground_now() { return mv_is_on(mv_on_ground); }
bool airborne_now() { return mv_is_off(mv_on_ground); }

// ==================================================== brake pressures
// vormelik hydrau_brakes_zt6k

enum BrakeElement : unsigned {
    green_press_needle,
    norm_lh_needle,
    norm_rh_needle,
    red_press_needle,
    emerg_lh_needle,
    emerg_rh_needle,
    brakes_background,
};

constexpr uint16_t brake_needle_limit = 2500;
constexpr uint16_t press_needle_limit = 4000;
constexpr double pedal_to_psi = 20.0;

template <const uint16_t& Shown, uint16_t Limit>
double limited_needle(ELEMENT_HEADER*) {
    return Shown < Limit ? Shown : Limit;
}

uint16_t brake_psi(double host_value) { return to_u16(host_value / pedal_to_psi); }

void normal_brakes() {
    if (airborne_now() || brake_auto_park_state == 1) {
        brake_norm_lh_shown = brake_norm_rh_shown = 0;
        return;
    }
    if (!on_ground_now() || elec_dc_ess_powered != 1) return; // the needles keep their values
    const double parking = mv_value(mv_parking_brake);
    if (hyd_green_press < green_brakes_from) {
        brake_norm_lh_shown = brake_norm_rh_shown = 0;
    } else if (parking <= parking_set_above) {
        brake_norm_lh_shown = brake_psi(mv_value(mv_brake_lh));
        brake_norm_rh_shown = brake_psi(mv_value(mv_brake_rh));
    } else {
        brake_norm_lh_shown = brake_norm_rh_shown = brake_psi(parking);
    }
}

void emergency_brakes() {
    if (airborne_now() || brake_auto_park_state == 1) {
        brake_emerg_lh_shown = brake_emerg_rh_shown = 0;
        return;
    }
    if (!on_ground_now() || elec_stby_batt_bus_powered != 1) return;
    const double parking = mv_value(mv_parking_brake);
    if (parking > parking_set_above) {
        // The parking brake shows its pressure even with the red circuit empty.
        brake_emerg_lh_shown = brake_emerg_rh_shown = brake_psi(parking);
    } else if (hyd_green_press < 1400 && hyd_red_press > 1400) {
        brake_emerg_lh_shown = brake_psi(mv_value(mv_brake_lh));
        brake_emerg_rh_shown = brake_psi(mv_value(mv_brake_rh));
    } else {
        brake_emerg_lh_shown = brake_emerg_rh_shown = 0;
    }
}

void look_up_brakes() {
    host::lookup(mv_on_ground);
    host::lookup(mv_indicated_airspeed);
    host::lookup(mv_brake_lh);
    host::lookup(mv_brake_rh);
    host::lookup(mv_parking_brake);
}

// The tyres squeal under hard braking at speed.
void brake_sound() {
    const bool squeal = on_ground_now() && mv_value(mv_parking_brake) == 0.0 &&
                        mv_value(mv_indicated_airspeed) >= 30.0 &&
                        (mv_value(mv_brake_lh) > 1000.0 || mv_value(mv_brake_rh) > 1000.0);
    if (squeal)
        snd_play(snd_brakessnd, SND_LOOPING);
    else
        snd_stop(snd_brakessnd);
}

void brakes_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    brake_green_press_shown = hyd_green_press;
    look_up_brakes();
    normal_brakes();
    brake_sound();
    brake_red_press_shown = hyd_red_press;
    look_up_brakes();
    emergency_brakes();
}

constexpr NONLINEARITY press_dial[] = {
    {12, 60, 0, 0}, {10, 34, 1000, 0}, {30, 14, 2000, 0}, {56, 14, 3000, 0}, {76, 34, 4000, 0},
};
constexpr NONLINEARITY brake_dial[] = {
    {12, 60, 0, 0},    {10, 44, 500, 0},  {16, 28, 1000, 0},
    {30, 16, 1500, 0}, {48, 14, 2000, 0}, {64, 22, 2500, 0},
};
constexpr int32_t brake_needle_speed = 6;

constexpr gauge::ElementSpec brake_needle(uint32_t bitmap, int32_t x, int32_t y, ElementCallback value, bool brake) {
    const gauge::NeedleSpec n{bitmap, x, y, 3, 24, gauge::image::lit, 0, value, brake_needle_speed};
    return brake ? gauge::needle(n, brake_dial) : gauge::needle(n, press_dial);
}

} // namespace

ZT6K_GAUGE(hydrau_brakes_zt6k, brakes_callback, nullptr,
           gauge::elements(
               brake_needle(1401, 44, 50, limited_needle<brake_green_press_shown, press_needle_limit>, false),
               brake_needle(1402, 44, 50, limited_needle<brake_norm_lh_shown, brake_needle_limit>, true),
               brake_needle(1403, 44, 50, limited_needle<brake_norm_rh_shown, brake_needle_limit>, true),
               brake_needle(1401, 176, 50, limited_needle<brake_red_press_shown, press_needle_limit>, false),
               brake_needle(1402, 176, 50, limited_needle<brake_emerg_lh_shown, brake_needle_limit>, true),
               brake_needle(1403, 176, 50, limited_needle<brake_emerg_rh_shown, brake_needle_limit>, true),
               gauge::static_image(1400, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ==================================================== parking-brake lever
// vormelik ParkBLev_zt6k

enum ParkElement : unsigned { park_released, park_pulled, park_background };

// The lever always moves; the host's brake follows it only with pressure, so
// the lever can be left pulled over a released brake.
int32_t park_click(int, uint32_t) {
    if (hyd_green_press > green_park_lever_above || hyd_red_press > red_works_above)
        host::trigger_key_event(key_parking_brake, 0);
    move_switch(park_lever_pulled, park_lever_pulled == 1 ? 0 : 1);
    return 0;
}

void park_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_parking_brake);
    const bool pulled = park_lever_pulled == 1 || mv_value(mv_parking_brake) > 0.0;
    element_set_visible(g, park_pulled, pulled);
    element_set_visible(g, park_released, !pulled);
}

} // namespace

ZT6K_GAUGE(ParkBLev_zt6k, park_callback, park_click,
           gauge::elements(gauge::icon(1411, 0, 10, gauge::image::plain),
                           gauge::icon(1412, 0, 10, gauge::image::lamp),
                           gauge::static_image(1410, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 31, 60, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== red anti-skid light
// vormelik askidred_zt6k

enum AskidRedElement : unsigned { askid_red_light, askid_red_background };

constexpr double skid_armed_above = 16000.0;
constexpr double pedal_released_below = 5000.0;
constexpr double skid_light_ticks = 9;

// Test off and no skid: test. Test on: test off. A skid lit: acknowledged,
// and it stays dark until this skid is over.
int32_t askid_red_click(int, uint32_t) {
    if (askid_red_test == 0 && askid_red_lamp != 1) {
        askid_red_test = 1;
    } else if (askid_red_test == 1) {
        askid_red_test = 0;
    } else {
        askid_red_lamp = 0;
        askid_red_acknowledged = 1;
    }
    return 0;
}

void askid_red_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_on_ground);
    host::lookup(mv_brake_lh);
    host::lookup(mv_brake_rh);
    host::lookup(mv_antiskid_arm_value);
    const bool armed = on_ground_now() && mv_value(mv_antiskid_arm_value) > skid_armed_above;
    const bool released =
        mv_value(mv_brake_lh) < pedal_released_below || mv_value(mv_brake_rh) < pedal_released_below;
    if (armed && released) {
        tick_timer_arm(askid_red_deadline, askid_red_timing, skid_light_ticks);
        askid_red_lamp = !askid_red_acknowledged && tick_timer_due(askid_red_deadline) ? 1 : 0;
    } else {
        askid_red_timing = 0;
        askid_red_acknowledged = 0;
        askid_red_lamp = 0;
    }
    const bool lit = askid_red_lamp == 1 || askid_red_test == 1;
    element_set_visible(g, askid_red_light, elec_stby_batt_bus_powered == 1 && lit);
}

} // namespace

ZT6K_GAUGE(askidred_zt6k, askid_red_callback, askid_red_click,
           gauge::elements(gauge::icon(1421, 8, 8, gauge::image::bright_lamp),
                           gauge::static_image(1420, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(8, 8, 40, 40, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== green anti-skid light
// vormelik askidgreen_zt6k

enum AskidGreenElement : unsigned { askid_green_light, askid_green_background };

constexpr double green_test_ticks = 36;
constexpr double engines_at_power_epr = 130.0;

int32_t askid_green_click(int, uint32_t) {
    askid_green_test = 1;
    return 0;
}

// Lit on approach: airborne with the gear handle down and green pressure,
// unless both engines are at power.
bool askid_green_condition() {
    host::lookup(mv_on_ground);
    host::lookup(mv_gear_handle);
    const bool both_at_power = eng1_epr_shown > engines_at_power_epr && eng2_epr_shown > engines_at_power_epr;
    return airborne_now() && mv_value(mv_gear_handle) > 0.0 && elec_dc_ess_powered == 1 &&
           hyd_green_press >= green_brakes_from && !both_at_power;
}

void askid_green_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    bool lit = askid_green_condition();
    // Without the essential bus the test waits.
    if (askid_green_test == 1 && elec_dc_ess_powered == 1) {
        tick_timer_arm(askid_green_test_deadline, askid_green_test_armed, green_test_ticks);
        if (tick_timer_due(askid_green_test_deadline)) {
            lit = false;
            askid_green_test = 0;
            askid_green_test_armed = 0;
            askid_green_test_deadline = 0;
        } else {
            lit = true;
        }
    }
    element_set_visible(g, askid_green_light, lit);
}

} // namespace

ZT6K_GAUGE(askidgreen_zt6k, askid_green_callback, askid_green_click,
           gauge::elements(gauge::icon(1431, 0, 0, gauge::image::bright_lamp),
                           gauge::static_image(1430, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 15, 15, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== gear handle
// vormelik Gearh_zt6k

enum GearhElement : unsigned {
    handle_day_first,   // by position: neutral, down, up
    handle_night_first = handle_day_first + 3,
    gearh_background = handle_night_first + 3,
};

constexpr uint8_t handle_neutral = 0;
constexpr uint8_t handle_down = 1;
constexpr uint8_t handle_up = 2;

constexpr double leg_down = 16383.0;
constexpr double emergency_extension_done = 16300.0;
constexpr double horn_flaps_above_deg = 20.0;
constexpr double horn_throttle_above = 0.19;

// Areas: upper (up), middle (neutral), lower (down); silent. The handle moves
// its picture whatever the pressure; the gear follows only with green.
int32_t gearh_click(int area, uint32_t) {
    if (area == 1) {
        gear_handle_pos = handle_neutral;
        return 0;
    }
    const bool up = area == 0;
    gear_handle_pos = up ? handle_up : handle_down;
    if (hyd_green_press > green_gear_above) host::trigger_key_event(up ? key_gear_up : key_gear_down, 0);
    return 0;
}

bool gear_fully_up() {
    return mv_value(mv_gear_pos_a) == 0.0 && mv_value(mv_gear_pos_b) == 0.0 && mv_value(mv_gear_pos_c) == 0.0;
}

// Without green pressure in flight the gear is held near its ends: a gear
// that has barely left an end is sent back to it, every frame.
void hold_gear() {
    gear_frozen = 1;
    const double a = mv_value(mv_gear_pos_a);
    const double b = mv_value(mv_gear_pos_b);
    if (a > 0.0 && b < 5000.0) host::trigger_key_event(key_gear_up, 0);
    if (b > 15000.0 && b < leg_down) host::trigger_key_event(key_gear_down, 0);
}

// The red circuit pushes the gear down: whenever it falls back, down again.
void emergency_extension() {
    const double b = mv_value(mv_gear_pos_b);
    if (b >= emergency_extension_done) {
        gear_frozen = 1;
        return;
    }
    if (!(b > 0.0)) return;
    gear_frozen = 0;
    if (gear_pos_max < gear_pos_now) gear_pos_max = gear_pos_now;
    if (gear_pos_now < gear_pos_max) {
        host::trigger_key_event(key_gear_down, 0);
        gear_pos_max = gear_pos_now;
    }
}

void gear_horn() {
    host::lookup(mv_throttle1_fraction);
    host::lookup(mv_throttle2_fraction);
    host::lookup(mv_flaps_lh_deg);
    const bool both_throttles_up = mv_value(mv_throttle1_fraction) > horn_throttle_above &&
                                   mv_value(mv_throttle2_fraction) > horn_throttle_above;
    gear_horn_on = mv_value(mv_flaps_lh_deg) > horn_flaps_above_deg && !both_throttles_up && gear_fully_up();
    if (gear_horn_on == 1 && elec_dc_powered == 1)
        snd_play(snd_klaxongear, SND_LOOPING);
    else
        snd_stop(snd_klaxongear);
}

void gearh_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_gear_handle_lever);
    host::lookup(mv_gear_pos_a);
    host::lookup(mv_gear_pos_b);
    host::lookup(mv_gear_pos_c);
    host::lookup(mv_on_ground);
    gear_pos_now = to_u32(mv_value(mv_gear_pos_b));
    if (hyd_green_press > green_gear_above || on_ground_now()) {
        gear_frozen = 0;
        if (mv_value(mv_gear_handle_lever) > 0.0)
            gear_handle_pos = handle_down;
        else
            gear_handle_pos = gear_fully_up() ? handle_neutral : handle_up;
    } else if (hyd_red_press > red_works_above && hyd_emerg_gear_lever == 1) {
        emergency_extension();
    } else {
        hold_gear();
    }
    const bool night = light_night_on == 1;
    element_show_one_of(g, handle_day_first, 3, night ? -1 : gear_handle_pos);
    element_show_one_of(g, handle_night_first, 3, night ? gear_handle_pos : -1);
    gear_horn();
}

} // namespace

ZT6K_GAUGE(Gearh_zt6k, gearh_callback, gearh_click,
           gauge::elements(gauge::icon(1441, 0, 0, gauge::image::plain),
                           gauge::icon(1442, 0, 0, gauge::image::lamp),
                           gauge::icon(1443, 0, 0, gauge::image::lamp),
                           gauge::icon(1444, 0, 0, gauge::image::lamp),
                           gauge::icon(1445, 0, 0, gauge::image::lamp),
                           gauge::icon(1446, 0, 0, gauge::image::lamp),
                           gauge::static_image(1440, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 15, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(0, 20, 15, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(0, 40, 15, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE)));

namespace {

// ==================================================== gear lights
// vormelik gearind_zt6k

// Per leg: the unlocked light (plain and dimmed), the transit light, the
// down-and-locked light (plain and dimmed).
enum LegLight : unsigned { unlocked, unlocked_dimmed, transit, locked_down, locked_down_dimmed, leg_lights };
// Legs in their order on the panel: b (nose), a, c.
constexpr unsigned leg_first(int leg) { return static_cast<unsigned>(leg) * leg_lights; }
constexpr unsigned gearind_night_frame = 3 * leg_lights;
constexpr unsigned gearind_background = gearind_night_frame + 1;

constexpr double unlocked_above = 500.0;
constexpr double transit_above = 4500.0;
constexpr double locked_from = 11700.0;

void show_leg(GAUGEHDR* g, int leg, double pos, bool ess, bool dimmed) {
    const unsigned first = leg_first(leg);
    const bool unlocked_lit = ess && pos > unlocked_above && gear_frozen == 0;
    const bool transit_lit = ess && pos > transit_above && pos < locked_from && gear_frozen == 0;
    const bool locked_lit = ess && pos >= locked_from;
    element_set_visible(g, first + unlocked, unlocked_lit && !dimmed);
    element_set_visible(g, first + unlocked_dimmed, unlocked_lit && dimmed);
    element_set_visible(g, first + transit, transit_lit);
    element_set_visible(g, first + locked_down, locked_lit && !dimmed);
    element_set_visible(g, first + locked_down_dimmed, locked_lit && dimmed);
}

void gearind_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, gearind_night_frame, light_night_on == 1);
    host::lookup(mv_on_ground);
    host::lookup(mv_gear_handle);
    host::lookup(mv_gear_pos_a);
    host::lookup(mv_gear_pos_b);
    host::lookup(mv_gear_pos_c);
    const bool ess = elec_dc_ess_powered == 1;
    // With the navigation lights on, the lights are dimmed for the night.
    const bool dimmed = light_nav_sw == 1;
    const double b = mv_value(mv_gear_pos_b);
    show_leg(g, 0, b, ess, dimmed);
    show_leg(g, 1, mv_value(mv_gear_pos_a), ess, dimmed);
    show_leg(g, 2, mv_value(mv_gear_pos_c), ess, dimmed);
    if ((b > 0.0 && b < 1000.0) || (b > 15000.0 && b < 16000.0))
        host::trigger_key_event(key_panel_window_open, panel_win_gear_ind);
}

constexpr std::array<gauge::ElementSpec, leg_lights> leg_elements(int32_t x) {
    return {gauge::icon(1451, x, 10, gauge::image::bright_lamp), gauge::icon(1452, x, 10, gauge::image::lamp),
            gauge::icon(1453, x, 40, gauge::image::bright_lamp), gauge::icon(1454, x, 70, gauge::image::bright_lamp),
            gauge::icon(1455, x, 70, gauge::image::lamp)};
}

constexpr auto gearind_elements() {
    std::array<gauge::ElementSpec, gearind_background + 1> e{};
    const int32_t x_of_leg[] = {68, 18, 118};
    for (int leg = 0; leg < 3; ++leg) {
        const auto lights = leg_elements(x_of_leg[leg]);
        for (unsigned i = 0; i < leg_lights; ++i) e[leg_first(leg) + i] = lights[i];
    }
    e[gearind_night_frame] = gauge::icon(1456, 0, 0, gauge::image::lamp);
    e[gearind_background] = gauge::static_image(1450, 0, 0, gauge::image::plain);
    return e;
}

} // namespace

ZT6K_GAUGE(gearind_zt6k, gearind_callback, nullptr, gearind_elements(), gauge::no_areas, .help_id = 0xAB31);
