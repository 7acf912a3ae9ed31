// Shared state of electrical panel controls and meters.
#pragma once

#include <cstdint>

// State that the electrical panel controls and meters owns and other gauges read, with its values at load.
inline uint8_t elec_ac_gnd_pwr_sw = 0;
inline uint8_t elec_alt1_sw = 1;
inline uint8_t elec_alt2_sw = 1;
inline uint8_t elec_dc_volt_sel = 0;
inline uint8_t elec_fault_on = 0;
inline uint8_t elec_gen1_guard = 0;
inline uint8_t elec_gen1_sw = 1;
inline uint8_t elec_gen2_guard = 0;
inline uint8_t elec_gen2_sw = 1;
inline uint16_t elec_tr_line1_amp = 0;
inline uint16_t elec_tr_line2_amp = 0;
