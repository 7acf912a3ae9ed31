/*
 * Converts units, interpolates along a line, finds distances and bearings, turns doubles into
 * integers and steps a value toward a target. The functions keep no state, so a result depends on
 * the arguments and, for angles in degrees, on the single-precision module_pi. Removing a cast to
 * float inside a formula changes its results.
 */
#include "module/numeric.h"

#include <cmath>
#include <limits>

const float module_pi = 3.14159265358979323846f;

double line_interp(double x, double x1, double x2, double y1, double y2) {
    const long double slope = (static_cast<long double>(y2) - y1) / (static_cast<long double>(x2) - x1);
    const long double intercept = static_cast<long double>(y2) - slope * x2;
    // Through (0, 0) and (10, 1) the slope 0.1 becomes 0.1000000015 here, so x = 10 gives about
    // 1.000000015.
    const float slope_f = static_cast<float>(slope);
    const float intercept_f = static_cast<float>(intercept);
    return static_cast<double>(slope_f) * x + static_cast<double>(intercept_f);
}

double rad_to_deg(double radians) { return radians * 180.0 / static_cast<double>(module_pi); }

double rankine_to_celsius(double r) { return (r - 491.67) * 0.55556; }

double kelvin_to_celsius(double k) { return k - 273.15; }

double fahrenheit_to_celsius(double f) { return (f - 32.0) * 0.55556; }

double great_circle_nm(double lat1, double lon1, double lat2, double lon2) {
    return std::acos(std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon2 - lon1)) *
           3440.34;
}

double planar_distance(double x1, double y1, double x2, double y2) {
    const double dx = static_cast<float>(std::fabs(x2 - x1));
    const double dy = static_cast<float>(std::fabs(y2 - y1));
    return std::sqrt(dx * dx + dy * dy);
}

float planar_bearing(double x1, double y1, double x2, double y2) {
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float a = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 /
                                       static_cast<double>(module_pi));
    // atan2 has 0 to the right; adding 90 puts 0 straight up, and angles below -90 take a further
    // 360 to stay positive: dx = dy = -1 gives -135, hence 315.
    return a >= -90.0f ? a + 90.0f : a + 450.0f;
}

uint32_t to_u32(double v) {
    if (!(v > -9.2e18 && v < 9.2e18)) return 0; // NaN and out of range
    // The signed step carries negative values, since casting a negative double straight to an
    // unsigned type is undefined.
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v)));
}

int32_t to_i32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

double slew_toward(double current, double target, double step, double snap) {
    if (std::fabs(target - current) <= snap) return target;
    return current < target ? current + step : current - step;
}
