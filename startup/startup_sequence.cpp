// The start-configuration chooser, vormelik panload, and the start-up sequence
// that runs in the callback of vormelik eng2_extinct_zt6k.
//
// On loading the sequence lays out the cockpit's windows and shows the chooser
// every frame until the pilot picks COLD START or EASY START; it then applies
// the chosen state on eight frames running (engines running when airborne
// above 100 m or for EASY START, cold and dark otherwise), closes the windows
// it opened but the electrical panel, and stops for good.
//
// Reads `panel_start_choice`, `start_easy_state` and the radio altitude.
// Writes the chooser bytes of startup_sequence.h, `elec_hum_snd_state`, the
// cold-and-dark switches of the electrical, hydraulic, fuel, bleed, ice and
// radio-altimeter panels, the in-flight bleed and cabin values, the nav and
// beacon light switches and `start_easy_state`; sends the panel-window events
// and `key_coldstart_event`.
#include "startup/startup_sequence.h"

#include <cstdint>

#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "instruments/radio_altimeter.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "startup/failures.h"
#include "startup/switch_writes.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "systems/engines_fuel_air/pressurisation.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/lighting.h"
#include "systems/power_hydraulics/servo_panel.h"

namespace {

constexpr uint8_t choice_cold = 1;
constexpr uint8_t choice_easy = 2;

constexpr uint8_t frame_waiting = 0;
constexpr uint8_t frame_chosen = 1;
constexpr uint8_t frame_first_state = 2;
constexpr uint8_t frame_last_state = 9;
constexpr uint8_t frame_closing = 10;
constexpr uint8_t frame_done = 11;

constexpr double airborne_above_m = 100.0;
constexpr uint32_t coldstart_value = 125;

// The windows laid out at start, in the order they open.
constexpr uint32_t startup_windows[] = {
    panel_win_gear_ind,  panel_win_autopilot,    panel_win_gps,          panel_win_clock, panel_win_pedestal,
    panel_win_adf2_com2, panel_win_upper2,       panel_win_tadg_batt_1,  panel_win_hyd_servos_1,
    panel_win_hyd_servos_2, panel_win_fuel,      panel_win_electrical,   panel_win_upper3,
};

// What closes once the state is set: every start-up window but the electrical
// panel, then the failures panel and the chooser.
constexpr uint32_t closing_windows[] = {
    panel_win_gear_ind,  panel_win_autopilot, panel_win_gps,          panel_win_clock,
    panel_win_pedestal,  panel_win_adf2_com2, panel_win_upper2,       panel_win_tadg_batt_1,
    panel_win_hyd_servos_1, panel_win_hyd_servos_2, panel_win_fuel,   panel_win_upper3,
    panel_win_failures,  panel_win_start_config,
};

constexpr SwitchWrite cold_and_dark[] = {
    {fuel_lh_hp_cock, 0},     {fuel_rh_hp_cock, 0},
    {fuel_lh_pump_b_sw, 0},   {fuel_lh_pump_a_sw, 0},   {fuel_lh_pump_d_sw, 0},  {fuel_lh_pump_c_sw, 0},
    {fuel_rh_pump_b_sw, 0},   {fuel_rh_pump_a_sw, 0},   {fuel_rh_pump_d_sw, 0},  {fuel_rh_pump_c_sw, 0},
    {elec_bat_sw, 1},         {elec_gnd_pwr_request, 1}, {elec_master_sw, 1},     {elec_ac_gnd_pwr_sw, 1},
    {elec_gen1_guard, 0},     {elec_gen2_guard, 0},     {elec_gen1_sw, 1},       {elec_gen2_sw, 1},
    {elec_conv_emerg_sw, 0},  {elec_conv1_sw, 0},       {elec_conv2_sw, 0},
    {elec_alt1_sw, 0},        {elec_alt2_sw, 0},        {elec_tadg_sw, 0},
    {fuel_lh_lp_valve_sw, 1}, {fuel_lh_lp_valve, 1},    {fuel_rh_lp_valve_sw, 1}, {fuel_rh_lp_valve, 1},
    {hyd_blue_pump1_sw, 2},   {hyd_blue_pump2_sw, 2},   {hyd_green_pump1_sw, 2}, {hyd_green_pump2_sw, 2},
    {hyd_yellow_pump_sw, 0},
    {bleed_lh_sw, 0},         {bleed_rh_sw, 0},
    {ice_pitot1_heat_sw, 0},  {ice_pitot2_heat_sw, 0},  {ice_probe_heat_sw, 0},
    {ralt_sw, 0},
};

// Airborne, the air system is taken as already running.
constexpr SwitchWrite running_airborne[] = {
    {bleed_lh_valve, 255}, {bleed_rh_valve, 255}, {bleed_lh_avail, 1}, {bleed_rh_avail, 1},
};
// EASY START's preset on the failures panel does the rest, starting the engines.
constexpr SwitchWrite running_always[] = {
    {light_nav_sw, 1}, {light_beacon_sw, 1}, {start_easy_state, 1},
};

void send_all(uint32_t event, std::span<const uint32_t> windows) {
    for (uint32_t w : windows) host::trigger_key_event(event, w);
}

void apply_running_state(bool airborne) {
    if (panel_startup_frame < frame_last_state) {
        send_all(key_panel_window_open, startup_windows);
        host::trigger_key_event(key_panel_window_open, panel_win_failures);
    } else {
        host::trigger_key_event(key_panel_window_close, panel_win_electrical);
    }
    if (airborne) {
        write_switches(running_airborne);
        press_cabin_alt_ft = 0.0f;
    }
    write_switches(running_always);
}

void apply_cold_state() {
    host::trigger_key_event(key_coldstart_event, coldstart_value);
    write_switches(cold_and_dark);
}

// A host that updates only the gauges on open windows would freeze EASY
// START's automatic start, which runs in the failures panel's gauge, if that
// window closed before the engines were running: it closes once the start
// has ended.
void close_windows() {
    for (uint32_t w : closing_windows) {
        if (w == panel_win_failures && start_easy_state == 1) {
            panel_failures_close_held = 1;
            continue;
        }
        host::trigger_key_event(key_panel_window_close, w);
    }
}

void release_held_failures_window() {
    if (panel_failures_close_held == 1 && start_easy_state != 1) {
        host::trigger_key_event(key_panel_window_close, panel_win_failures);
        panel_failures_close_held = 0;
    }
}

// ================================================================ chooser
// vormelik panload

enum ChooserElement : unsigned { cold_highlight, easy_highlight, chooser_background };
enum ChooserArea : int { area_cold, area_easy, area_strip_above, area_strip_below };

void choose(uint8_t choice) {
    panel_start_choice = choice;
    if (choice == choice_cold) elec_hum_snd_state = 3;
    host::trigger_key_event(key_panel_window_close, panel_win_start_config);
    panel_start_highlight = 0;
}

int32_t chooser_mouse(int area, uint32_t flags) {
    const bool clicked = (flags & MOUSE_LEFTSINGLE) != 0;
    const bool moved = (flags & MOUSE_MOVE) != 0;
    switch (area) {
    case area_cold:
        if (clicked)
            choose(choice_cold);
        else if (moved)
            panel_start_highlight = 1;
        break;
    case area_easy:
        if (clicked)
            choose(choice_easy);
        else if (moved)
            panel_start_highlight = 2;
        break;
    default:
        if (moved) panel_start_highlight = 0;
        break;
    }
    return 0;
}

void chooser_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, cold_highlight, panel_start_highlight == 1);
    element_set_visible(g, easy_highlight, panel_start_highlight == 2);
}

} // namespace

ZT6K_GAUGE(panload, chooser_callback, chooser_mouse,
           gauge::elements(gauge::icon(3701, 40, 60, gauge::image::lamp),
                           gauge::icon(3702, 290, 60, gauge::image::lamp),
                           gauge::static_image(3700, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(40, 60, 210, 90, CURSOR_HAND, MOUSE_LEFT_OR_MOVE),
                        gauge::area(290, 60, 210, 90, CURSOR_HAND, MOUSE_LEFT_OR_MOVE),
                        gauge::area(0, 0, 539, 60, CURSOR_NONE, MOUSE_MOVE),
                        gauge::area(0, 150, 539, 60, CURSOR_NONE, MOUSE_MOVE)));

// ================================================================ start-up sequence

void startup_sequence_step(GAUGEHDR*) {
    if (panel_startup_frame == frame_waiting) {
        send_all(key_panel_window_open, startup_windows);
        if (panel_start_choice != 0)
            panel_startup_frame = frame_chosen;
        else
            host::trigger_key_event(key_panel_window_open, panel_win_start_config);
    }
    if (panel_startup_frame >= frame_chosen && panel_startup_frame <= frame_last_state)
        ++panel_startup_frame;
    else if (panel_startup_frame >= frame_closing && panel_startup_frame != frame_done)
        panel_startup_frame = frame_closing;

    if (panel_startup_frame >= frame_first_state && panel_startup_frame <= frame_last_state) {
        host::lookup(mv_radio_altitude_m);
        const bool airborne = mv_value(mv_radio_altitude_m) > airborne_above_m;
        if (airborne || panel_start_choice == choice_easy)
            apply_running_state(airborne);
        else
            apply_cold_state();
    }
    if (panel_startup_frame == frame_closing) {
        close_windows();
        panel_startup_frame = frame_done;
        return;
    }
    if (panel_startup_frame == frame_done) release_held_failures_window();
}
