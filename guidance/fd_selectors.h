// Shared state of flight-director selectors.
#pragma once

#include <cstdint>

// State that the flight-director selectors owns and other gauges read, with its values at load.
inline uint8_t fd_mode_sw = 0;
inline double fd_pitch_ref_deg = 0.0;
