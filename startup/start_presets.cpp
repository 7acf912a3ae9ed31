// The start presets run by vormelik failures_zt6k while their rows are active.
//
// EASY START sets the ready-to-fly switches every frame and starts both
// engines, engine 2 first; it ends by itself once both turn at 20 % N1.
// COLD START sets cold and dark once per VALID. Engines autostart keeps the
// systems powered and starts the engines until it is switched off; elec auto.
// keeps the network powered; hydr./air auto. brings in the yellow pump while
// the green circuit is being failed.
//
// Reads the row bytes of failures.h, `elec_gnd_pwr_on_bus`, `door_open_value`,
// the host's main door and N1/N2. Writes switches of the electrical, fuel,
// hydraulic, bleed, air-conditioning, ice, lighting, radio-altimeter and
// autopilot panels, the door and stairs requests, `eng1_fire_state` and the
// conflicting rows; sends the starter and door events.
#include "startup/start_presets.h"

#include <cstdint>

#include "contract/key_events.h"
#include "guidance/autopilot_panels.h"
#include "instruments/radio_altimeter.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "startup/failures.h"
#include "startup/switch_writes.h"
#include "systems/engines_fuel_air/air_conditioning.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/ground_services.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/lighting.h"
#include "systems/power_hydraulics/servo_panel.h"

namespace {

constexpr uint8_t row_active = 1;

constexpr SwitchWrite ready_to_fly[] = {
    {elec_bat_sw, 1},         {elec_gnd_pwr_request, 1}, {elec_master_sw, 1},     {elec_ac_gnd_pwr_sw, 2},
    {elec_gen1_guard, 0},     {elec_gen2_guard, 0},      {elec_gen1_sw, 1},       {elec_gen2_sw, 1},
    {elec_conv_emerg_sw, 1},  {elec_conv1_sw, 1},        {elec_conv2_sw, 2},      {elec_tadg_sw, 1},
    {fuel_lh_lp_valve_sw, 1}, {fuel_lh_lp_valve, 1},     {fuel_rh_lp_valve_sw, 1}, {fuel_rh_lp_valve, 1},
    {fuel_lh_pump_b_sw, 2},   {fuel_lh_pump_a_sw, 2},    {fuel_lh_pump_d_sw, 1},  {fuel_lh_pump_c_sw, 1},
    {fuel_rh_pump_b_sw, 2},   {fuel_rh_pump_a_sw, 2},    {fuel_rh_pump_d_sw, 1},  {fuel_rh_pump_c_sw, 1},
};

constexpr SwitchWrite hydraulics_on[] = {
    {hyd_blue_pump1_sw, 2}, {hyd_blue_pump2_sw, 2}, {hyd_green_pump1_sw, 2}, {hyd_green_pump2_sw, 2},
    {hyd_yellow_pump_sw, 0},
};

// What EASY START sets after the ready-to-fly switches, the hydraulics in their place.
constexpr SwitchWrite easy_before_hydraulics[] = {
    {fuel_lh_heat_sw, int8_t{100}}, {fuel_rh_heat_sw, int8_t{100}}, {aircond_radiocool_sw, 2},
};
constexpr SwitchWrite easy_after_hydraulics[] = {
    {light_nav_sw, 1},       {light_beacon_sw, 1},       {ice_pitot1_heat_sw, 1},
    {ice_pitot2_heat_sw, 1}, {ice_probe_heat_sw, 1},     {ralt_sw, 1},
};

// Unlike the start-up sequence's cold set, this one also sets the fuel heat,
// the radio-rack cooling and the autopilot-ready latch, and leaves the
// alternators and the radio altimeter as they are.
constexpr SwitchWrite cold_and_dark_preset[] = {
    {fuel_lh_hp_cock, 0},     {fuel_rh_hp_cock, 0},
    {fuel_lh_pump_b_sw, 0},   {fuel_lh_pump_a_sw, 0},   {fuel_lh_pump_d_sw, 0},  {fuel_lh_pump_c_sw, 0},
    {fuel_rh_pump_b_sw, 0},   {fuel_rh_pump_a_sw, 0},   {fuel_rh_pump_d_sw, 0},  {fuel_rh_pump_c_sw, 0},
    {fuel_lh_heat_sw, int8_t{0}}, {fuel_rh_heat_sw, int8_t{0}}, {aircond_radiocool_sw, 0},
    {elec_bat_sw, 1},         {elec_gnd_pwr_request, 1}, {elec_master_sw, 1},
    {elec_ac_gnd_pwr_sw, 1},  {elec_gen1_guard, 0},     {elec_gen2_guard, 0},    {elec_gen1_sw, 1}, {elec_gen2_sw, 1},
    {elec_conv_emerg_sw, 0},  {elec_conv1_sw, 0},       {elec_conv2_sw, 0},      {elec_tadg_sw, 0},
    {fuel_lh_lp_valve_sw, 1}, {fuel_lh_lp_valve, 1},    {fuel_rh_lp_valve_sw, 1}, {fuel_rh_lp_valve, 1},
    {hyd_blue_pump1_sw, 2},   {hyd_blue_pump2_sw, 2},   {hyd_green_pump1_sw, 2}, {hyd_green_pump2_sw, 2},
    {hyd_yellow_pump_sw, 0},
    {bleed_lh_sw, 0},         {bleed_rh_sw, 0},
    {ap_ready_sw, 0},
    {ice_pitot1_heat_sw, 0},  {ice_pitot2_heat_sw, 0},  {ice_probe_heat_sw, 0},
};

constexpr SwitchWrite elec_auto[] = {
    {elec_bat_sw, 1},     {elec_gnd_pwr_request, 1}, {elec_master_sw, 1},     {elec_gen1_guard, 0},
    {elec_gen2_guard, 0}, {elec_gen1_sw, 1},         {elec_gen2_sw, 1},       {elec_conv_emerg_sw, 1},
    {elec_conv1_sw, 1},   {elec_tadg_sw, 1},
};

// An engine is cranked while N2 is at most 25 %, and gets fuel from 20 % on.
constexpr double crank_up_to_n2 = 25.0;
constexpr double fuel_from_n2 = 20.0;
// Engine 1 waits until engine 2 turns.
constexpr double engine2_turning_n1 = 15.0;
constexpr double running_n1 = 20.0;

void crank(double n2, uint32_t starter_event, uint8_t& hp_cock) {
    if (n2 > crank_up_to_n2) return;
    if (elec_gnd_pwr_on_bus == 1) host::trigger_key_event(starter_event, 0);
    if (n2 >= fuel_from_n2) hp_cock = 1;
}

// True once both engines run: the caller then writes its own completion.
bool automatic_engine_start() {
    host::lookup(mv_eng1_n1_pct);
    host::lookup(mv_eng2_n1_pct);
    host::lookup(mv_eng1_n2_pct);
    host::lookup(mv_eng2_n2_pct);
    const double n1_1 = mv_value(mv_eng1_n1_pct), n1_2 = mv_value(mv_eng2_n1_pct);
    crank(mv_value(mv_eng2_n2_pct), key_eng2_starter_toggle, fuel_rh_hp_cock);
    if (n1_2 > engine2_turning_n1) crank(mv_value(mv_eng1_n2_pct), key_eng1_starter_toggle, fuel_lh_hp_cock);
    if (!(n1_1 >= running_n1 && n1_2 >= running_n1)) return false;
    elec_master_sw = 2;
    bleed_lh_sw = 1;
    bleed_rh_sw = 1;
    return true;
}

void close_main_door() {
    host::lookup(mv_door_open);
    if (mv_is_on(mv_door_open)) {
        host::trigger_key_event(key_door_toggle, 0);
        host::trigger_key_event(key_door_select, 0);
    }
    if (door_open_value > 0) door_request = 0;
    stairs_request = 0;
}

void easy_start() {
    if (start_easy_state != row_active) return;
    close_main_door();
    fail_eng1_arm = fail_eng2_arm = 0;
    eng1_fire_state = 0;
    fail_eng1_fire_arm = fail_gen1_arm = fail_gen2_arm = fail_hyd_green_arm = 0;
    start_cold_state = start_engines_auto_state = 0;
    write_switches(ready_to_fly);
    write_switches(easy_before_hydraulics);
    write_switches(hydraulics_on);
    write_switches(easy_after_hydraulics);
    if (automatic_engine_start()) {
        ap_ready_sw = 1;
        start_easy_state = 0;
    }
}

void cold_start() {
    if (start_cold_state != row_active) return;
    write_switches(cold_and_dark_preset);
    start_cold_state = 0;
}

// The row stays active: the block keeps running until the pilot switches it off.
void engines_autostart() {
    if (start_engines_auto_state != row_active) return;
    fail_eng1_arm = fail_eng2_arm = fail_eng1_fire_arm = 0;
    fail_gen1_arm = fail_gen2_arm = fail_hyd_green_arm = 0;
    start_easy_state = start_cold_state = 0;
    write_switches(ready_to_fly);
    write_switches(hydraulics_on);
    if (automatic_engine_start()) start_easy_state = 0;
}

void elec_auto_start() {
    if (start_elec_auto_state != row_active) return;
    fail_gen1_arm = fail_gen2_arm = 0;
    start_cold_state = 0;
    write_switches(elec_auto);
}

void hydair_auto_start() {
    if (start_hydair_auto_state == row_active && fail_hyd_green_arm != 0) hyd_yellow_pump_sw = 2;
}

} // namespace

void start_presets_step() {
    easy_start();
    cold_start();
    engines_autostart();
    elec_auto_start();
    hydair_auto_start();
}
