// Shared state of flight controls.
#pragma once

#include <cstdint>

// State that the flight controls owns and other gauges read, with its values at load.
inline uint16_t airbrake_transit_threshold = 1000;
