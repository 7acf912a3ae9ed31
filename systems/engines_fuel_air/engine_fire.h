// Shared state of engine fire and extinguishers.
#pragma once

#include <cstdint>

// State that the engine fire and extinguishers owns and other gauges read, with its values at load.
inline uint8_t eng1_extinguisher_fired = 0;
inline uint8_t eng1_fire_burning = 0;
inline uint8_t eng1_fire_state = 0;
inline uint8_t eng2_extinguisher_fired = 0;
inline uint8_t eng2_fire_state = 0;
