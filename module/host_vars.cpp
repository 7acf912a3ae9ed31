// Definitions of the module-wide host-variable records: only the id is set; the
// host fills in the link and type at look-up, and every value starts at 0.
#include "module/host_vars.h"

namespace {

// Never defined: naming a variable the catalogue lacks stops the build.
uint32_t variable_missing_from_catalogue();

// Compares the text, not the pointers, because the two names come from different string literals.
// It stops at the first difference or at the end of a, so it does not read past either terminator.
constexpr bool same_name(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    // True only when both strings ended together: "mv_audio_b" against "mv_audio_b_aux" stops at
    // the terminator and '_', so a prefix does not count as a match.
    return *a == *b;
}

// Fixed at compile time, so a record is valid before any constructor has run;
// the id comes from the shared catalogue, so the module and the stand-in host
// cannot disagree on it.
constexpr MODULE_VAR record(const char* name) {
    // The first match wins. The search runs while compiling, so a long catalogue costs nothing at
    // load time.
    for (const HostVarInfo& v : host_var_catalogue)
        if (same_name(v.name, name)) return MODULE_VAR{v.id, nullptr, 0, {}, {}};
    // Calling a function that is not constexpr cannot be part of a constant expression, so
    // constinit rejects the record during compilation instead of leaving an unresolved symbol to
    // the linker.
    return MODULE_VAR{variable_missing_from_catalogue(), nullptr, 0, {}, {}};
}

} // namespace

// constinit demands compile-time initialisation but does not make the record const, so look-ups
// can still write to it. The string, not the C++ identifier, picks the id. At 18 ticks per second,
// a half-second timer spans 9 ticks.
constinit MODULE_VAR mv_tick_count = record("mv_tick_count");
constinit MODULE_VAR mv_clock_hours = record("mv_clock_hours");
constinit MODULE_VAR mv_clock_minutes = record("mv_clock_minutes");
constinit MODULE_VAR mv_panel_light = record("mv_panel_light");
constinit MODULE_VAR mv_light_11 = record("mv_light_11");
constinit MODULE_VAR mv_pitot_heat = record("mv_pitot_heat");
constinit MODULE_VAR mv_landing_lights = record("mv_landing_lights");
// 118.30 MHz loses its leading 1 and arrives as 0x1830, which is 6192 in decimal. Read it with
// mv_int and split off the nibbles; mv_value would take the same bits for a double.
constinit MODULE_VAR mv_com1_freq_bcd = record("mv_com1_freq_bcd");
constinit MODULE_VAR mv_nav1_freq_bcd = record("mv_nav1_freq_bcd");
constinit MODULE_VAR mv_nav2_freq_bcd = record("mv_nav2_freq_bcd");
// The starting 0 is a valid distance, not the negative "no DME" answer, so a test made before the
// first look-up would take the station as received.
constinit MODULE_VAR mv_dme1_distance_nm = record("mv_dme1_distance_nm");
constinit MODULE_VAR mv_dme2_distance_nm = record("mv_dme2_distance_nm");
// Code 1200 arrives as 0x1200, which is 4608 in decimal, so compare it with hexadecimal constants.
constinit MODULE_VAR mv_xpdr_code = record("mv_xpdr_code");
constinit MODULE_VAR mv_adf1_bearing = record("mv_adf1_bearing");
constinit MODULE_VAR mv_nav1_cdi = record("mv_nav1_cdi");
constinit MODULE_VAR mv_nav1_gs_dev = record("mv_nav1_gs_dev");
constinit MODULE_VAR mv_nav1_tofrom = record("mv_nav1_tofrom");
constinit MODULE_VAR mv_nav1_gs_received = record("mv_nav1_gs_received");
constinit MODULE_VAR mv_nav1_obs_deg = record("mv_nav1_obs_deg");
// modvar_bit_test takes its record by value and does no look-up, so lookup has to run on this
// record before it is passed.
constinit MODULE_VAR mv_nav1_flags = record("mv_nav1_flags");
constinit MODULE_VAR mv_nav1_signal = record("mv_nav1_signal");
constinit MODULE_VAR mv_nav2_flags = record("mv_nav2_flags");
constinit MODULE_VAR mv_vor2_bearing = record("mv_vor2_bearing");
constinit MODULE_VAR mv_on_ground = record("mv_on_ground");
constinit MODULE_VAR mv_indicated_airspeed = record("mv_indicated_airspeed");
// A limit of 350 knots arrives as 44800; divide by 128 before comparing it with
// mv_indicated_airspeed.
constinit MODULE_VAR mv_max_speed_x128 = record("mv_max_speed_x128");
constinit MODULE_VAR mv_mach_raw = record("mv_mach_raw");
// A climb of 1000 feet per minute is 5.08 metres per second and arrives as about 1300.
constinit MODULE_VAR mv_vertical_speed_raw = record("mv_vertical_speed_raw");
constinit MODULE_VAR mv_stall_warning = record("mv_stall_warning");
constinit MODULE_VAR mv_slip_ball = record("mv_slip_ball");
constinit MODULE_VAR mv_turn_rate = record("mv_turn_rate");
// The metre and foot altitudes are separate records, so looking up one leaves the other at its
// older value.
constinit MODULE_VAR mv_altitude_m = record("mv_altitude_m");
constinit MODULE_VAR mv_altitude_ft = record("mv_altitude_ft");
constinit MODULE_VAR mv_baro_mb = record("mv_baro_mb");
constinit MODULE_VAR mv_baro_inhg = record("mv_baro_inhg");
constinit MODULE_VAR mv_pitch_deg = record("mv_pitch_deg");
constinit MODULE_VAR mv_bank_0_360 = record("mv_bank_0_360");
constinit MODULE_VAR mv_bank_deg = record("mv_bank_deg");
constinit MODULE_VAR mv_magnetic_variation = record("mv_magnetic_variation");
// The value wraps at north: going from 359 to 1 is a turn of 2 degrees, though plain subtraction
// gives -358.
constinit MODULE_VAR mv_heading_deg = record("mv_heading_deg");
constinit MODULE_VAR mv_gyro_drift = record("mv_gyro_drift");
// mv_is_on and mv_is_off are not opposites: a value of 0.5 is neither on nor off, so choose the
// helper that fits the case wanted. Before the first look-up the record reads as off.
constinit MODULE_VAR mv_ap_master = record("mv_ap_master");
constinit MODULE_VAR mv_ap_wing_leveler = record("mv_ap_wing_leveler");
constinit MODULE_VAR mv_ap_nav_hold = record("mv_ap_nav_hold");
constinit MODULE_VAR mv_ap_hdg_hold = record("mv_ap_hdg_hold");
constinit MODULE_VAR mv_ap_flag107 = record("mv_ap_flag107");
constinit MODULE_VAR mv_ap_alt_hold = record("mv_ap_alt_hold");
constinit MODULE_VAR mv_ap_flag111 = record("mv_ap_flag111");
constinit MODULE_VAR mv_ap_flag112 = record("mv_ap_flag112");
// The starting 0 already meets the go-around condition, so without a look-up the test would pass
// whatever the host holds.
constinit MODULE_VAR mv_ap_flag115 = record("mv_ap_flag115");
// A lever value of 12288 is 12288 / 16384 = 0.75 of full thrust travel; code that scales it has to
// allow for negative values.
constinit MODULE_VAR mv_throttle1_lever = record("mv_throttle1_lever");
constinit MODULE_VAR mv_throttle2_lever = record("mv_throttle2_lever");
constinit MODULE_VAR mv_oil_qty = record("mv_oil_qty");
// The failure flags from here to mv_fail_attitude_b hold an integer 1, whose bits are not those of
// the double 1.0. mv_is_on would therefore miss a failure; use mv_int.
constinit MODULE_VAR mv_fail_mach_ind = record("mv_fail_mach_ind");
constinit MODULE_VAR mv_fail_attitude_a = record("mv_fail_attitude_a");
constinit MODULE_VAR mv_fail_electrical = record("mv_fail_electrical");
constinit MODULE_VAR mv_fail_heading = record("mv_fail_heading");
constinit MODULE_VAR mv_fail_pitot = record("mv_fail_pitot");
constinit MODULE_VAR mv_fail_turn_ind = record("mv_fail_turn_ind");
constinit MODULE_VAR mv_fail_attitude_b = record("mv_fail_attitude_b");
// Level and capacity work as a pair: a level of 4194304 is half full, so a 1000-gallon tank holds
// 500 gallons. Multiplying by mv_fuel_lb_per_gal turns that into pounds. All three records need a
// look-up first.
constinit MODULE_VAR mv_fuel_aux_level_raw = record("mv_fuel_aux_level_raw");
constinit MODULE_VAR mv_fuel_aux_capacity = record("mv_fuel_aux_capacity");
constinit MODULE_VAR mv_fuel_lh1_level_raw = record("mv_fuel_lh1_level_raw");
constinit MODULE_VAR mv_fuel_lh1_capacity = record("mv_fuel_lh1_capacity");
constinit MODULE_VAR mv_fuel_lh2_level_raw = record("mv_fuel_lh2_level_raw");
constinit MODULE_VAR mv_fuel_lh2_capacity = record("mv_fuel_lh2_capacity");
constinit MODULE_VAR mv_fuel_rh1_level_raw = record("mv_fuel_rh1_level_raw");
constinit MODULE_VAR mv_fuel_rh1_capacity = record("mv_fuel_rh1_capacity");
constinit MODULE_VAR mv_fuel_rh2_level_raw = record("mv_fuel_rh2_level_raw");
constinit MODULE_VAR mv_fuel_rh2_capacity = record("mv_fuel_rh2_capacity");
constinit MODULE_VAR mv_fuel_lb_per_gal = record("mv_fuel_lb_per_gal");
// An integer code, so it is read with mv_int; 1 is not among its values, and the codes cannot
// serve as a gapless index.
constinit MODULE_VAR mv_eng1_tank_sel = record("mv_eng1_tank_sel");
constinit MODULE_VAR mv_aileron_pos = record("mv_aileron_pos");
constinit MODULE_VAR mv_rudder_pos = record("mv_rudder_pos");
constinit MODULE_VAR mv_elevator_pos = record("mv_elevator_pos");
constinit MODULE_VAR mv_elevator_trim_pos = record("mv_elevator_trim_pos");
constinit MODULE_VAR mv_brake_lh = record("mv_brake_lh");
constinit MODULE_VAR mv_brake_rh = record("mv_brake_rh");
constinit MODULE_VAR mv_antiskid_arm_value = record("mv_antiskid_arm_value");
constinit MODULE_VAR mv_parking_brake = record("mv_parking_brake");
constinit MODULE_VAR mv_spoiler_handle = record("mv_spoiler_handle");
constinit MODULE_VAR mv_spoiler_lh_pos = record("mv_spoiler_lh_pos");
constinit MODULE_VAR mv_spoiler_rh_pos = record("mv_spoiler_rh_pos");
// Full scale is 16384 here but 16383 for the spoiler records, so sharing the spoiler divisor would
// push a full handle slightly above 1.
constinit MODULE_VAR mv_flaps_handle = record("mv_flaps_handle");
constinit MODULE_VAR mv_gear_handle = record("mv_gear_handle");
// Takes the same catalogue name as mv_gear_handle, hence the same id, but has its own link and
// value. A look-up on one does not refresh the other.
constinit MODULE_VAR mv_gear_handle_lever = record("mv_gear_handle");
constinit MODULE_VAR mv_gear_pos_a = record("mv_gear_pos_a");
constinit MODULE_VAR mv_gear_pos_b = record("mv_gear_pos_b");
constinit MODULE_VAR mv_gear_pos_c = record("mv_gear_pos_c");
constinit MODULE_VAR mv_ambient_temp_c = record("mv_ambient_temp_c");
// The raw value falls as the angle grows, by (32767 - 11111) / 28, about 773.4 per degree; 14
// degrees gives 21939. The starting 0 lies outside that span and would work out as more than 42
// degrees.
constinit MODULE_VAR mv_aoa_raw = record("mv_aoa_raw");
constinit MODULE_VAR mv_tat_div256 = record("mv_tat_div256");
constinit MODULE_VAR mv_g_force_raw = record("mv_g_force_raw");
// mv_is_on matches the outer marker alone, because middle and inner arrive as 2.0 and 3.0.
constinit MODULE_VAR mv_marker_beacon = record("mv_marker_beacon");
constinit MODULE_VAR mv_master2_switch = record("mv_master2_switch");
constinit MODULE_VAR mv_battery_switch = record("mv_battery_switch");
constinit MODULE_VAR mv_beacon_light = record("mv_beacon_light");
constinit MODULE_VAR mv_taxi_light = record("mv_taxi_light");
constinit MODULE_VAR mv_vor1_bearing = record("mv_vor1_bearing");
constinit MODULE_VAR mv_velocity_longitudinal = record("mv_velocity_longitudinal");
constinit MODULE_VAR mv_velocity_lateral = record("mv_velocity_lateral");
constinit MODULE_VAR mv_throttle1_fraction = record("mv_throttle1_fraction");
constinit MODULE_VAR mv_eng1_fuel_lever = record("mv_eng1_fuel_lever");
// Celsius is (R - 491.67) * 5 / 9, so 671.67 becomes 100 degrees. Before the first look-up the 0
// converts to absolute zero, about -273 degrees.
constinit MODULE_VAR mv_eng1_oil_temp_r = record("mv_eng1_oil_temp_r");
constinit MODULE_VAR mv_eng1_oil_press = record("mv_eng1_oil_press");
constinit MODULE_VAR mv_eng1_starter = record("mv_eng1_starter");
// Unlike the integer mv_fail_ flags, this one holds the double 1.0, so mv_is_on fits and mv_int
// does not: the low 32 bits of 1.0 are zero.
constinit MODULE_VAR mv_eng1_failed = record("mv_eng1_failed");
constinit MODULE_VAR mv_gen1_switch = record("mv_gen1_switch");
constinit MODULE_VAR mv_throttle2_fraction = record("mv_throttle2_fraction");
constinit MODULE_VAR mv_eng2_fuel_lever = record("mv_eng2_fuel_lever");
constinit MODULE_VAR mv_eng2_oil_temp_r = record("mv_eng2_oil_temp_r");
constinit MODULE_VAR mv_eng2_oil_press = record("mv_eng2_oil_press");
constinit MODULE_VAR mv_eng2_starter = record("mv_eng2_starter");
constinit MODULE_VAR mv_eng2_failed = record("mv_eng2_failed");
constinit MODULE_VAR mv_gen2_switch = record("mv_gen2_switch");
constinit MODULE_VAR mv_clock_seconds = record("mv_clock_seconds");
// In metres, so a height in feet has to be converted first: 2500 feet is 762 metres.
constinit MODULE_VAR mv_radio_altitude_m = record("mv_radio_altitude_m");
constinit MODULE_VAR mv_nav_lights = record("mv_nav_lights");
constinit MODULE_VAR mv_light_620 = record("mv_light_620");
constinit MODULE_VAR mv_light_winheatflood = record("mv_light_winheatflood");
constinit MODULE_VAR mv_light_622 = record("mv_light_622");
constinit MODULE_VAR mv_eng1_n1_pct = record("mv_eng1_n1_pct");
constinit MODULE_VAR mv_eng1_n2_pct = record("mv_eng1_n2_pct");
// On the Rankine scale like the oil temperatures: 1391.67 is 500 degrees Celsius.
constinit MODULE_VAR mv_eng1_egt_r = record("mv_eng1_egt_r");
constinit MODULE_VAR mv_eng1_fuel_flow = record("mv_eng1_fuel_flow");
constinit MODULE_VAR mv_eng1_reverser = record("mv_eng1_reverser");
constinit MODULE_VAR mv_eng2_n1_pct = record("mv_eng2_n1_pct");
constinit MODULE_VAR mv_eng2_n2_pct = record("mv_eng2_n2_pct");
constinit MODULE_VAR mv_eng2_egt_r = record("mv_eng2_egt_r");
constinit MODULE_VAR mv_eng2_fuel_flow = record("mv_eng2_fuel_flow");
constinit MODULE_VAR mv_eng2_reverser = record("mv_eng2_reverser");
constinit MODULE_VAR mv_tadg_switch = record("mv_tadg_switch");
constinit MODULE_VAR mv_pitot_lamp_enable = record("mv_pitot_lamp_enable");
constinit MODULE_VAR mv_apsurf_elevator = record("mv_apsurf_elevator");
constinit MODULE_VAR mv_apsurf_aileron = record("mv_apsurf_aileron");
constinit MODULE_VAR mv_apsurf_rudder = record("mv_apsurf_rudder");
constinit MODULE_VAR mv_fuel_total_weight = record("mv_fuel_total_weight");
constinit MODULE_VAR mv_flapsh_aux_value = record("mv_flapsh_aux_value");
constinit MODULE_VAR mv_gps_drives_nav = record("mv_gps_drives_nav");
// A door half open reads 0.5, which neither mv_is_on nor mv_is_off accepts, so compare the value
// with a threshold.
constinit MODULE_VAR mv_door_open = record("mv_door_open");
constinit MODULE_VAR mv_com2_freq_bcd = record("mv_com2_freq_bcd");
constinit MODULE_VAR mv_audio_d_only = record("mv_audio_d_only");
constinit MODULE_VAR mv_audio_d_off = record("mv_audio_d_off");
constinit MODULE_VAR mv_audio_d_and_c = record("mv_audio_d_and_c");
constinit MODULE_VAR mv_audio_b = record("mv_audio_b");
constinit MODULE_VAR mv_audio_b_aux = record("mv_audio_b_aux");
constinit MODULE_VAR mv_adf1_on = record("mv_adf1_on");
constinit MODULE_VAR mv_audio_a = record("mv_audio_a");
constinit MODULE_VAR mv_eng1_anti_ice = record("mv_eng1_anti_ice");
constinit MODULE_VAR mv_eng2_anti_ice = record("mv_eng2_anti_ice");
constinit MODULE_VAR mv_eng1_fuel_valve = record("mv_eng1_fuel_valve");
constinit MODULE_VAR mv_eng2_fuel_valve = record("mv_eng2_fuel_valve");
// Any positive value means on, so test it with mv_value above 0; mv_is_on would accept only
// exactly 1.0.
constinit MODULE_VAR mv_structural_deice = record("mv_structural_deice");
constinit MODULE_VAR mv_eng2_tank_sel = record("mv_eng2_tank_sel");
constinit MODULE_VAR mv_flaps_lh_deg = record("mv_flaps_lh_deg");
constinit MODULE_VAR mv_flaps_rh_deg = record("mv_flaps_rh_deg");
constinit MODULE_VAR mv_ice_accretion = record("mv_ice_accretion");
constinit MODULE_VAR mv_master_keep_on_limit = record("mv_master_keep_on_limit");
constinit MODULE_VAR mv_master_keep_on = record("mv_master_keep_on");
constinit MODULE_VAR mv_ext_power_on = record("mv_ext_power_on");
// A new record needs a catalogue entry, a definition here and an extern line in the header.
// Leaving out the catalogue entry stops compilation here, while leaving out the definition shows
// up only when a user of the record is linked.
constinit MODULE_VAR mv_master_keep_off = record("mv_master_keep_off");
