// Shared state of flight-director computer.
#pragma once

#include <cstdint>

// State that the flight-director computer owns and other gauges read, with its values at load.
inline double fd_glide_pitch_input = 0.0;
inline uint8_t fd_goaround_on = 0;
inline uint8_t fd_gs_captured = 0;
inline double fd_hdg_roll_input = 6.0;
inline uint32_t fd_nav_heading_deg = 0;
inline int32_t fd_nav_heading_error_deg = 0;
inline double fd_nav_roll_input = 6.0;
inline double fd_pitch_cmd = 6.0;
inline double fd_vs_target = -850.0;

// One frame of the flight-director computer. It runs first in the ADI's gauge
// callback, so guidance is computed only while the ADI is installed.
void flight_director_compute();

// A localizer-type NAV1 station, from `mv_nav1_flags` as last refreshed.
bool nav1_is_localizer();
