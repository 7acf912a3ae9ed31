// Digit drums and counter drums: the two rules that move every rolling read-out
// of the cockpit (radio frequencies, transponder code, HSI course and DME
// distance, altimeter settings, EPR reference bugs, altitude selector, fuel
// used).
//
// A drum is a moving image whose value is its strip position. A strip of N
// positions carries the N digits followed by the first digit again, so
// position N looks like position 0 and a position between N - 1 and N shows
// the top digit turning into the first one.
//
// The gauges own their targets, counts and positions; these rules only move
// them. Each runs once per evaluation of the drum element (once per drawn
// frame), so the drums of a gauge that is not drawn stand still and resume from
// their stored positions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "contract/gauge_contract.h"

// The x callback of every drum: drums only move vertically.
double drum_fixed_x(ELEMENT_HEADER* element);

// ---------------------------------------------------------------------------
// Digit drum: rolls a quarter digit per frame toward a whole-digit target, with
// roll-over only between the top digit and 0.

enum class DrumVariant : uint8_t {
    plain,
    // Jumps straight onto a target more than one digit away.
    jumping,
    // Jumps like `jumping`, except that a drum going down to 0 rolls all the way.
    jumping_except_down_to_zero,
};

struct DigitDrumRule {
    uint32_t positions;  // N: 2, 4, 8 or 10
    DrumVariant variant;
    double top_band;      // N - 1.1: above it the drum stands on the top digit
    double roll_over;     // N - 0.1: a forward roll over the top lands on 0 from here
    double back_roll_to;  // where a backward roll from 0 onto the top digit starts
    bool zero_target_jumps_from_above_one;

    // The backward roll from 0 starts from a full turn (position N, which
    // looks like 0) instead of just below it.
    constexpr DigitDrumRule rolling_back_from_full_turn() const {
        DigitDrumRule r = *this;
        r.back_roll_to = static_cast<double>(positions);
        return r;
    }

    // A target of 0 brings the drum straight to 0 from anywhere above 1, the
    // top digit included; from 1 or below it still rolls down.
    constexpr DigitDrumRule jumping_to_zero_from_above_one() const {
        DigitDrumRule r = *this;
        r.zero_target_jumps_from_above_one = true;
        return r;
    }
};

namespace drum_detail {
// Not constexpr on purpose: reaching it in a constant evaluation stops the build.
void drum_positions_must_be_2_4_8_or_10();
} // namespace drum_detail

// The constants are written out rather than computed from N: 2 - 1.1 is not the
// double nearest 0.9.
consteval DigitDrumRule digit_drum(uint32_t positions, DrumVariant variant) {
    double top_band = 0.0, roll_over = 0.0;
    switch (positions) {
    case 2: top_band = 0.9, roll_over = 1.9; break;
    case 4: top_band = 2.9, roll_over = 3.9; break;
    case 8: top_band = 6.9, roll_over = 7.9; break;
    case 10: top_band = 8.9, roll_over = 9.9; break;
    default: drum_detail::drum_positions_must_be_2_4_8_or_10();
    }
    return DigitDrumRule{positions, variant, top_band, roll_over, roll_over, false};
}

// One frame of a digit drum: the new strip position for `target` from
// `position`. Unsigned digit targets convert exactly; double targets may carry
// a fraction, and such a target is never snapped onto. A target that is not a
// number (or infinite) leaves the drum where it stands.
double digit_drum_roll(double target, double position, const DigitDrumRule& rule);

// ---------------------------------------------------------------------------
// Counter drum: a digit stands on its whole value and turns only while the
// digits below it roll over, as in a mechanical odometer. Every counter drum
// has a strip of ten positions ending with 0 again.

inline constexpr std::size_t odometer_max_digits = 5;

struct OdometerDigit {
    double value = 0.0;  // continuous digit value: 0 up to 10, the top digit unbounded
    uint32_t whole = 0;  // value truncated (the units keep none)
    double position = 0.0;
};

// Digit 0 is the units, the last one the top digit.
template <std::size_t K>
using OdometerDigits = std::array<OdometerDigit, K>;

namespace drum_detail {
void odometer_update(double count, OdometerDigit* digits, std::size_t digit_count);
double odometer_shown(OdometerDigit& digit, std::size_t k);
} // namespace drum_detail

// Gauge-callback half: the continuous value, whole digit and rolling position
// of every digit for `count`. A count that is negative or not a finite number
// counts as 0.
template <std::size_t K>
void odometer_update(double count, OdometerDigits<K>& digits) {
    static_assert(K >= 1 && K <= odometer_max_digits, "counters have one to five digits");
    drum_detail::odometer_update(count, digits.data(), K);
}

// Element half, the y callback of digit k: stands the drum on its whole digit
// outside the carry window, on 0 above the digit's top limit, and returns (and
// keeps) the position to draw.
template <std::size_t k, std::size_t K>
double odometer_digit(OdometerDigits<K>& digits) {
    static_assert(k < K, "no such digit in this counter");
    return drum_detail::odometer_shown(digits[k], k);
}
