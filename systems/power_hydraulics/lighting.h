// Shared state of lighting.
#pragma once

#include <cstdint>

// State that the lighting owns and other gauges read, with its values at load.
inline uint8_t light_beacon_sw = 0;
inline uint8_t light_nav_sw = 0;
inline uint8_t light_night_on = 0;
inline uint8_t light_panel_sw = 0;
