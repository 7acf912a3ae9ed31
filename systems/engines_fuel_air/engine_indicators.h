// Shared state of engine indicators.
#pragma once

#include <cstdint>

// State that the engine indicators owns and other gauges read, with its values at load.
inline double eng1_epr_shown = 0.0;
inline double eng2_epr_shown = 0.0;
