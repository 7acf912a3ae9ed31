// Shared state of engine starting.
#pragma once

#include <cstdint>

// State that the engine starting owns and other gauges read, with its values at load.
inline uint8_t eng1_starter_engaged = 0;
inline uint8_t eng2_starter_engaged = 0;
inline uint8_t eng_start_sel = 0;
