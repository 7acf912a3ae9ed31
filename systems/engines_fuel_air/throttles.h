// Shared state of throttles and fuel cocks.
#pragma once

#include <cstdint>

// State that the throttles and fuel cocks owns and other gauges read, with its values at load.
inline uint8_t fuel_lh_bp_cock = 1;
inline uint8_t fuel_lh_hp_cock = 1;
inline uint8_t fuel_rh_bp_cock = 1;
inline uint8_t fuel_rh_hp_cock = 1;
