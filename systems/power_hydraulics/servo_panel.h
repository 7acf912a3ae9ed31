// Shared state of servo panel and emergency lever panel.
#pragma once

#include <cstdint>

// State that the servo panel and emergency lever panel owns and other gauges read, with its values at load.
inline uint8_t flaps_emerg_mode_sw = 0;
inline uint8_t flaps_emerg_sel = 0;
inline uint8_t hyd_blue_press_low = 0;
inline uint8_t hyd_emerg_gear_lever = 0;
inline uint8_t hyd_green_press_low = 0;
inline uint8_t hyd_yellow_pump1_run = 0;
inline uint8_t hyd_yellow_pump2_run = 0;
inline uint8_t hyd_yellow_pump_sw = 0;
