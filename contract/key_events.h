// Key events the module sends to the host, by the host's event id. They go out
// through trigger_key_event, except that the master callback sends key_master_keep_on,
// key_master_keep_off and key_audio_a_set through send_key_event. Values not
// mentioned below are 0; a negative value goes out as its 32-bit two's complement.
#pragma once

#include <cstdint>

inline constexpr uint32_t key_door_select = 65538;                // second step of closing the main door, right after key_door_toggle
inline constexpr uint32_t key_gyro_align = 65568;                 // gyro alignment
inline constexpr uint32_t key_flaps_emerg_1 = 65595;              // emergency flap selector, position 1
inline constexpr uint32_t key_flaps_emerg_2 = 65603;              // emergency flap selector, position 2
inline constexpr uint32_t key_aileron_centre = 65612;             // ailerons to neutral
inline constexpr uint32_t key_com1_left_dec = 65636;              // COM1 frequency, left knob down
inline constexpr uint32_t key_com1_left_inc = 65637;              // COM1 frequency, left knob up
inline constexpr uint32_t key_com1_right_dec = 65638;             // COM1 frequency, right knob down
inline constexpr uint32_t key_com1_right_inc = 65639;             // COM1 frequency, right knob up
inline constexpr uint32_t key_nav1_left_dec = 65640;              // NAV1 frequency, left knob down
inline constexpr uint32_t key_nav1_left_inc = 65641;              // NAV1 frequency, left knob up
inline constexpr uint32_t key_nav1_right_dec = 65642;             // NAV1 frequency, right knob down
inline constexpr uint32_t key_nav1_right_inc = 65643;             // NAV1 frequency, right knob up
inline constexpr uint32_t key_nav2_left_dec = 65644;              // NAV2 frequency, left knob down
inline constexpr uint32_t key_nav2_left_inc = 65645;              // NAV2 frequency, left knob up
inline constexpr uint32_t key_nav2_right_dec = 65646;             // NAV2 frequency, right knob down
inline constexpr uint32_t key_nav2_right_inc = 65647;             // NAV2 frequency, right knob up
inline constexpr uint32_t key_adf1_digit1_inc = 65648;            // ADF 1 frequency, first digit up
inline constexpr uint32_t key_adf1_digit2_inc = 65649;            // ADF 1 frequency, second digit up
inline constexpr uint32_t key_adf1_digit3_inc = 65650;            // ADF 1 frequency, third digit up
inline constexpr uint32_t key_xpdr_digit1_inc = 65651;            // transponder, first digit up
inline constexpr uint32_t key_xpdr_digit2_inc = 65652;            // transponder, second digit up
inline constexpr uint32_t key_xpdr_digit3_inc = 65653;            // transponder, third digit up
inline constexpr uint32_t key_xpdr_digit4_inc = 65654;            // transponder, fourth digit up
inline constexpr uint32_t key_clock_hours_dec = 65657;            // clock hours down
inline constexpr uint32_t key_clock_hours_inc = 65658;            // clock hours up
inline constexpr uint32_t key_clock_minutes_dec = 65659;          // clock minutes down
inline constexpr uint32_t key_clock_minutes_inc = 65660;          // clock minutes up
inline constexpr uint32_t key_adf1_digit1_dec = 65666;            // ADF 1 frequency, first digit down
inline constexpr uint32_t key_adf1_digit2_dec = 65667;            // ADF 1 frequency, second digit down
inline constexpr uint32_t key_adf1_digit3_dec = 65668;            // ADF 1 frequency, third digit down
inline constexpr uint32_t key_rudder_centre = 65689;              // rudder to neutral
inline constexpr uint32_t key_elevator_set = 65694;               // set elevator position; value: elevator position
inline constexpr uint32_t key_aileron_set = 65695;                // set aileron position; value: aileron position
inline constexpr uint32_t key_rudder_set = 65696;                 // set rudder position; value: rudder position
inline constexpr uint32_t key_nav1_obs_set = 65716;               // set NAV1 selected course; value: course, degrees 0..359
inline constexpr uint32_t key_ap_latch = 65726;                   // autopilot latch in the air
inline constexpr uint32_t key_parking_brake = 65752;              // parking brake lever
inline constexpr uint32_t key_flaps_extend_step = 65758;          // flap handle one step down
inline constexpr uint32_t key_flaps_retract_step = 65759;         // flap handle one step up
inline constexpr uint32_t key_spoilers_set = 65786;               // set spoiler position; value: spoiler position
inline constexpr uint32_t key_ap_master_off = 65791;              // autopilot master off
inline constexpr uint32_t key_ap_master_on = 65792;               // autopilot master on
inline constexpr uint32_t key_ap_nav_hold_on = 65805;             // autopilot NAV hold on
inline constexpr uint32_t key_ap_hdg_hold_on = 65807;             // autopilot heading hold on
inline constexpr uint32_t key_ap_wing_leveler_on = 65809;         // autopilot wing leveller on
inline constexpr uint32_t key_ap_gps_nav_on = 65811;              // autopilot NAV hold with the GPS as source
inline constexpr uint32_t key_ap_nav_aux_off = 65813;             // second autopilot NAV mode off, sent right after key_ap_nav_hold_off
inline constexpr uint32_t key_ap_flag111_off = 65814;             // clears the host autopilot mode flags of ids 111 and 112
inline constexpr uint32_t key_ap_hdg_hold_off = 65815;            // autopilot heading hold off
inline constexpr uint32_t key_ap_wing_leveler_off = 65817;        // autopilot wing leveller off
inline constexpr uint32_t key_ap_nav_hold_off = 65819;            // autopilot NAV hold off
inline constexpr uint32_t key_throttle1_set = 65820;              // set engine-1 throttle; value: lever position, 16384 = full
inline constexpr uint32_t key_throttle2_set = 65821;              // set engine-2 throttle; value: lever position, 16384 = full
inline constexpr uint32_t key_audio_b_off = 65832;                // audio-panel switch B off
inline constexpr uint32_t key_audio_b_aux_off = 65833;            // second state of audio-panel switch B off
inline constexpr uint32_t key_adf1_off = 65836;                   // ADF 1 off
inline constexpr uint32_t key_audio_b_on = 65837;                 // audio-panel switch B on
inline constexpr uint32_t key_adf1_on = 65841;                    // ADF 1 on
inline constexpr uint32_t key_eng1_tank_sel_0 = 65955;            // engine-1 tank selector to 0
inline constexpr uint32_t key_eng1_tank_sel_2 = 65957;            // engine-1 tank selector to 2
inline constexpr uint32_t key_eng1_tank_sel_3 = 65958;            // engine-1 tank selector to 3
inline constexpr uint32_t key_eng1_tank_sel_4 = 65959;            // engine-1 tank selector to 4
inline constexpr uint32_t key_eng1_tank_sel_5 = 65960;            // engine-1 tank selector to 5
inline constexpr uint32_t key_throttle1_full = 65963;             // engine-1 throttle full
inline constexpr uint32_t key_throttle1_cut = 65967;              // engine-1 throttle cut
inline constexpr uint32_t key_throttle2_full = 65968;             // engine-2 throttle full
inline constexpr uint32_t key_throttle2_cut = 65972;              // engine-2 throttle cut
inline constexpr uint32_t key_eng1_fuel_on = 65983;               // engine-1 fuel lever open
inline constexpr uint32_t key_eng1_fuel_off = 65987;              // engine-1 fuel lever shut
inline constexpr uint32_t key_eng2_fuel_on = 65988;               // engine-2 fuel lever open
inline constexpr uint32_t key_eng2_fuel_off = 65992;              // engine-2 fuel lever shut
inline constexpr uint32_t key_ap_vs_set = 66036;                  // set autopilot vertical speed; value: vertical speed, ft/min
inline constexpr uint32_t key_coldstart_event = 66037;            // sent with value 125 on every frame of the cold-and-dark start state
inline constexpr uint32_t key_baro_set = 66040;                   // set altimeter setting; value: millibars x 16
inline constexpr uint32_t key_ap_hdg_bug_set = 66042;             // set autopilot heading; value: heading, degrees
inline constexpr uint32_t key_light_11_toggle = 66053;            // toggle the host light of mv_light_11
inline constexpr uint32_t key_panel_light_a = 66056;              // panel lighting, first event
inline constexpr uint32_t key_panel_light_b = 66057;              // panel lighting, second event
inline constexpr uint32_t key_landing_lights_on = 66059;          // landing lights on
inline constexpr uint32_t key_landing_lights_off = 66060;         // landing lights off
inline constexpr uint32_t key_spoilers_extend = 66064;            // speed brakes extend
inline constexpr uint32_t key_spoilers_retract = 66065;           // speed brakes retract
inline constexpr uint32_t key_pitot_heat_on = 66072;              // pitot heat on
inline constexpr uint32_t key_pitot_heat_off = 66073;             // pitot heat off
inline constexpr uint32_t key_gear_up = 66079;                    // gear up
inline constexpr uint32_t key_gear_down = 66080;                  // gear down
inline constexpr uint32_t key_ap_ready_off_extra = 66094;         // last of the mode-off events sent when autopilot-ready goes off
inline constexpr uint32_t key_ap_alt_set = 66124;                 // set autopilot altitude; value: altitude, feet
inline constexpr uint32_t key_beacon_toggle = 66239;              // toggle the beacon light
inline constexpr uint32_t key_taxi_light_toggle = 66240;          // toggle the taxi light
inline constexpr uint32_t key_battery_switch_sync = 66241;        // bring the host battery switch on
inline constexpr uint32_t key_master2_switch_sync = 66242;        // bring the host switch of mv_master2_switch on
inline constexpr uint32_t key_tadg_switch_sync = 66293;           // bring the host TADG switch on
inline constexpr uint32_t key_eng1_starter_toggle = 66300;        // toggle the engine-1 starter
inline constexpr uint32_t key_eng2_starter_toggle = 66301;        // toggle the engine-2 starter
inline constexpr uint32_t key_flapsh_aux_toggle = 66309;          // toggle the host value of mv_flapsh_aux_value
inline constexpr uint32_t key_parking_brake_auto = 66310;         // automatic parking-brake event
inline constexpr uint32_t key_eng1_fail_toggle = 66313;           // toggle engine-1 failure; value: 0 or 1
inline constexpr uint32_t key_eng2_fail_toggle = 66314;           // toggle engine-2 failure; value: 1
inline constexpr uint32_t key_structural_deice_toggle = 66337;    // toggle structural de-ice
inline constexpr uint32_t key_gen1_switch_sync = 66363;           // bring the host generator-1 switch on
inline constexpr uint32_t key_gen2_switch_sync = 66364;           // bring the host generator-2 switch on
inline constexpr uint32_t key_debug_toggle = 66374;               // sent by a click on the debug gauge
inline constexpr uint32_t key_light_620_toggle = 66376;           // toggle the host light of mv_light_620
inline constexpr uint32_t key_light_622_toggle = 66377;           // toggle the host light of mv_light_622
inline constexpr uint32_t key_light_winheatflood_toggle = 66378;  // toggle the host light of mv_light_winheatflood
inline constexpr uint32_t key_nav_lights_toggle = 66379;          // toggle the navigation lights
inline constexpr uint32_t key_door_toggle = 66389;                // toggle the main door
inline constexpr uint32_t key_com2_left_dec = 66436;              // COM2 frequency, left knob down
inline constexpr uint32_t key_com2_left_inc = 66437;              // COM2 frequency, left knob up
inline constexpr uint32_t key_com2_right_dec = 66438;             // COM2 frequency, right knob down
inline constexpr uint32_t key_com2_right_inc = 66440;             // COM2 frequency, right knob up (66440, not 66439)
inline constexpr uint32_t key_xpdr_digit1_dec = 66455;            // transponder, first digit down
inline constexpr uint32_t key_xpdr_digit2_dec = 66456;            // transponder, second digit down
inline constexpr uint32_t key_xpdr_digit3_dec = 66457;            // transponder, third digit down
inline constexpr uint32_t key_xpdr_digit4_dec = 66458;            // transponder, fourth digit down
inline constexpr uint32_t key_adf1_tenths_dec = 66461;            // ADF 1 frequency, tenths down
inline constexpr uint32_t key_adf1_tenths_inc = 66462;            // ADF 1 frequency, tenths up
inline constexpr uint32_t key_audio_d_only_on = 66463;            // audio-panel switch D alone on
inline constexpr uint32_t key_audio_d_off_on = 66464;             // audio-panel switch D off
inline constexpr uint32_t key_audio_d_and_c_toggle = 66465;       // toggle the audio-panel state of switches D and C
inline constexpr uint32_t key_audio_a_set = 66478;                // set the audio-panel state of switch A; value: 1 on, 0 off
inline constexpr uint32_t key_eng_anti_ice_set = 66488;           // set engine anti-ice (both engines use this event); value: 1 on, 0 off
inline constexpr uint32_t key_eng1_fuel_valve_toggle = 66494;     // toggle engine-1 fuel valve
inline constexpr uint32_t key_eng2_fuel_valve_toggle = 66495;     // toggle engine-2 fuel valve
inline constexpr uint32_t key_panel_window_toggle = 66506;        // toggle a panel window; value: panel window ident
inline constexpr uint32_t key_panel_window_open = 66507;          // open a panel window; value: panel window ident
inline constexpr uint32_t key_panel_window_close = 66508;         // close a panel window; value: panel window ident
inline constexpr uint32_t key_atc_on = 66513;                     // ATC on
inline constexpr uint32_t key_atc_off = 66514;                    // ATC off
inline constexpr uint32_t key_eng2_tank_sel_0 = 66516;            // engine-2 tank selector to 0
inline constexpr uint32_t key_eng2_tank_sel_2 = 66518;            // engine-2 tank selector to 2
inline constexpr uint32_t key_eng2_tank_sel_3 = 66519;            // engine-2 tank selector to 3
inline constexpr uint32_t key_eng2_tank_sel_4 = 66520;            // engine-2 tank selector to 4
inline constexpr uint32_t key_eng2_tank_sel_5 = 66521;            // engine-2 tank selector to 5
inline constexpr uint32_t key_adf2_digit1_inc = 66544;            // ADF 2 frequency, first digit up
inline constexpr uint32_t key_adf2_digit2_inc = 66545;            // ADF 2 frequency, second digit up
inline constexpr uint32_t key_adf2_digit3_inc = 66546;            // ADF 2 frequency, third digit up
inline constexpr uint32_t key_adf2_digit1_dec = 66548;            // ADF 2 frequency, first digit down
inline constexpr uint32_t key_adf2_digit2_dec = 66549;            // ADF 2 frequency, second digit down
inline constexpr uint32_t key_adf2_digit3_dec = 66550;            // ADF 2 frequency, third digit down
inline constexpr uint32_t key_adf2_tenths_inc = 66554;            // ADF 2 frequency, tenths up
inline constexpr uint32_t key_adf2_tenths_dec = 66555;            // ADF 2 frequency, tenths down
inline constexpr uint32_t key_cabin_light_toggle = 66579;         // toggle the cabin light
inline constexpr uint32_t key_master_keep_on = 66704;             // host state forced by the master callback (sent with send_key_event); value: 1
inline constexpr uint32_t key_ext_power_set = 66707;              // set the host external-power state; value: 1 on, 0 off
inline constexpr uint32_t key_master_keep_off = 66721;            // host state forced by the master callback (sent with send_key_event)

struct KeyEventInfo {
    const char* name;
    uint32_t id;
};

// Every event above, in ascending id order.
inline constexpr KeyEventInfo key_event_catalogue[] = {
    {"key_door_select", key_door_select},
    {"key_gyro_align", key_gyro_align},
    {"key_flaps_emerg_1", key_flaps_emerg_1},
    {"key_flaps_emerg_2", key_flaps_emerg_2},
    {"key_aileron_centre", key_aileron_centre},
    {"key_com1_left_dec", key_com1_left_dec},
    {"key_com1_left_inc", key_com1_left_inc},
    {"key_com1_right_dec", key_com1_right_dec},
    {"key_com1_right_inc", key_com1_right_inc},
    {"key_nav1_left_dec", key_nav1_left_dec},
    {"key_nav1_left_inc", key_nav1_left_inc},
    {"key_nav1_right_dec", key_nav1_right_dec},
    {"key_nav1_right_inc", key_nav1_right_inc},
    {"key_nav2_left_dec", key_nav2_left_dec},
    {"key_nav2_left_inc", key_nav2_left_inc},
    {"key_nav2_right_dec", key_nav2_right_dec},
    {"key_nav2_right_inc", key_nav2_right_inc},
    {"key_adf1_digit1_inc", key_adf1_digit1_inc},
    {"key_adf1_digit2_inc", key_adf1_digit2_inc},
    {"key_adf1_digit3_inc", key_adf1_digit3_inc},
    {"key_xpdr_digit1_inc", key_xpdr_digit1_inc},
    {"key_xpdr_digit2_inc", key_xpdr_digit2_inc},
    {"key_xpdr_digit3_inc", key_xpdr_digit3_inc},
    {"key_xpdr_digit4_inc", key_xpdr_digit4_inc},
    {"key_clock_hours_dec", key_clock_hours_dec},
    {"key_clock_hours_inc", key_clock_hours_inc},
    {"key_clock_minutes_dec", key_clock_minutes_dec},
    {"key_clock_minutes_inc", key_clock_minutes_inc},
    {"key_adf1_digit1_dec", key_adf1_digit1_dec},
    {"key_adf1_digit2_dec", key_adf1_digit2_dec},
    {"key_adf1_digit3_dec", key_adf1_digit3_dec},
    {"key_rudder_centre", key_rudder_centre},
    {"key_elevator_set", key_elevator_set},
    {"key_aileron_set", key_aileron_set},
    {"key_rudder_set", key_rudder_set},
    {"key_nav1_obs_set", key_nav1_obs_set},
    {"key_ap_latch", key_ap_latch},
    {"key_parking_brake", key_parking_brake},
    {"key_flaps_extend_step", key_flaps_extend_step},
    {"key_flaps_retract_step", key_flaps_retract_step},
    {"key_spoilers_set", key_spoilers_set},
    {"key_ap_master_off", key_ap_master_off},
    {"key_ap_master_on", key_ap_master_on},
    {"key_ap_nav_hold_on", key_ap_nav_hold_on},
    {"key_ap_hdg_hold_on", key_ap_hdg_hold_on},
    {"key_ap_wing_leveler_on", key_ap_wing_leveler_on},
    {"key_ap_gps_nav_on", key_ap_gps_nav_on},
    {"key_ap_nav_aux_off", key_ap_nav_aux_off},
    {"key_ap_flag111_off", key_ap_flag111_off},
    {"key_ap_hdg_hold_off", key_ap_hdg_hold_off},
    {"key_ap_wing_leveler_off", key_ap_wing_leveler_off},
    {"key_ap_nav_hold_off", key_ap_nav_hold_off},
    {"key_throttle1_set", key_throttle1_set},
    {"key_throttle2_set", key_throttle2_set},
    {"key_audio_b_off", key_audio_b_off},
    {"key_audio_b_aux_off", key_audio_b_aux_off},
    {"key_adf1_off", key_adf1_off},
    {"key_audio_b_on", key_audio_b_on},
    {"key_adf1_on", key_adf1_on},
    {"key_eng1_tank_sel_0", key_eng1_tank_sel_0},
    {"key_eng1_tank_sel_2", key_eng1_tank_sel_2},
    {"key_eng1_tank_sel_3", key_eng1_tank_sel_3},
    {"key_eng1_tank_sel_4", key_eng1_tank_sel_4},
    {"key_eng1_tank_sel_5", key_eng1_tank_sel_5},
    {"key_throttle1_full", key_throttle1_full},
    {"key_throttle1_cut", key_throttle1_cut},
    {"key_throttle2_full", key_throttle2_full},
    {"key_throttle2_cut", key_throttle2_cut},
    {"key_eng1_fuel_on", key_eng1_fuel_on},
    {"key_eng1_fuel_off", key_eng1_fuel_off},
    {"key_eng2_fuel_on", key_eng2_fuel_on},
    {"key_eng2_fuel_off", key_eng2_fuel_off},
    {"key_ap_vs_set", key_ap_vs_set},
    {"key_coldstart_event", key_coldstart_event},
    {"key_baro_set", key_baro_set},
    {"key_ap_hdg_bug_set", key_ap_hdg_bug_set},
    {"key_light_11_toggle", key_light_11_toggle},
    {"key_panel_light_a", key_panel_light_a},
    {"key_panel_light_b", key_panel_light_b},
    {"key_landing_lights_on", key_landing_lights_on},
    {"key_landing_lights_off", key_landing_lights_off},
    {"key_spoilers_extend", key_spoilers_extend},
    {"key_spoilers_retract", key_spoilers_retract},
    {"key_pitot_heat_on", key_pitot_heat_on},
    {"key_pitot_heat_off", key_pitot_heat_off},
    {"key_gear_up", key_gear_up},
    {"key_gear_down", key_gear_down},
    {"key_ap_ready_off_extra", key_ap_ready_off_extra},
    {"key_ap_alt_set", key_ap_alt_set},
    {"key_beacon_toggle", key_beacon_toggle},
    {"key_taxi_light_toggle", key_taxi_light_toggle},
    {"key_battery_switch_sync", key_battery_switch_sync},
    {"key_master2_switch_sync", key_master2_switch_sync},
    {"key_tadg_switch_sync", key_tadg_switch_sync},
    {"key_eng1_starter_toggle", key_eng1_starter_toggle},
    {"key_eng2_starter_toggle", key_eng2_starter_toggle},
    {"key_flapsh_aux_toggle", key_flapsh_aux_toggle},
    {"key_parking_brake_auto", key_parking_brake_auto},
    {"key_eng1_fail_toggle", key_eng1_fail_toggle},
    {"key_eng2_fail_toggle", key_eng2_fail_toggle},
    {"key_structural_deice_toggle", key_structural_deice_toggle},
    {"key_gen1_switch_sync", key_gen1_switch_sync},
    {"key_gen2_switch_sync", key_gen2_switch_sync},
    {"key_debug_toggle", key_debug_toggle},
    {"key_light_620_toggle", key_light_620_toggle},
    {"key_light_622_toggle", key_light_622_toggle},
    {"key_light_winheatflood_toggle", key_light_winheatflood_toggle},
    {"key_nav_lights_toggle", key_nav_lights_toggle},
    {"key_door_toggle", key_door_toggle},
    {"key_com2_left_dec", key_com2_left_dec},
    {"key_com2_left_inc", key_com2_left_inc},
    {"key_com2_right_dec", key_com2_right_dec},
    {"key_com2_right_inc", key_com2_right_inc},
    {"key_xpdr_digit1_dec", key_xpdr_digit1_dec},
    {"key_xpdr_digit2_dec", key_xpdr_digit2_dec},
    {"key_xpdr_digit3_dec", key_xpdr_digit3_dec},
    {"key_xpdr_digit4_dec", key_xpdr_digit4_dec},
    {"key_adf1_tenths_dec", key_adf1_tenths_dec},
    {"key_adf1_tenths_inc", key_adf1_tenths_inc},
    {"key_audio_d_only_on", key_audio_d_only_on},
    {"key_audio_d_off_on", key_audio_d_off_on},
    {"key_audio_d_and_c_toggle", key_audio_d_and_c_toggle},
    {"key_audio_a_set", key_audio_a_set},
    {"key_eng_anti_ice_set", key_eng_anti_ice_set},
    {"key_eng1_fuel_valve_toggle", key_eng1_fuel_valve_toggle},
    {"key_eng2_fuel_valve_toggle", key_eng2_fuel_valve_toggle},
    {"key_panel_window_toggle", key_panel_window_toggle},
    {"key_panel_window_open", key_panel_window_open},
    {"key_panel_window_close", key_panel_window_close},
    {"key_atc_on", key_atc_on},
    {"key_atc_off", key_atc_off},
    {"key_eng2_tank_sel_0", key_eng2_tank_sel_0},
    {"key_eng2_tank_sel_2", key_eng2_tank_sel_2},
    {"key_eng2_tank_sel_3", key_eng2_tank_sel_3},
    {"key_eng2_tank_sel_4", key_eng2_tank_sel_4},
    {"key_eng2_tank_sel_5", key_eng2_tank_sel_5},
    {"key_adf2_digit1_inc", key_adf2_digit1_inc},
    {"key_adf2_digit2_inc", key_adf2_digit2_inc},
    {"key_adf2_digit3_inc", key_adf2_digit3_inc},
    {"key_adf2_digit1_dec", key_adf2_digit1_dec},
    {"key_adf2_digit2_dec", key_adf2_digit2_dec},
    {"key_adf2_digit3_dec", key_adf2_digit3_dec},
    {"key_adf2_tenths_inc", key_adf2_tenths_inc},
    {"key_adf2_tenths_dec", key_adf2_tenths_dec},
    {"key_cabin_light_toggle", key_cabin_light_toggle},
    {"key_master_keep_on", key_master_keep_on},
    {"key_ext_power_set", key_ext_power_set},
    {"key_master_keep_off", key_master_keep_off},
};

constexpr bool is_catalogued_key_event(uint32_t id) {
    for (const KeyEventInfo& e : key_event_catalogue) {
        if (e.id == id) return true;
    }
    return false;
}
