// Shared state of ground services.
#pragma once

#include <cstdint>

// State that the ground services owns and other gauges read, with its values at load.
inline double door_open_value = 0.0;
inline uint8_t door_request = 0;
inline uint8_t stairs_request = 0;
