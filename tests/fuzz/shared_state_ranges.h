// The ranges the shared cockpit state keeps whatever the host sends. The frame
// fuzzer checks every entry after every frame, beside the central-warning
// latches (0..2, from warning_latches()). This list is the one place for such
// ranges: the owner of a pressure, a percentage or a multi-state byte of the
// shared state adds it here.
#pragma once

#include <cstdint>

#include "guidance/autopilot.h"
#include "guidance/autopilot_panels.h"
#include "guidance/fd_selectors.h"
#include "guidance/flight_director.h"
#include "instruments/central_warning.h"
#include "instruments/hsi.h"
#include "instruments/radio_altimeter.h"
#include "module/sound.h"
#include "instruments/warning_lights.h"
#include "startup/failures.h"
#include "startup/startup_sequence.h"
#include "systems/engines_fuel_air/air_conditioning.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/engines_fuel_air/fuel_feed.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "systems/engines_fuel_air/pressurisation.h"
#include "panel/master_frame.h"
#include "panel/panel_toggles.h"
#include "systems/engines_fuel_air/engine_start.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/flight_controls.h"
#include "systems/power_hydraulics/ground_services.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/lighting.h"
#include "systems/power_hydraulics/servo_panel.h"

namespace zt6k::fuzz {

struct StateRange {
    const char* name;
    double (*value)();
    double min;
    double max;
};

#define ZT6K_STATE_RANGE(global, lo, hi) \
    StateRange { #global, [] { return static_cast<double>(global); }, (lo), (hi) }

// No circuit produces more than its pumps' ramp (2550 psi before it settles at
// 2500); the ceiling leaves room and still catches an unsigned wrap-around.
inline constexpr double hydraulic_ceiling_psi = 3500;

inline const StateRange shared_state_ranges[] = {
    // Hydraulic circuits, psi.
    ZT6K_STATE_RANGE(hyd_green_press, 0, hydraulic_ceiling_psi),
    ZT6K_STATE_RANGE(hyd_blue_press, 0, hydraulic_ceiling_psi),
    ZT6K_STATE_RANGE(hyd_red_press, 0, hydraulic_ceiling_psi),
    ZT6K_STATE_RANGE(hyd_yellow_pump1_press, 0, hydraulic_ceiling_psi),
    ZT6K_STATE_RANGE(hyd_yellow_pump2_press, 0, hydraulic_ceiling_psi),
    // Fuel feed lines, dial units 0 to 500.
    ZT6K_STATE_RANGE(fuel_lh_press, 0, 500),
    ZT6K_STATE_RANGE(fuel_rh_press, 0, 500),
    // Fuel cocks: open or shut; engine fires: 0 none, 1 burning, 3 out (engine 1).
    ZT6K_STATE_RANGE(fuel_lh_hp_cock, 0, 1),
    ZT6K_STATE_RANGE(fuel_rh_hp_cock, 0, 1),
    ZT6K_STATE_RANGE(fuel_lh_bp_cock, 0, 1),
    ZT6K_STATE_RANGE(fuel_rh_bp_cock, 0, 1),
    ZT6K_STATE_RANGE(eng1_fire_state, 0, 3),
    ZT6K_STATE_RANGE(eng2_fire_state, 0, 1),
    // Fuel-feed switches: A and B three-way, C and D two-way.
    ZT6K_STATE_RANGE(fuel_lh_pump_a_sw, 0, 2),
    ZT6K_STATE_RANGE(fuel_rh_pump_a_sw, 0, 2),
    ZT6K_STATE_RANGE(fuel_lh_pump_c_sw, 0, 1),
    ZT6K_STATE_RANGE(fuel_rh_pump_d_sw, 0, 1),
    // Bleed air: switches and flags; pressurisation's excess flag; the radio-rack
    // selector's four positions.
    ZT6K_STATE_RANGE(bleed_lh_sw, 0, 1),
    ZT6K_STATE_RANGE(bleed_rh_sw, 0, 1),
    ZT6K_STATE_RANGE(bleed_lh_avail, 0, 1),
    ZT6K_STATE_RANGE(bleed_rh_avail, 0, 1),
    ZT6K_STATE_RANGE(bleed_lh_lowband, 0, 1),
    ZT6K_STATE_RANGE(bleed_rh_lowband, 0, 1),
    ZT6K_STATE_RANGE(press_cabin_alt_excess, 0, 1),
    ZT6K_STATE_RANGE(aircond_radiocool_sw, 0, 3),
    // Ice protection: switches and flags; fuel-heater switches from a full
    // COLD push (-12) to AUTO (100); fuel-temperature tests 0 off, 1, 2 acknowledged.
    ZT6K_STATE_RANGE(ice_pitot1_heat_sw, 0, 1),
    ZT6K_STATE_RANGE(ice_pitot2_heat_sw, 0, 1),
    ZT6K_STATE_RANGE(ice_probe_heat_sw, 0, 1),
    ZT6K_STATE_RANGE(ice_probe_heat_ready, 0, 1),
    ZT6K_STATE_RANGE(ice_detected, 0, 1),
    ZT6K_STATE_RANGE(fuel_lh_heat_sw, -12, 100),
    ZT6K_STATE_RANGE(fuel_rh_heat_sw, -12, 100),
    ZT6K_STATE_RANGE(fuel_lh_temp_low_test, 0, 2),
    ZT6K_STATE_RANGE(fuel_lh_temp_high_test, 0, 2),
    ZT6K_STATE_RANGE(fuel_rh_temp_low_test, 0, 2),
    ZT6K_STATE_RANGE(fuel_rh_temp_high_test, 0, 2),
    // Battery charge: never below empty nor above the largest capacity (1800 units).
    ZT6K_STATE_RANGE(elec_bat_charge, 0, 1800),
    // Selected heading: 0 to 360, north reached from 350 by +10 reads 360.
    ZT6K_STATE_RANGE(hsi_heading_bug_deg, 0, 360),
    ZT6K_STATE_RANGE(hsi_heading_bug_copy_deg, 0, 360),
    // Radio altimeter switch and validity.
    ZT6K_STATE_RANGE(ralt_sw, 0, 1),
    ZT6K_STATE_RANGE(ralt_valid, 0, 1),
    // Servo and emergency lever panels: the YELLOW SELECTOR 0..4, pump run
    // flags 0 off, 3 starting, 1 running; the flaps emergency selector 0..2.
    ZT6K_STATE_RANGE(hyd_yellow_pump_sw, 0, 4),
    ZT6K_STATE_RANGE(hyd_yellow_pump1_run, 0, 3),
    ZT6K_STATE_RANGE(hyd_yellow_pump2_run, 0, 3),
    ZT6K_STATE_RANGE(hyd_green_press_low, 0, 1),
    ZT6K_STATE_RANGE(hyd_blue_press_low, 0, 1),
    ZT6K_STATE_RANGE(hyd_emerg_gear_lever, 0, 1),
    ZT6K_STATE_RANGE(flaps_emerg_mode_sw, 0, 1),
    ZT6K_STATE_RANGE(flaps_emerg_sel, 0, 2),
    // Lights: the instrument lights are 0 OFF or 3 RED.
    ZT6K_STATE_RANGE(light_panel_sw, 0, 3),
    ZT6K_STATE_RANGE(light_night_on, 0, 1),
    ZT6K_STATE_RANGE(light_nav_sw, 0, 1),
    ZT6K_STATE_RANGE(light_beacon_sw, 0, 1),
    // Ground services' requests.
    ZT6K_STATE_RANGE(door_request, 0, 1),
    ZT6K_STATE_RANGE(stairs_request, 0, 1),
    // Airbrakes: the transit threshold, and the noise's volume in hundredths of a decibel.
    ZT6K_STATE_RANGE(airbrake_transit_threshold, 1000, 2000),
    ZT6K_STATE_RANGE(snd_airbrakessnd_volume, -10000, 0),
    // Electrical switches and the power-sound sequence.
    ZT6K_STATE_RANGE(elec_master_sw, 0, 2),
    ZT6K_STATE_RANGE(elec_commut_batt_sw, 0, 2),
    ZT6K_STATE_RANGE(elec_hum_snd_state, 0, 3),
    // Right fuel-temperature light: 0 clear, 1 warning, 2 acknowledged.
    ZT6K_STATE_RANGE(warn_rh_fuel_temp_state, 0, 2),
    // Rows of the start and failures panel: 0 off, 2 selected, 1 active.
    ZT6K_STATE_RANGE(start_easy_state, 0, 2),
    ZT6K_STATE_RANGE(start_cold_state, 0, 2),
    ZT6K_STATE_RANGE(start_engines_auto_state, 0, 2),
    ZT6K_STATE_RANGE(start_elec_auto_state, 0, 2),
    ZT6K_STATE_RANGE(start_hydair_auto_state, 0, 2),
    ZT6K_STATE_RANGE(fail_eng1_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_eng1_fire_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_eng2_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_gen1_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_gen2_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_hyd_green_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_events1_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_events2_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_random_arm, 0, 2),
    ZT6K_STATE_RANGE(fail_cancel_all_arm, 0, 2),
    // The scheduler: fifteen rows of at most 2, VALID lit at 2, a counter of 1..9
    // and the picks it gives, an alternating phase.
    ZT6K_STATE_RANGE(fail_row_sum, 0, 30),
    ZT6K_STATE_RANGE(fail_row_sum_seen, 0, 30),
    ZT6K_STATE_RANGE(fail_pending_state, 0, 2),
    ZT6K_STATE_RANGE(fail_random_counter, 0, 9),
    ZT6K_STATE_RANGE(fail_random_pick, 0, 9),
    ZT6K_STATE_RANGE(fail_random_phase, 0, 1),
    ZT6K_STATE_RANGE(fail_events2_fire_done, 0, 1),
    ZT6K_STATE_RANGE(fail_eng2_failed_by_panel, 0, 1),
    ZT6K_STATE_RANGE(fail_hyd_green_circuit, 0, 1),
    ZT6K_STATE_RANGE(fail_hyd_green_leak, 0, 1),
    // The start-up sequence and its chooser.
    ZT6K_STATE_RANGE(panel_start_choice, 0, 2),
    ZT6K_STATE_RANGE(panel_start_highlight, 0, 2),
    ZT6K_STATE_RANGE(panel_startup_frame, 0, 11),
    ZT6K_STATE_RANGE(panel_failures_close_held, 0, 1),
    // Generator failures: 0 none, 1 failed, 2 failed and breaker since switched off.
    ZT6K_STATE_RANGE(fail_gen1_state, 0, 2),
    ZT6K_STATE_RANGE(fail_gen2_state, 0, 2),
    // The central-warning sequencer: 0 idle, else the code of a latch (2 to 13).
    ZT6K_STATE_RANGE(warn_active_code, 0, 13),
    // The master volume knob moves the volume table ten decibels either way
    // from its values at load, never further (CLICK, KLAXONCONT, AIRCONDSORT).
    ZT6K_STATE_RANGE(snd_volume_table[0], -3000, -1000),
    ZT6K_STATE_RANGE(snd_volume_table[4], -1800, 200),
    ZT6K_STATE_RANGE(snd_volume_table[15], -2000, 0),
    // Guidance: the selector's positions and the pitch reference (a half degree
    // past the trim's limit for one step), the autopilot's mode bytes.
    ZT6K_STATE_RANGE(fd_mode_sw, 0, 4),
    ZT6K_STATE_RANGE(fd_pitch_ref_deg, -23.5, 23.5),
    ZT6K_STATE_RANGE(fd_gs_captured, 0, 1),
    ZT6K_STATE_RANGE(ap_nav_mode, 0, 3),
    ZT6K_STATE_RANGE(ap_app_mode, 0, 2),
    ZT6K_STATE_RANGE(ap_available, 0, 1),
    ZT6K_STATE_RANGE(ap_disc_gong_inhibit, 0, 2),
    // Autopilot mode and arming bytes, the readiness button, the FD go-around
    // and its intercept heading in whole degrees.
    ZT6K_STATE_RANGE(ap_hdg_mode, 0, 1),
    ZT6K_STATE_RANGE(ap_descent_mode, 0, 1),
    ZT6K_STATE_RANGE(ap_descent_armed, 0, 1),
    ZT6K_STATE_RANGE(ap_goaround_on, 0, 1),
    ZT6K_STATE_RANGE(ap_disc_armed, 0, 1),
    ZT6K_STATE_RANGE(ap_ready_sw, 0, 1),
    ZT6K_STATE_RANGE(fd_goaround_on, 0, 1),
    ZT6K_STATE_RANGE(fd_nav_heading_deg, 0, 359),
    // The central warning never holds code 1 (0 is idle, the latches own 2 to 13).
    ZT6K_STATE_RANGE(warn_active_code != 1, 1, 1),
    // Master frame: the automatic parking brake 0 off, 1 applied, 2 pedal since
    // pressed; the controls-lost flag. Panel toggles' ATC and click-area flags.
    ZT6K_STATE_RANGE(brake_auto_park_state, 0, 2),
    ZT6K_STATE_RANGE(hyd_controls_lost, 0, 1),
    ZT6K_STATE_RANGE(panel_atc_on, 0, 1),
    ZT6K_STATE_RANGE(panel_show_click_areas, 0, 1),
    // Electrical network: the battery feed 1 NORM or 2 ALT, the TADG switch, and
    // every supply and generation flag.
    ZT6K_STATE_RANGE(elec_bat_sw, 1, 2),
    ZT6K_STATE_RANGE(elec_tadg_sw, 0, 1),
    ZT6K_STATE_RANGE(elec_tadg_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_ac_gnd_pwr_on, 0, 1),
    ZT6K_STATE_RANGE(elec_alt1_online, 0, 1),
    ZT6K_STATE_RANGE(elec_alt2_online, 0, 1),
    ZT6K_STATE_RANGE(elec_gen1_online, 0, 1),
    ZT6K_STATE_RANGE(elec_gen2_online, 0, 1),
    ZT6K_STATE_RANGE(elec_tr1_online, 0, 1),
    ZT6K_STATE_RANGE(elec_tr2_online, 0, 1),
    ZT6K_STATE_RANGE(elec_dc_ess_ever_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_dc_ess_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_dc_gen_bus_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_dc_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_gnd_pwr_available, 0, 1),
    ZT6K_STATE_RANGE(elec_gnd_pwr_connected, 0, 1),
    ZT6K_STATE_RANGE(elec_gnd_pwr_on_bus, 0, 1),
    ZT6K_STATE_RANGE(elec_gnd_pwr_request, 0, 1),
    ZT6K_STATE_RANGE(elec_norm_batt_bus_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_stby_batt_bus_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_pp21_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_pp22_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_pp31_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_pp32_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_pp34_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_pp41_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_pp42_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_radio1_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_radio2_powered, 0, 1),
    // Electrical panel: breaker and alternator switches, guards, the AC ground-power
    // selector 0..2, the DC voltmeter selector 0..5, the fault flag.
    ZT6K_STATE_RANGE(elec_gen1_sw, 0, 1),
    ZT6K_STATE_RANGE(elec_gen2_sw, 0, 1),
    ZT6K_STATE_RANGE(elec_gen1_guard, 0, 1),
    ZT6K_STATE_RANGE(elec_gen2_guard, 0, 1),
    ZT6K_STATE_RANGE(elec_alt1_sw, 0, 1),
    ZT6K_STATE_RANGE(elec_alt2_sw, 0, 1),
    ZT6K_STATE_RANGE(elec_ac_gnd_pwr_sw, 0, 2),
    ZT6K_STATE_RANGE(elec_dc_volt_sel, 0, 5),
    ZT6K_STATE_RANGE(elec_fault_on, 0, 1),
    // Converters: the three selectors 0..2 and the AC supply flags.
    ZT6K_STATE_RANGE(elec_conv1_sw, 0, 2),
    ZT6K_STATE_RANGE(elec_conv2_sw, 0, 2),
    ZT6K_STATE_RANGE(elec_conv_emerg_sw, 0, 2),
    ZT6K_STATE_RANGE(elec_ac26_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_ac_bus_a_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_ac_bus_b_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_ac_ess1_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_ac_ess2_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_ac_level_ind_powered, 0, 1),
    ZT6K_STATE_RANGE(elec_ac_press_ind_powered, 0, 1),
    // Hydraulics: guarded pump switches 0 off, 1 on guard open, 2 on guard
    // closed; the green pump failures; the low-level lamps.
    ZT6K_STATE_RANGE(hyd_green_pump1_sw, 0, 2),
    ZT6K_STATE_RANGE(hyd_green_pump2_sw, 0, 2),
    ZT6K_STATE_RANGE(hyd_blue_pump1_sw, 0, 2),
    ZT6K_STATE_RANGE(hyd_blue_pump2_sw, 0, 2),
    ZT6K_STATE_RANGE(hyd_green_pump1_failed, 0, 1),
    ZT6K_STATE_RANGE(hyd_green_pump2_failed, 0, 1),
    ZT6K_STATE_RANGE(hyd_green_level_lamp, 0, 1),
    ZT6K_STATE_RANGE(hyd_blue_level_lamp, 0, 1),
    // Engine start: the selector 0 centre, 1, 2; the starter flags.
    ZT6K_STATE_RANGE(eng_start_sel, 0, 2),
    ZT6K_STATE_RANGE(eng1_starter_engaged, 0, 1),
    ZT6K_STATE_RANGE(eng2_starter_engaged, 0, 1),
    // Engine fires: the burning and extinguisher flags.
    ZT6K_STATE_RANGE(eng1_fire_burning, 0, 1),
    ZT6K_STATE_RANGE(eng1_extinguisher_fired, 0, 1),
    ZT6K_STATE_RANGE(eng2_extinguisher_fired, 0, 1),
    // Bleed air: the N2-above-60 flags.
    ZT6K_STATE_RANGE(eng1_n2_above_60, 0, 1),
    ZT6K_STATE_RANGE(eng2_n2_above_60, 0, 1),
    // Fuel feed: the other pump switches (B three-way, C and D two-way), the LP
    // valves and their switches, the low-level lamps and low-pressure tests.
    ZT6K_STATE_RANGE(fuel_lh_pump_b_sw, 0, 2),
    ZT6K_STATE_RANGE(fuel_rh_pump_b_sw, 0, 2),
    ZT6K_STATE_RANGE(fuel_rh_pump_c_sw, 0, 1),
    ZT6K_STATE_RANGE(fuel_lh_pump_d_sw, 0, 1),
    ZT6K_STATE_RANGE(fuel_lh_lp_valve, 0, 1),
    ZT6K_STATE_RANGE(fuel_rh_lp_valve, 0, 1),
    ZT6K_STATE_RANGE(fuel_lh_lp_valve_sw, 0, 1),
    ZT6K_STATE_RANGE(fuel_rh_lp_valve_sw, 0, 1),
    ZT6K_STATE_RANGE(fuel_lh_lowlvl_lamp, 0, 1),
    ZT6K_STATE_RANGE(fuel_rh_lowlvl_lamp, 0, 1),
    ZT6K_STATE_RANGE(fuel_lh_lowpress_test, 0, 1),
    ZT6K_STATE_RANGE(fuel_rh_lowpress_test, 0, 1),
    // The rest of the volume table: ten decibels either way from each value at
    // load; the volume words outside the table never change.
    ZT6K_STATE_RANGE(snd_volume_table[1], -3600, -1600),
    ZT6K_STATE_RANGE(snd_volume_table[2], -3600, -1600),
    ZT6K_STATE_RANGE(snd_volume_table[3], -2500, -500),
    ZT6K_STATE_RANGE(snd_volume_table[5], -2500, -500),
    ZT6K_STATE_RANGE(snd_volume_table[6], -2500, -500),
    ZT6K_STATE_RANGE(snd_volume_table[7], -2500, -500),
    ZT6K_STATE_RANGE(snd_volume_table[8], -2500, -500),
    ZT6K_STATE_RANGE(snd_volume_table[9], -2000, 0),
    ZT6K_STATE_RANGE(snd_volume_table[10], -2000, 0),
    ZT6K_STATE_RANGE(snd_volume_table[11], -2000, 0),
    ZT6K_STATE_RANGE(snd_volume_table[12], -2000, 0),
    ZT6K_STATE_RANGE(snd_volume_table[13], -2000, 0),
    ZT6K_STATE_RANGE(snd_volume_table[14], -2000, 0),
    ZT6K_STATE_RANGE(snd_gpwsglideslope_volume, -1000, -1000),
    ZT6K_STATE_RANGE(snd_gpwspullup_volume, -1000, -1000),
    ZT6K_STATE_RANGE(snd_altre_volume, -1000, -1000),
    ZT6K_STATE_RANGE(snd_elecmid_volume, 0, 0),
    ZT6K_STATE_RANGE(snd_elecent_volume, 0, 0),
    ZT6K_STATE_RANGE(snd_elecsort_volume, 0, 0),
};

#undef ZT6K_STATE_RANGE

} // namespace zt6k::fuzz
