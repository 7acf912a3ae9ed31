// Shared state of autopilot control laws.
#pragma once

#include <cstdint>

// State that the autopilot control laws owns and other gauges read, with its values at load.
inline uint8_t ap_app_mode = 0;
inline uint8_t ap_descent_armed = 0;
inline uint8_t ap_descent_mode = 0;
inline uint8_t ap_goaround_on = 0;
inline uint8_t ap_hdg_mode = 0;
inline uint8_t ap_nav_mode = 0;
