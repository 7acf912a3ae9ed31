// The digit-drum and counter-drum rules shared by every rolling read-out.
#include "instruments/digit_drums.h"

#include <cmath>

#include "module/gauge_access.h"

double drum_fixed_x(ELEMENT_HEADER*) { return 1.0; }

// The first step that applies decides the frame.
double digit_drum_roll(double target, double position, const DigitDrumRule& rule) {
    const double t = target;
    const double p = position;
    // Nothing sensible to roll toward; a jump onto it would never come back.
    if (!std::isfinite(t)) return p;

    // Jumps: a drum far from its target goes straight onto it, except while it
    // is turning over the top digit.
    if (rule.variant != DrumVariant::plain) {
        const bool may_jump_down = rule.variant == DrumVariant::jumping || t > 0.0;
        if (p < 9.0 && p > t + 1.0 && may_jump_down) return t;
        if (p > 0.0 && t > 0.0 && p < t - 1.0) return t;
    }
    if (rule.zero_target_jumps_from_above_one && t == 0.0 && p > 1.0) return 0.0;

    // Snap onto a whole-digit target once within a fifth of a digit.
    const double n = static_cast<double>(rule.positions);
    if (t == std::trunc(t) && t >= 1.0 && t <= n - 1.0 && t - 0.2 < p && p < t + 0.2) return t;
    if (t == 0.0 && p < 0.2) return 0.0;

    if (p != t && p < t - 0.2) {
        // Standing on 0 with the top digit as target: roll backward over 0.
        if (p < 0.2 && t > rule.top_band) return rule.back_roll_to;
        return p + 0.25;
    }
    if (p != t && p > t + 0.2) {
        // Standing on the top digit with 0 as target: roll forward over the top.
        if (t < 0.2 && p > rule.top_band) return p >= rule.roll_over ? 0.0 : p + 0.25;
        return p - 0.25;
    }
    return p;
}

namespace drum_detail {

namespace {

// Digit k turns during the last 10^-k of its cycle, which is the last unit of
// the count: the carry window starts at j + w.
constexpr double carry_window[odometer_max_digits] = {0.0, 0.9, 0.99, 0.999, 0.9999};
constexpr double top_limit[odometer_max_digits] = {9.999, 9.999, 9.999, 9.9999, 9.9999};
constexpr double scale[odometer_max_digits + 1] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};

} // namespace

void odometer_update(double count, OdometerDigit* digits, std::size_t digit_count) {
    if (digit_count == 0 || digit_count > odometer_max_digits) return;
    // A count is never negative; one that is (or is not a number) shows zeros
    // rather than positions off the strip.
    const double u = std::isfinite(count) && count > 0.0 ? count : 0.0;
    const std::size_t top = digit_count - 1;
    for (std::size_t k = 0; k < digit_count; ++k) {
        OdometerDigit& d = digits[k];
        if (k == top) {
            d.value = u / scale[k];
        } else {
            const double higher = std::trunc(u / scale[k + 1]);
            d.value = (u - scale[k + 1] * higher) / scale[k];
        }
        if (k == 0) {
            d.position = d.value;
            continue;
        }
        d.whole = to_u32(d.value);
        const double i = static_cast<double>(d.whole);
        d.position = i + (d.value - carry_window[k] - i) * scale[k];
    }
}

double odometer_shown(OdometerDigit& d, std::size_t k) {
    if (k >= odometer_max_digits) return d.position;
    if (k > 0) {
        for (int j = 0; j <= 9; ++j)
            if (j <= d.value && d.value <= j + carry_window[k]) d.position = j;
    }
    if (d.value > top_limit[k]) d.position = 0.0;
    return d.position;
}

} // namespace drum_detail
