// Numeric helpers shared by several gauges. Their single-precision roundings
// are part of the results: displayed values depend on them.
#pragma once

#include <cstdint>

// Pi as the module holds it: single precision (3.1415927410125732 widened).
extern const float module_pi;

// Value at x of the straight line through (x1, y1) and (x2, y2). Slope and
// intercept are computed in extended precision, then each rounded to single
// precision before use.
double line_interp(double x, double x1, double x2, double y1, double y2);

double rad_to_deg(double radians);

// Conversions and navigation formulas of the same library.
double rankine_to_celsius(double r);
double kelvin_to_celsius(double k);
double fahrenheit_to_celsius(double f);
// Great-circle distance in nautical miles; latitudes and longitudes in radians.
double great_circle_nm(double lat1, double lon1, double lat2, double lon2);
double planar_distance(double x1, double y1, double x2, double y2);
// Bearing from (x1, y1) to (x2, y2) with y growing downwards: 0 straight up, 90 to the right.
float planar_bearing(double x1, double y1, double x2, double y2);

// Double-to-integer conversions with defined results for every input:
// truncation toward zero; NaN gives 0; to_u32 wraps modulo 2^32 as a 64-bit
// truncation would (so -5.0 gives 0xFFFFFFFB); values beyond +-2^63 give 0.
// to_i32 saturates at the 32-bit limits.
uint32_t to_u32(double v);
int32_t to_i32(double v);
inline uint16_t to_u16(double v) { return static_cast<uint16_t>(to_u32(v)); }
inline uint8_t to_u8(double v) { return static_cast<uint8_t>(to_u32(v)); }

// Moves `current` toward `target` by `step`, landing on the target when it is
// within `snap` of it.
double slew_toward(double current, double target, double step, double snap);
