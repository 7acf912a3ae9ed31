// Shared state of hydraulic circuits.
#pragma once

#include <cstdint>

// State that the hydraulic circuits owns and other gauges read, with its values at load.
inline uint8_t hyd_blue_level_lamp = 0;
inline uint8_t hyd_blue_level_test = 0;
inline uint16_t hyd_blue_press = 0;
inline uint8_t hyd_blue_pump1_sw = 2;
inline uint8_t hyd_blue_pump2_sw = 2;
inline uint8_t hyd_green_level_lamp = 0;
inline uint8_t hyd_green_level_test = 0;
inline uint16_t hyd_green_press = 0;
inline uint8_t hyd_green_pump1_failed = 0;
inline uint8_t hyd_green_pump1_sw = 2;
inline uint8_t hyd_green_pump2_failed = 0;
inline uint8_t hyd_green_pump2_sw = 2;
inline uint8_t hyd_lh_overheat_test = 0;
inline uint16_t hyd_red_press = 2500;
inline uint8_t hyd_rh_overheat_test = 0;
inline uint16_t hyd_yellow_pump1_press = 0;
inline uint16_t hyd_yellow_pump2_press = 0;
