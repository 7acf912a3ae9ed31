// Shared state of converters and AC buses.
#pragma once

#include <cstdint>

// State that the converters and AC buses owns and other gauges read, with its values at load.
inline uint8_t elec_ac26_powered = 0;
inline uint8_t elec_ac_bus_a_powered = 0;
inline uint8_t elec_ac_bus_b_powered = 0;
inline uint8_t elec_ac_ess1_powered = 0;
inline uint8_t elec_ac_ess2_powered = 0;
inline uint8_t elec_ac_level_ind_powered = 0;
inline uint8_t elec_ac_press_ind_powered = 0;
inline uint8_t elec_conv1_sw = 1;
inline uint8_t elec_conv2_sw = 2;
inline uint8_t elec_conv_emerg_sw = 0;
