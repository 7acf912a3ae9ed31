// Shared state of ice protection and fuel heat.
#pragma once

#include <cstdint>

// State that the ice protection and fuel heat owns and other gauges read, with its values at load.
inline int8_t fuel_lh_heat_sw = 0;
inline uint8_t fuel_lh_temp_high_test = 0;
inline uint8_t fuel_lh_temp_low_test = 0;
inline int8_t fuel_rh_heat_sw = 0;
inline uint8_t fuel_rh_temp_high_test = 0;
inline uint8_t fuel_rh_temp_low_test = 0;
inline uint8_t ice_detected = 0;
inline uint8_t ice_pitot1_heat_sw = 0;
inline uint8_t ice_pitot2_heat_sw = 0;
inline uint8_t ice_probe_heat_ready = 0;
inline uint8_t ice_probe_heat_sw = 0;
