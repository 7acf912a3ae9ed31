// Shared state of basic flight instruments.
#pragma once

#include <cstdint>

// State that the basic flight instruments owns and other gauges read, with its values at load.
inline double vsi_fpm = 0.0;
