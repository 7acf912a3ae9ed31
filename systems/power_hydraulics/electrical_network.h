// Shared state of electrical network.
#pragma once

#include <cstdint>

// State that the electrical network owns and other gauges read, with its values at load.
inline uint8_t elec_ac_gnd_pwr_on = 0;
// Recomputed each frame by the alternator gauges, not latched: N2 must exceed 20 and the AC
// ground-power selector must stand at 2, so position 0 or 1 takes both alternators offline.
inline uint8_t elec_alt1_online = 0;
inline uint8_t elec_alt2_online = 0;
inline int8_t elec_bat_amp_shown = 0;
inline int16_t elec_bat_charge = 1800;
inline uint8_t elec_bat_sw = 1;
inline uint8_t elec_commut_batt_sw = 1;
inline uint8_t elec_dc_ess_ever_powered = 0;
// Gates the panel's warning lights; a generator failure while this is 0 sets no TRIPPED latch.
inline uint8_t elec_dc_ess_powered = 0;
inline uint8_t elec_dc_gen_bus_powered = 0;
inline uint8_t elec_dc_powered = 0;
inline uint8_t elec_dc_volt_shown = 0;
inline uint8_t elec_gen1_amp_shown = 0;
inline uint8_t elec_gen1_online = 0;
inline uint8_t elec_gen2_amp_shown = 0;
inline uint8_t elec_gen2_online = 0;
inline uint8_t elec_gnd_pwr_available = 0;
inline uint8_t elec_gnd_pwr_connected = 0;
inline uint8_t elec_gnd_pwr_on_bus = 0;
// Toggled by a click on the generator-bus mimic, whose ground-power picture follows
// elec_gnd_pwr_connected instead.
inline uint8_t elec_gnd_pwr_request = 0;
inline uint8_t elec_hum_snd_state = 0;
inline uint8_t elec_master_sw = 2;
inline uint8_t elec_norm_batt_bus_powered = 0;
inline uint8_t elec_pp21_powered = 0;
inline uint8_t elec_pp22_powered = 0;
inline uint8_t elec_pp31_powered = 0;
inline uint8_t elec_pp32_powered = 0;
inline uint8_t elec_pp34_powered = 0;
inline uint8_t elec_pp41_powered = 0;
inline uint8_t elec_pp42_powered = 0;
inline uint8_t elec_radio1_powered = 0;
inline uint8_t elec_radio2_powered = 0;
inline int32_t elec_stby_bat_amp_shown = 0;
inline uint8_t elec_stby_batt_bus_powered = 0;
inline uint8_t elec_tadg_powered = 1;
inline uint8_t elec_tadg_sw = 1;
// Needs the essential bus plus its own side's alternator or AC ground power.
inline uint8_t elec_tr1_online = 0;
inline uint8_t elec_tr2_online = 0;
