// Shared state of autopilot panels and disconnect warning.
#pragma once

#include <cstdint>

// State that the autopilot panels and disconnect warning owns and other gauges read, with its values at load.
inline uint8_t ap_available = 0;
inline uint8_t ap_disc_armed = 0;
inline uint8_t ap_disc_gong_inhibit = 0;
inline uint8_t ap_ready_sw = 0;
