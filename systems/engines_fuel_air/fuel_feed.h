// Shared state of fuel-feed panel.
#pragma once

#include <cstdint>

// State that the fuel-feed panel owns and other gauges read, with its values at load.
inline uint8_t fuel_lh_lowlvl_lamp = 0;
inline uint8_t fuel_lh_lowpress_test = 0;
inline uint8_t fuel_lh_lp_valve = 1;
inline uint8_t fuel_lh_lp_valve_sw = 1;
inline int16_t fuel_lh_press = 200;
inline uint8_t fuel_lh_pump_a_sw = 2;
inline uint8_t fuel_lh_pump_b_sw = 2;
inline uint8_t fuel_lh_pump_c_sw = 1;
inline uint8_t fuel_lh_pump_d_sw = 1;
inline uint8_t fuel_rh_lowlvl_lamp = 0;
inline uint8_t fuel_rh_lowpress_test = 0;
inline uint8_t fuel_rh_lp_valve = 1;
inline uint8_t fuel_rh_lp_valve_sw = 1;
inline int16_t fuel_rh_press = 200;
inline uint8_t fuel_rh_pump_a_sw = 2;
inline uint8_t fuel_rh_pump_b_sw = 2;
inline uint8_t fuel_rh_pump_c_sw = 1;
inline uint8_t fuel_rh_pump_d_sw = 1;
