/*
 * Holds the cockpit's shared state as plain namespace-scope variables, grouped by system, each
 * with its value at load. The gauge callbacks work directly on these variables: one gauge's switch
 * or supply flag is read by others on their next update, with no locking or change notice here.
 * All the initial values are constants, so they are in place before any dynamic initialiser runs.
 * The end of the file gathers the addresses of the central-warning latches into one table, which a
 * single function hands out for walking them by name.
 */
#include "module/cockpit_state.h"

#include <iterator>

// master frame logic
uint8_t brake_auto_park_state = 0;
uint8_t hyd_controls_lost = 0;

// panel windows
uint8_t panel_atc_on = 0;
uint8_t panel_show_click_areas = 0;

// electrical network and supply flags
uint8_t elec_ac_gnd_pwr_on = 0;
uint8_t elec_alt1_online = 0;
uint8_t elec_alt2_online = 0;
int8_t elec_bat_amp_shown = 0;
int16_t elec_bat_charge = 1800;
uint8_t elec_bat_sw = 1;
uint8_t elec_commut_batt_sw = 1;
uint8_t elec_dc_ess_ever_powered = 0;
// Losing this supply removes the cause of a fuel temperature warning, so even an acknowledged one
// goes back to 0 and warns afresh when power returns.
uint8_t elec_dc_ess_powered = 0;
uint8_t elec_dc_gen_bus_powered = 0;
uint8_t elec_dc_powered = 0;
uint8_t elec_dc_volt_shown = 0;
uint8_t elec_gen1_amp_shown = 0;
uint8_t elec_gen1_online = 0;
uint8_t elec_gen2_amp_shown = 0;
uint8_t elec_gen2_online = 0;
uint8_t elec_gnd_pwr_available = 0;
uint8_t elec_gnd_pwr_connected = 0;
uint8_t elec_gnd_pwr_on_bus = 0;
uint8_t elec_gnd_pwr_request = 0;
uint8_t elec_hum_snd_state = 0;
uint8_t elec_master_sw = 2;
// The servo and hydraulic level lights hold their states while this is 0 and the fault persists,
// whereas the oil pressure lights count its loss as the end of the cause and clear.
uint8_t elec_norm_batt_bus_powered = 0;
uint8_t elec_pp21_powered = 0;
uint8_t elec_pp22_powered = 0;
uint8_t elec_pp31_powered = 0;
uint8_t elec_pp32_powered = 0;
uint8_t elec_pp34_powered = 0;
uint8_t elec_pp41_powered = 0;
uint8_t elec_pp42_powered = 0;
// Feeds the NAV1 pointer, the ADF 1 pointer and the DME 1 distance together; at 0 both pointers
// park at 0 and the DME reports no data.
uint8_t elec_radio1_powered = 0;
uint8_t elec_radio2_powered = 0;
int32_t elec_stby_bat_amp_shown = 0;
uint8_t elec_stby_batt_bus_powered = 0;
// Starts at 1, unlike the buses around it. At 0 the DME shows no data and its drums stop being
// updated, so they keep their last digits; the RMI cards keep their last heading.
uint8_t elec_tadg_powered = 1;
uint8_t elec_tadg_sw = 1;
uint8_t elec_tr1_online = 0;
uint8_t elec_tr2_online = 0;

// electrical panel controls and meters
uint8_t elec_ac_gnd_pwr_sw = 0;
uint8_t elec_alt1_sw = 1;
uint8_t elec_alt2_sw = 1;
uint8_t elec_dc_volt_sel = 0;
// The electrical light needs the normal battery bus as well, but its request is withdrawn only
// when this returns to 0, so a bus loss alone darkens the light without ending the request.
uint8_t elec_fault_on = 0;
uint8_t elec_gen1_guard = 0;
uint8_t elec_gen1_sw = 1;
uint8_t elec_gen2_guard = 0;
uint8_t elec_gen2_sw = 1;
uint16_t elec_tr_line1_amp = 0;
uint16_t elec_tr_line2_amp = 0;

// converters and AC buses
uint8_t elec_ac26_powered = 0;
uint8_t elec_ac_bus_a_powered = 0;
uint8_t elec_ac_bus_b_powered = 0;
uint8_t elec_ac_ess1_powered = 0;
uint8_t elec_ac_ess2_powered = 0;
uint8_t elec_ac_level_ind_powered = 0;
uint8_t elec_ac_press_ind_powered = 0;
uint8_t elec_conv1_sw = 1;
uint8_t elec_conv2_sw = 2;
uint8_t elec_conv_emerg_sw = 0;

// lighting
uint8_t light_beacon_sw = 0;
uint8_t light_nav_sw = 0;
uint8_t light_night_on = 0;
uint8_t light_panel_sw = 0;

// forward door and stairs
double door_open_value = 0.0;
uint8_t door_request = 0;
uint8_t stairs_request = 0;

// hydraulic circuits
uint8_t hyd_blue_level_lamp = 0;
// Shares the 0, 1, 2 scheme of the warning states: a click on the level light turns a running test
// from 1 to 2, which stops it lighting the lamp.
uint8_t hyd_blue_level_test = 0;
uint16_t hyd_blue_press = 0;
uint8_t hyd_blue_pump1_sw = 2;
uint8_t hyd_blue_pump2_sw = 2;
uint8_t hyd_green_level_lamp = 0;
uint8_t hyd_green_level_test = 0;
uint16_t hyd_green_press = 0;
uint8_t hyd_green_pump1_failed = 0;
uint8_t hyd_green_pump1_sw = 2;
uint8_t hyd_green_pump2_failed = 0;
uint8_t hyd_green_pump2_sw = 2;
uint8_t hyd_lh_overheat_test = 0;
uint16_t hyd_red_press = 2500;
uint8_t hyd_rh_overheat_test = 0;
// Compared with 1900 by the green servo light. With green pressure low, a reading of 2500 still
// gives one frame of warning, then state 2; a fall to 1900 or below brings the warning back.
uint16_t hyd_yellow_pump1_press = 0;
uint16_t hyd_yellow_pump2_press = 0;

// servo panel and emergency lever panel
uint8_t flaps_emerg_mode_sw = 0;
uint8_t flaps_emerg_sel = 0;
uint8_t hyd_blue_press_low = 0;
uint8_t hyd_emerg_gear_lever = 0;
uint8_t hyd_green_press_low = 0;
uint8_t hyd_yellow_pump1_run = 0;
uint8_t hyd_yellow_pump2_run = 0;
uint8_t hyd_yellow_pump_sw = 0;

// flight controls: flaps, speed brakes and spoilers
uint16_t airbrake_transit_threshold = 1000;

// engine starting
uint8_t eng1_starter_engaged = 0;
uint8_t eng2_starter_engaged = 0;
uint8_t eng_start_sel = 0;

// throttles and fuel cocks
uint8_t fuel_lh_bp_cock = 1;
// 1 means open. Only then can low oil pressure warn, when the host's value times 1.1 is under
// 3000, so 2700 (2970) warns and 2800 (3080) does not.
uint8_t fuel_lh_hp_cock = 1;
uint8_t fuel_rh_bp_cock = 1;
uint8_t fuel_rh_hp_cock = 1;

// fuel-feed panel
uint8_t fuel_lh_lowlvl_lamp = 0;
// At 1 it lights the fuel pressure lamp even with the HP cock shut. The request is ended only once
// this is exactly 0 and the lamp is out.
uint8_t fuel_lh_lowpress_test = 0;
uint8_t fuel_lh_lp_valve = 1;
uint8_t fuel_lh_lp_valve_sw = 1;
// The low-pressure light compares this with 50, which itself does not warn; 200 at load therefore
// starts without a warning.
int16_t fuel_lh_press = 200;
uint8_t fuel_lh_pump_a_sw = 2;
uint8_t fuel_lh_pump_b_sw = 2;
uint8_t fuel_lh_pump_c_sw = 1;
uint8_t fuel_lh_pump_d_sw = 1;
uint8_t fuel_rh_lowlvl_lamp = 0;
uint8_t fuel_rh_lowpress_test = 0;
uint8_t fuel_rh_lp_valve = 1;
uint8_t fuel_rh_lp_valve_sw = 1;
int16_t fuel_rh_press = 200;
uint8_t fuel_rh_pump_a_sw = 2;
uint8_t fuel_rh_pump_b_sw = 2;
uint8_t fuel_rh_pump_c_sw = 1;
uint8_t fuel_rh_pump_d_sw = 1;

// engine fire and extinguishers
uint8_t eng1_extinguisher_fired = 0;
uint8_t eng1_fire_burning = 0;
uint8_t eng1_fire_state = 0;
uint8_t eng2_extinguisher_fired = 0;
uint8_t eng2_fire_state = 0;

// engine indicators
double eng1_epr_shown = 0.0;
double eng2_epr_shown = 0.0;

// fuel quantity and temperature
double fuel_lh_main_kg = 200.0;
// Starts inside the 3 to 53 degree band of the fuel temperature light, so no warning is raised at
// load.
float fuel_lh_temp = 15.0f;
double fuel_rh_main_kg = 200.0;
float fuel_rh_temp = 15.0f;

// bleed air
uint8_t bleed_lh_avail = 0;
uint8_t bleed_lh_lowband = 0;
uint8_t bleed_lh_sw = 1;
uint8_t bleed_lh_valve = 0;
uint8_t bleed_rh_avail = 0;
uint8_t bleed_rh_lowband = 0;
uint8_t bleed_rh_sw = 1;
uint8_t bleed_rh_valve = 0;
uint8_t eng1_n2_above_60 = 0;
uint8_t eng2_n2_above_60 = 0;

// cabin pressurisation
uint8_t press_cabin_alt_excess = 0;
float press_cabin_alt_ft = 0.0f;

// air conditioning and avionics cooling
uint8_t aircond_radiocool_sw = 0;

// ice protection and fuel heat
int8_t fuel_lh_heat_sw = 0;
uint8_t fuel_lh_temp_high_test = 0;
uint8_t fuel_lh_temp_low_test = 0;
int8_t fuel_rh_heat_sw = 0;
uint8_t fuel_rh_temp_high_test = 0;
uint8_t fuel_rh_temp_low_test = 0;
uint8_t ice_detected = 0;
uint8_t ice_pitot1_heat_sw = 0;
uint8_t ice_pitot2_heat_sw = 0;
// While this is not 1, the stall light refreshes its angle only if the air temperature is above
// -5; otherwise it goes on judging the last angle stored.
uint8_t ice_probe_heat_ready = 0;
uint8_t ice_probe_heat_sw = 0;

// airspeed indicator
double calc_total_weight_kg = 0.0;
double ias_vrf_kt = 131.0;

// HSI and its repeater
uint32_t hsi_heading_bug_copy_deg = 0;
uint32_t hsi_heading_bug_deg = 0;

// central warning
uint8_t warn_active_code = 0;
uint8_t warn_anti_ice_lamp_latch = 0;
uint8_t warn_ap_disc_latch = 0;
uint8_t warn_cabin_alt_latch = 0;
uint8_t warn_elec_latch = 0;
uint8_t warn_fire_bell_latch = 0;
uint8_t warn_fuel_level_latch = 0;
uint8_t warn_hyd_level_latch = 0;
uint8_t warn_ice_latch = 0;
uint8_t warn_lh_fuel_press_latch = 0;
// The left and right fuel temperature lights share one warning code, and the left light's callback
// releases it only when this and the right latch are both 0.
uint8_t warn_lh_fuel_temp_latch = 0;
uint8_t warn_lh_oil_press_latch = 0;
uint8_t warn_rh_fuel_press_latch = 0;
uint8_t warn_rh_fuel_temp_latch = 0;
uint8_t warn_rh_oil_press_latch = 0;
uint8_t warn_servo_latch = 0;
uint8_t warn_spare14_latch = 0;
uint8_t warn_spare15_latch = 0;

// warning lights
uint8_t warn_rh_fuel_temp_state = 0;

// basic flight instruments
double vsi_fpm = 0.0;

// radio altimeter
uint8_t ralt_sw = 0;
uint8_t ralt_valid = 0;

// autopilot control laws
uint8_t ap_app_mode = 0;
uint8_t ap_descent_armed = 0;
uint8_t ap_descent_mode = 0;
uint8_t ap_goaround_on = 0;
uint8_t ap_hdg_mode = 0;
uint8_t ap_nav_mode = 0;

// autopilot panels and disconnect warning
uint8_t ap_available = 0;
uint8_t ap_disc_armed = 0;
uint8_t ap_disc_gong_inhibit = 0;
uint8_t ap_ready_sw = 0;

// flight-director computer
double fd_glide_pitch_input = 0.0;
uint8_t fd_goaround_on = 0;
uint8_t fd_gs_captured = 0;
double fd_hdg_roll_input = 6.0;
uint32_t fd_nav_heading_deg = 0;
int32_t fd_nav_heading_error_deg = 0;
double fd_nav_roll_input = 6.0;
double fd_pitch_cmd = 6.0;
double fd_vs_target = -850.0;

// flight-director mode and pitch-reference selectors
uint8_t fd_mode_sw = 0;
double fd_pitch_ref_deg = 0.0;

// start and failures panel
uint8_t fail_eng1_arm = 0;
uint8_t fail_eng1_fire_arm = 0;
uint8_t fail_eng2_arm = 0;
uint8_t fail_gen1_arm = 0;
uint8_t fail_gen1_state = 0;
uint8_t fail_gen2_arm = 0;
uint8_t fail_gen2_state = 0;
uint8_t fail_hyd_green_arm = 0;
uint8_t fail_hyd_green_circuit = 0;
uint8_t fail_hyd_green_leak = 0;
uint8_t start_cold_state = 0;
uint8_t start_easy_state = 0;
uint8_t start_elec_auto_state = 0;
uint8_t start_engines_auto_state = 0;
uint8_t start_hydair_auto_state = 0;

namespace {

// Each row stores the latch's address, not a copy, so reading through it gives the current value.
// The name is a separate string that the compiler does not check against the variable: renaming a
// latch means changing both, and a new latch stays out of the table until it gets a row.
const LatchRef latch_table[] = {
    {"warn_anti_ice_lamp_latch", &warn_anti_ice_lamp_latch},
    {"warn_ap_disc_latch", &warn_ap_disc_latch},
    {"warn_cabin_alt_latch", &warn_cabin_alt_latch},
    {"warn_elec_latch", &warn_elec_latch},
    {"warn_fire_bell_latch", &warn_fire_bell_latch},
    {"warn_fuel_level_latch", &warn_fuel_level_latch},
    {"warn_hyd_level_latch", &warn_hyd_level_latch},
    {"warn_ice_latch", &warn_ice_latch},
    {"warn_lh_fuel_press_latch", &warn_lh_fuel_press_latch},
    {"warn_lh_fuel_temp_latch", &warn_lh_fuel_temp_latch},
    {"warn_lh_oil_press_latch", &warn_lh_oil_press_latch},
    {"warn_rh_fuel_press_latch", &warn_rh_fuel_press_latch},
    {"warn_rh_fuel_temp_latch", &warn_rh_fuel_temp_latch},
    {"warn_rh_oil_press_latch", &warn_rh_oil_press_latch},
    {"warn_servo_latch", &warn_servo_latch},
    {"warn_spare14_latch", &warn_spare14_latch},
    {"warn_spare15_latch", &warn_spare15_latch},
};

} // namespace

// A null count is allowed and simply skipped. The size comes from the array itself, now 17, so
// added rows are counted without further edits. The returned table has static lifetime: callers
// must not free it, and need the count because no end marker closes it.
const LatchRef* warning_latches(size_t* count) {
    if (count) *count = std::size(latch_table);
    return latch_table;
}
