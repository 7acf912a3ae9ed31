// Module-wide host-variable records, shared by every gauge. A gauge calls
// lookup_var on a record in the same callback, just before it reads it; a record
// read without its own look-up holds whatever the last look-up by any gauge wrote
// (0 before the first). Integer-coded variables arrive in the low 32 bits.
#pragma once

#include <cstdint>

#include "contract/gauge_contract.h"
#include "contract/host_var_ids.h"

extern MODULE_VAR mv_tick_count;             // host tick counter; time base of every short timer; ticks, 18 per second
extern MODULE_VAR mv_clock_hours;            // simulator clock, hours; hours 0..23
extern MODULE_VAR mv_clock_minutes;          // simulator clock, minutes; minutes 0..59
extern MODULE_VAR mv_panel_light;            // host panel-lighting state (boolean)
extern MODULE_VAR mv_light_11;               // a host light that the module only switches off (boolean)
extern MODULE_VAR mv_pitot_heat;             // host pitot heat (boolean)
extern MODULE_VAR mv_landing_lights;         // host landing lights (boolean)
// COM1 active frequency; integer: four BCD digits of the MHz value without the leading 1 (tens, units, tenths, hundredths)
extern MODULE_VAR mv_com1_freq_bcd;
extern MODULE_VAR mv_nav1_freq_bcd;          // NAV1 active frequency; integer, BCD as mv_com1_freq_bcd
extern MODULE_VAR mv_nav2_freq_bcd;          // NAV2 active frequency; integer, BCD as mv_com1_freq_bcd
extern MODULE_VAR mv_dme1_distance_nm;       // DME 1 distance; nautical miles; below 0 when no DME
extern MODULE_VAR mv_dme2_distance_nm;       // DME 2 distance; nautical miles; below 0 when no DME
extern MODULE_VAR mv_xpdr_code;              // transponder code; integer: four nibbles, one octal digit 0..7 each
extern MODULE_VAR mv_adf1_bearing;           // ADF 1 relative bearing; degrees 0..360
extern MODULE_VAR mv_nav1_cdi;               // NAV1 course deviation; -127..+127
extern MODULE_VAR mv_nav1_gs_dev;            // NAV1 glideslope deviation; -127..+127
extern MODULE_VAR mv_nav1_tofrom;            // NAV1 TO/FROM indication; integer: 0 none, 1 TO, 2 FROM
extern MODULE_VAR mv_nav1_gs_received;       // NAV1 glideslope signal received (boolean)
extern MODULE_VAR mv_nav1_obs_deg;           // NAV1 selected course; degrees 0..359
extern MODULE_VAR mv_nav1_flags;             // NAV1 station flags, tested with modvar_bit_test: 0x80 and 0x40; integer bit field
extern MODULE_VAR mv_nav1_signal;            // NAV1 signal presence; 0 or below when no signal
extern MODULE_VAR mv_nav2_flags;             // NAV2 station flags, tested with modvar_bit_test: 0x80 and 0x40; integer bit field
extern MODULE_VAR mv_vor2_bearing;           // NAV2 relative bearing; degrees
extern MODULE_VAR mv_on_ground;              // aircraft on the ground (boolean)
extern MODULE_VAR mv_indicated_airspeed;     // indicated airspeed; knots
extern MODULE_VAR mv_max_speed_x128;         // maximum allowed speed; knots x 128
extern MODULE_VAR mv_mach_raw;               // Mach number; raw (15600 at the overspeed limit)
extern MODULE_VAR mv_vertical_speed_raw;     // vertical speed; metres per second x 256
extern MODULE_VAR mv_stall_warning;          // host stall warning (boolean)
extern MODULE_VAR mv_slip_ball;              // slip-ball position
extern MODULE_VAR mv_turn_rate;              // turn rate; needle scale -1200..+1200
extern MODULE_VAR mv_altitude_m;             // altitude in metres
extern MODULE_VAR mv_altitude_ft;            // altitude; feet
extern MODULE_VAR mv_baro_mb;                // altimeter setting, millibars
extern MODULE_VAR mv_baro_inhg;              // altimeter setting, inches of mercury
extern MODULE_VAR mv_pitch_deg;              // pitch attitude; degrees, nose-up negative
extern MODULE_VAR mv_bank_0_360;             // bank angle, 0..360 form; degrees 0..360
extern MODULE_VAR mv_bank_deg;               // bank attitude; degrees -180..+180
extern MODULE_VAR mv_magnetic_variation;     // magnetic variation; degrees
extern MODULE_VAR mv_heading_deg;            // heading; degrees 0..360
extern MODULE_VAR mv_gyro_drift;             // gyro drift
extern MODULE_VAR mv_ap_master;              // host autopilot master (boolean)
extern MODULE_VAR mv_ap_wing_leveler;        // host autopilot wing leveller (boolean)
extern MODULE_VAR mv_ap_nav_hold;            // host autopilot NAV hold (boolean)
extern MODULE_VAR mv_ap_hdg_hold;            // host autopilot heading hold (boolean)
extern MODULE_VAR mv_ap_flag107;             // host autopilot flag (looked up only) (boolean)
extern MODULE_VAR mv_ap_alt_hold;            // host autopilot altitude hold (boolean)
extern MODULE_VAR mv_ap_flag111;             // host autopilot mode flag (boolean)
extern MODULE_VAR mv_ap_flag112;             // host autopilot mode flag (boolean)
extern MODULE_VAR mv_ap_flag115;             // host autopilot value; go-around arms only while it reads 0.0
extern MODULE_VAR mv_throttle1_lever;        // engine-1 throttle lever; 16384 = full, reverse negative
extern MODULE_VAR mv_throttle2_lever;        // engine-2 throttle lever; as mv_throttle1_lever
extern MODULE_VAR mv_oil_qty;                // oil quantity; gauge value half of it
extern MODULE_VAR mv_fail_mach_ind;          // Mach indicator failed; integer, 1 = failed
extern MODULE_VAR mv_fail_attitude_a;        // attitude indicator failed (first flag); integer, 1 = failed
extern MODULE_VAR mv_fail_electrical;        // electrical system failed; integer, 1 = failed
extern MODULE_VAR mv_fail_heading;           // heading indicator failed; integer, 1 = failed
extern MODULE_VAR mv_fail_pitot;             // pitot system failed; integer, 1 = failed
extern MODULE_VAR mv_fail_turn_ind;          // turn indicator failed; integer, 1 = failed
extern MODULE_VAR mv_fail_attitude_b;        // attitude indicator failed (second flag); integer, 1 = failed
extern MODULE_VAR mv_fuel_aux_level_raw;     // auxiliary tank level; 8388608 = full
extern MODULE_VAR mv_fuel_aux_capacity;      // auxiliary tank capacity; gallons
extern MODULE_VAR mv_fuel_lh1_level_raw;     // left tank 1 level; as mv_fuel_aux_level_raw
extern MODULE_VAR mv_fuel_lh1_capacity;      // left tank 1 capacity; gallons
extern MODULE_VAR mv_fuel_lh2_level_raw;     // left tank 2 level; as mv_fuel_aux_level_raw
extern MODULE_VAR mv_fuel_lh2_capacity;      // left tank 2 capacity; gallons
extern MODULE_VAR mv_fuel_rh1_level_raw;     // right tank 1 level; as mv_fuel_aux_level_raw
extern MODULE_VAR mv_fuel_rh1_capacity;      // right tank 1 capacity; gallons
extern MODULE_VAR mv_fuel_rh2_level_raw;     // right tank 2 level; as mv_fuel_aux_level_raw
extern MODULE_VAR mv_fuel_rh2_capacity;      // right tank 2 capacity; gallons
extern MODULE_VAR mv_fuel_lb_per_gal;        // fuel weight per gallon; pounds per gallon
extern MODULE_VAR mv_eng1_tank_sel;          // engine-1 fuel tank selector; integer: 0, 2, 3, 4 or 5
extern MODULE_VAR mv_aileron_pos;            // aileron position
extern MODULE_VAR mv_rudder_pos;             // rudder position
extern MODULE_VAR mv_elevator_pos;           // elevator position
extern MODULE_VAR mv_elevator_trim_pos;      // elevator trim position
extern MODULE_VAR mv_brake_lh;               // left brake; 0..32767
extern MODULE_VAR mv_brake_rh;               // right brake; 0..32767
extern MODULE_VAR mv_antiskid_arm_value;     // brake value tested by the anti-skid light (above 16000)
extern MODULE_VAR mv_parking_brake;          // parking brake; 0..32767; above 0 = set
extern MODULE_VAR mv_spoiler_handle;         // speed-brake handle; 0..16383
extern MODULE_VAR mv_spoiler_lh_pos;         // left spoiler surface; 0..16383
extern MODULE_VAR mv_spoiler_rh_pos;         // right spoiler surface; 0..16383
extern MODULE_VAR mv_flaps_handle;           // flap handle; 0..16384
extern MODULE_VAR mv_gear_handle;            // gear handle; above 0 = down
extern MODULE_VAR mv_gear_handle_lever;      // same variable; the gear handle's own gauge keeps its own record
extern MODULE_VAR mv_gear_pos_a;             // gear leg position, first leg; 0..16383
extern MODULE_VAR mv_gear_pos_b;             // gear leg position, second leg; 0..16383
extern MODULE_VAR mv_gear_pos_c;             // gear leg position, third leg; 0..16383
extern MODULE_VAR mv_ambient_temp_c;         // ambient temperature; degrees Celsius
extern MODULE_VAR mv_aoa_raw;                // angle of attack; raw (11111 at 28 degrees, 32767 at 0 degrees, linear)
extern MODULE_VAR mv_tat_div256;             // total air temperature; degrees Celsius / 256
extern MODULE_VAR mv_g_force_raw;            // load factor, raw
extern MODULE_VAR mv_marker_beacon;          // marker beacon received; 1.0 outer, 2.0 middle, 3.0 inner, else none
extern MODULE_VAR mv_master2_switch;         // a host electrical switch brought on at power-up (boolean)
extern MODULE_VAR mv_battery_switch;         // host battery switch (boolean)
extern MODULE_VAR mv_beacon_light;           // host beacon light (boolean)
extern MODULE_VAR mv_taxi_light;             // host taxi light (boolean)
extern MODULE_VAR mv_vor1_bearing;           // NAV1 relative bearing; degrees
extern MODULE_VAR mv_velocity_longitudinal;  // longitudinal velocity component
extern MODULE_VAR mv_velocity_lateral;       // lateral velocity component
extern MODULE_VAR mv_throttle1_fraction;     // engine-1 throttle as a fraction; 0..1
extern MODULE_VAR mv_eng1_fuel_lever;        // engine-1 fuel lever; 0.5 or more = open
extern MODULE_VAR mv_eng1_oil_temp_r;        // engine-1 oil temperature; degrees Rankine
extern MODULE_VAR mv_eng1_oil_press;         // engine-1 oil pressure; raw
extern MODULE_VAR mv_eng1_starter;           // engine-1 starter engaged (boolean)
extern MODULE_VAR mv_eng1_failed;            // engine 1 failed; 1.0 = failed
extern MODULE_VAR mv_gen1_switch;            // host generator-1 switch (boolean)
extern MODULE_VAR mv_throttle2_fraction;     // engine-2 throttle as a fraction; 0..1
extern MODULE_VAR mv_eng2_fuel_lever;        // engine-2 fuel lever; 0.5 or more = open
extern MODULE_VAR mv_eng2_oil_temp_r;        // engine-2 oil temperature; degrees Rankine
extern MODULE_VAR mv_eng2_oil_press;         // engine-2 oil pressure; raw
extern MODULE_VAR mv_eng2_starter;           // engine-2 starter engaged (boolean)
extern MODULE_VAR mv_eng2_failed;            // engine 2 failed; 1.0 = failed
extern MODULE_VAR mv_gen2_switch;            // host generator-2 switch (boolean)
extern MODULE_VAR mv_clock_seconds;          // seconds counter; time base of the slow timers; whole seconds
extern MODULE_VAR mv_radio_altitude_m;       // radio altitude; metres
extern MODULE_VAR mv_nav_lights;             // host navigation lights (boolean)
extern MODULE_VAR mv_light_620;              // a host light that the module only switches off (boolean)
extern MODULE_VAR mv_light_winheatflood;     // a host light that follows a two-position panel switch (boolean)
extern MODULE_VAR mv_light_622;              // a host light that the module only switches off (boolean)
extern MODULE_VAR mv_eng1_n1_pct;            // engine-1 N1; percent
extern MODULE_VAR mv_eng1_n2_pct;            // engine-1 N2; percent
extern MODULE_VAR mv_eng1_egt_r;             // engine-1 exhaust gas temperature; degrees Rankine
extern MODULE_VAR mv_eng1_fuel_flow;         // engine-1 fuel flow; pounds per hour
extern MODULE_VAR mv_eng1_reverser;          // engine-1 reverser position; 0..1
extern MODULE_VAR mv_eng2_n1_pct;            // engine-2 N1; percent
extern MODULE_VAR mv_eng2_n2_pct;            // engine-2 N2; percent
extern MODULE_VAR mv_eng2_egt_r;             // engine-2 exhaust gas temperature; degrees Rankine
extern MODULE_VAR mv_eng2_fuel_flow;         // engine-2 fuel flow; pounds per hour
extern MODULE_VAR mv_eng2_reverser;          // engine-2 reverser position; 0..1
extern MODULE_VAR mv_tadg_switch;            // host TADG switch (boolean)
extern MODULE_VAR mv_pitot_lamp_enable;      // must read 1.0 for a pitot-heat lamp to light (boolean)
extern MODULE_VAR mv_apsurf_elevator;        // autopilot elevator value
extern MODULE_VAR mv_apsurf_aileron;         // autopilot aileron value
extern MODULE_VAR mv_apsurf_rudder;          // autopilot rudder value
extern MODULE_VAR mv_fuel_total_weight;      // total fuel; pounds
extern MODULE_VAR mv_flapsh_aux_value;       // a host value driven by the flap lever's toggle event; 0..1
extern MODULE_VAR mv_gps_drives_nav;         // navigation source is the GPS (boolean)
extern MODULE_VAR mv_door_open;              // main door opening; 0..1
extern MODULE_VAR mv_com2_freq_bcd;          // COM2 active frequency; integer, BCD as mv_com1_freq_bcd
extern MODULE_VAR mv_audio_d_only;           // audio-panel state of switch D alone (boolean)
extern MODULE_VAR mv_audio_d_off;            // audio-panel state of switch D off (boolean)
extern MODULE_VAR mv_audio_d_and_c;          // audio-panel state of switches D and C (boolean)
extern MODULE_VAR mv_audio_b;                // audio-panel state of switch B (boolean)
extern MODULE_VAR mv_audio_b_aux;            // second audio-panel state of switch B (boolean)
extern MODULE_VAR mv_adf1_on;                // ADF 1 on (boolean)
extern MODULE_VAR mv_audio_a;                // audio-panel state of switch A (boolean)
extern MODULE_VAR mv_eng1_anti_ice;          // engine-1 anti-ice (boolean)
extern MODULE_VAR mv_eng2_anti_ice;          // engine-2 anti-ice (boolean)
extern MODULE_VAR mv_eng1_fuel_valve;        // engine-1 fuel valve (boolean)
extern MODULE_VAR mv_eng2_fuel_valve;        // engine-2 fuel valve (boolean)
extern MODULE_VAR mv_structural_deice;       // structural de-ice; above 0 = on
extern MODULE_VAR mv_eng2_tank_sel;          // engine-2 fuel tank selector; integer: 0, 2, 3, 4 or 5
extern MODULE_VAR mv_flaps_lh_deg;           // left flap angle; degrees
extern MODULE_VAR mv_flaps_rh_deg;           // right flap angle; degrees
extern MODULE_VAR mv_ice_accretion;          // ice accretion; above 0.01 = ice
extern MODULE_VAR mv_master_keep_on_limit;   // value compared with 0.9 by the master callback
extern MODULE_VAR mv_master_keep_on;         // host state that the master callback forces (event key_master_keep_on) (boolean)
extern MODULE_VAR mv_ext_power_on;           // host external-power state (boolean)
extern MODULE_VAR mv_master_keep_off;        // host state that the master callback forces (event key_master_keep_off) (boolean)
