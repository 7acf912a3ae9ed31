// Module globals through which the gauges share state. Each has one owner, the
// system that gives it meaning; other gauges only read it, apart from the start-up
// sequence, the start presets, the failures panel and the warning latch protocol.
// All live on the host's panel thread: no locking.
#pragma once

#include <cstddef>
#include <cstdint>

// master frame logic
extern uint8_t brake_auto_park_state;
extern uint8_t hyd_controls_lost;

// panel windows
extern uint8_t panel_atc_on;
extern uint8_t panel_show_click_areas;

// electrical network and supply flags
extern uint8_t elec_ac_gnd_pwr_on;
extern uint8_t elec_alt1_online;
extern uint8_t elec_alt2_online;
extern int8_t elec_bat_amp_shown;
extern int16_t elec_bat_charge;
extern uint8_t elec_bat_sw;
extern uint8_t elec_commut_batt_sw;
extern uint8_t elec_dc_ess_ever_powered;
extern uint8_t elec_dc_ess_powered;
extern uint8_t elec_dc_gen_bus_powered;
extern uint8_t elec_dc_powered;
extern uint8_t elec_dc_volt_shown;
extern uint8_t elec_gen1_amp_shown;
extern uint8_t elec_gen1_online;
extern uint8_t elec_gen2_amp_shown;
extern uint8_t elec_gen2_online;
extern uint8_t elec_gnd_pwr_available;
extern uint8_t elec_gnd_pwr_connected;
extern uint8_t elec_gnd_pwr_on_bus;
extern uint8_t elec_gnd_pwr_request;
extern uint8_t elec_hum_snd_state;
extern uint8_t elec_master_sw;
extern uint8_t elec_norm_batt_bus_powered;
extern uint8_t elec_pp21_powered;
extern uint8_t elec_pp22_powered;
extern uint8_t elec_pp31_powered;
extern uint8_t elec_pp32_powered;
extern uint8_t elec_pp34_powered;
extern uint8_t elec_pp41_powered;
extern uint8_t elec_pp42_powered;
extern uint8_t elec_radio1_powered;
extern uint8_t elec_radio2_powered;
extern int32_t elec_stby_bat_amp_shown;
extern uint8_t elec_stby_batt_bus_powered;
extern uint8_t elec_tadg_powered;
extern uint8_t elec_tadg_sw;
extern uint8_t elec_tr1_online;
extern uint8_t elec_tr2_online;

// electrical panel controls and meters
extern uint8_t elec_ac_gnd_pwr_sw;
extern uint8_t elec_alt1_sw;
extern uint8_t elec_alt2_sw;
extern uint8_t elec_dc_volt_sel;
extern uint8_t elec_fault_on;
extern uint8_t elec_gen1_guard;
extern uint8_t elec_gen1_sw;
extern uint8_t elec_gen2_guard;
extern uint8_t elec_gen2_sw;
extern uint16_t elec_tr_line1_amp;
extern uint16_t elec_tr_line2_amp;

// converters and AC buses
extern uint8_t elec_ac26_powered;
extern uint8_t elec_ac_bus_a_powered;
extern uint8_t elec_ac_bus_b_powered;
extern uint8_t elec_ac_ess1_powered;
extern uint8_t elec_ac_ess2_powered;
extern uint8_t elec_ac_level_ind_powered;
extern uint8_t elec_ac_press_ind_powered;
extern uint8_t elec_conv1_sw;
extern uint8_t elec_conv2_sw;
extern uint8_t elec_conv_emerg_sw;

// lighting
extern uint8_t light_beacon_sw;
extern uint8_t light_nav_sw;
extern uint8_t light_night_on;
extern uint8_t light_panel_sw;

// forward door and stairs
extern double door_open_value;
extern uint8_t door_request;
extern uint8_t stairs_request;

// hydraulic circuits
extern uint8_t hyd_blue_level_lamp;
extern uint8_t hyd_blue_level_test;
extern uint16_t hyd_blue_press;
extern uint8_t hyd_blue_pump1_sw;
extern uint8_t hyd_blue_pump2_sw;
extern uint8_t hyd_green_level_lamp;
extern uint8_t hyd_green_level_test;
extern uint16_t hyd_green_press;
extern uint8_t hyd_green_pump1_failed;
extern uint8_t hyd_green_pump1_sw;
extern uint8_t hyd_green_pump2_failed;
extern uint8_t hyd_green_pump2_sw;
extern uint8_t hyd_lh_overheat_test;
extern uint16_t hyd_red_press;
extern uint8_t hyd_rh_overheat_test;
extern uint16_t hyd_yellow_pump1_press;
extern uint16_t hyd_yellow_pump2_press;

// servo panel and emergency lever panel
extern uint8_t flaps_emerg_mode_sw;
extern uint8_t flaps_emerg_sel;
extern uint8_t hyd_blue_press_low;
extern uint8_t hyd_emerg_gear_lever;
extern uint8_t hyd_green_press_low;
extern uint8_t hyd_yellow_pump1_run;
extern uint8_t hyd_yellow_pump2_run;
extern uint8_t hyd_yellow_pump_sw;

// flight controls: flaps, speed brakes and spoilers
extern uint16_t airbrake_transit_threshold;

// engine starting
extern uint8_t eng1_starter_engaged;
extern uint8_t eng2_starter_engaged;
extern uint8_t eng_start_sel;

// throttles and fuel cocks
extern uint8_t fuel_lh_bp_cock;
extern uint8_t fuel_lh_hp_cock;
extern uint8_t fuel_rh_bp_cock;
extern uint8_t fuel_rh_hp_cock;

// fuel-feed panel
extern uint8_t fuel_lh_lowlvl_lamp;
extern uint8_t fuel_lh_lowpress_test;
extern uint8_t fuel_lh_lp_valve;
extern uint8_t fuel_lh_lp_valve_sw;
extern int16_t fuel_lh_press;
extern uint8_t fuel_lh_pump_a_sw;
extern uint8_t fuel_lh_pump_b_sw;
extern uint8_t fuel_lh_pump_c_sw;
extern uint8_t fuel_lh_pump_d_sw;
extern uint8_t fuel_rh_lowlvl_lamp;
extern uint8_t fuel_rh_lowpress_test;
extern uint8_t fuel_rh_lp_valve;
extern uint8_t fuel_rh_lp_valve_sw;
extern int16_t fuel_rh_press;
extern uint8_t fuel_rh_pump_a_sw;
extern uint8_t fuel_rh_pump_b_sw;
extern uint8_t fuel_rh_pump_c_sw;
extern uint8_t fuel_rh_pump_d_sw;

// engine fire and extinguishers
extern uint8_t eng1_extinguisher_fired;
extern uint8_t eng1_fire_burning;
extern uint8_t eng1_fire_state;
extern uint8_t eng2_extinguisher_fired;
extern uint8_t eng2_fire_state;

// engine indicators
extern double eng1_epr_shown;
extern double eng2_epr_shown;

// fuel quantity and temperature
extern double fuel_lh_main_kg;
extern float fuel_lh_temp;
extern double fuel_rh_main_kg;
extern float fuel_rh_temp;

// bleed air
extern uint8_t bleed_lh_avail;
extern uint8_t bleed_lh_lowband;
extern uint8_t bleed_lh_sw;
extern uint8_t bleed_lh_valve;
extern uint8_t bleed_rh_avail;
extern uint8_t bleed_rh_lowband;
extern uint8_t bleed_rh_sw;
extern uint8_t bleed_rh_valve;
extern uint8_t eng1_n2_above_60;
extern uint8_t eng2_n2_above_60;

// cabin pressurisation
extern uint8_t press_cabin_alt_excess;
extern float press_cabin_alt_ft;

// air conditioning and avionics cooling
extern uint8_t aircond_radiocool_sw;

// ice protection and fuel heat
extern int8_t fuel_lh_heat_sw;
extern uint8_t fuel_lh_temp_high_test;
extern uint8_t fuel_lh_temp_low_test;
extern int8_t fuel_rh_heat_sw;
extern uint8_t fuel_rh_temp_high_test;
extern uint8_t fuel_rh_temp_low_test;
extern uint8_t ice_detected;
extern uint8_t ice_pitot1_heat_sw;
extern uint8_t ice_pitot2_heat_sw;
extern uint8_t ice_probe_heat_ready;
extern uint8_t ice_probe_heat_sw;

// airspeed indicator
extern double calc_total_weight_kg;
extern double ias_vrf_kt;

// HSI and its repeater
extern uint32_t hsi_heading_bug_copy_deg;
extern uint32_t hsi_heading_bug_deg;

// central warning
extern uint8_t warn_active_code;
extern uint8_t warn_anti_ice_lamp_latch;
extern uint8_t warn_ap_disc_latch;
extern uint8_t warn_cabin_alt_latch;
extern uint8_t warn_elec_latch;
extern uint8_t warn_fire_bell_latch;
extern uint8_t warn_fuel_level_latch;
extern uint8_t warn_hyd_level_latch;
extern uint8_t warn_ice_latch;
extern uint8_t warn_lh_fuel_press_latch;
extern uint8_t warn_lh_fuel_temp_latch;
extern uint8_t warn_lh_oil_press_latch;
extern uint8_t warn_rh_fuel_press_latch;
extern uint8_t warn_rh_fuel_temp_latch;
extern uint8_t warn_rh_oil_press_latch;
extern uint8_t warn_servo_latch;
extern uint8_t warn_spare14_latch;
extern uint8_t warn_spare15_latch;

// warning lights
extern uint8_t warn_rh_fuel_temp_state;

// basic flight instruments
extern double vsi_fpm;

// radio altimeter
extern uint8_t ralt_sw;
extern uint8_t ralt_valid;

// autopilot control laws
extern uint8_t ap_app_mode;
extern uint8_t ap_descent_armed;
extern uint8_t ap_descent_mode;
extern uint8_t ap_goaround_on;
extern uint8_t ap_hdg_mode;
extern uint8_t ap_nav_mode;

// autopilot panels and disconnect warning
extern uint8_t ap_available;
extern uint8_t ap_disc_armed;
extern uint8_t ap_disc_gong_inhibit;
extern uint8_t ap_ready_sw;

// flight-director computer
extern double fd_glide_pitch_input;
extern uint8_t fd_goaround_on;
extern uint8_t fd_gs_captured;
extern double fd_hdg_roll_input;
extern uint32_t fd_nav_heading_deg;
extern int32_t fd_nav_heading_error_deg;
extern double fd_nav_roll_input;
extern double fd_pitch_cmd;
extern double fd_vs_target;

// flight-director mode and pitch-reference selectors
extern uint8_t fd_mode_sw;
extern double fd_pitch_ref_deg;

// start and failures panel
extern uint8_t fail_eng1_arm;
extern uint8_t fail_eng1_fire_arm;
extern uint8_t fail_eng2_arm;
extern uint8_t fail_gen1_arm;
extern uint8_t fail_gen1_state;
extern uint8_t fail_gen2_arm;
extern uint8_t fail_gen2_state;
extern uint8_t fail_hyd_green_arm;
extern uint8_t fail_hyd_green_circuit;
extern uint8_t fail_hyd_green_leak;
extern uint8_t start_cold_state;
extern uint8_t start_easy_state;
extern uint8_t start_elec_auto_state;
extern uint8_t start_engines_auto_state;
extern uint8_t start_hydair_auto_state;

struct LatchRef {
    const char* name;
    const uint8_t* value;
};

// Every central-warning request latch (the warn_*_latch globals), for invariant checks.
const LatchRef* warning_latches(size_t* count);
