// Shared state of air conditioning and avionics cooling.
#pragma once

#include <cstdint>

// State that the air conditioning and avionics cooling owns and other gauges read, with its values at load.
inline uint8_t aircond_radiocool_sw = 0;
