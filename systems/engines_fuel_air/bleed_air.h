// Shared state of bleed air.
#pragma once

#include <cstdint>

// State that the bleed air owns and other gauges read, with its values at load.
inline uint8_t bleed_lh_avail = 0;
inline uint8_t bleed_lh_lowband = 0;
inline uint8_t bleed_lh_sw = 1;
inline uint8_t bleed_lh_valve = 0;
inline uint8_t bleed_rh_avail = 0;
inline uint8_t bleed_rh_lowband = 0;
inline uint8_t bleed_rh_sw = 1;
inline uint8_t bleed_rh_valve = 0;
inline uint8_t eng1_n2_above_60 = 0;
inline uint8_t eng2_n2_above_60 = 0;
