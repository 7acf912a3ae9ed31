// Shared state of airspeed indicator.
#pragma once

#include <cstdint>

// State that the airspeed indicator owns and other gauges read, with its values at load.
inline double calc_total_weight_kg = 0.0;
inline double ias_vrf_kt = 131.0;
