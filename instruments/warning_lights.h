// Shared state of warning lights.
#pragma once

#include <cstdint>

// State that the warning lights owns and other gauges read, with its values at load.
inline uint8_t warn_rh_fuel_temp_state = 0;
