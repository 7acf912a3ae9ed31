// Shared state of radio altimeter.
#pragma once

#include <cstdint>

// State that the radio altimeter owns and other gauges read, with its values at load.
inline uint8_t ralt_sw = 0;
inline uint8_t ralt_valid = 0;
