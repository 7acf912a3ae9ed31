// Shared state of fuel quantity and temperature gauges.
#pragma once

#include <cstdint>

// State that the fuel quantity and temperature gauges owns and other gauges read, with its values at load.
inline double fuel_lh_main_kg = 200.0;
inline float fuel_lh_temp = 15.0f;
inline double fuel_rh_main_kg = 200.0;
inline float fuel_rh_temp = 15.0f;
