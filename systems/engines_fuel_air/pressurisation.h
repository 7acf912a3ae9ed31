// Shared state of cabin pressurisation.
#pragma once

#include <cstdint>

// State that the cabin pressurisation owns and other gauges read, with its values at load.
inline uint8_t press_cabin_alt_excess = 0;
inline float press_cabin_alt_ft = 0.0f;
