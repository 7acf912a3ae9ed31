// The digit-drum and counter-drum rules, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "instruments/digit_drums.h"

namespace {

constexpr DigitDrumRule plain2 = digit_drum(2, DrumVariant::plain);
constexpr DigitDrumRule plain4 = digit_drum(4, DrumVariant::plain);
constexpr DigitDrumRule plain8 = digit_drum(8, DrumVariant::plain);
constexpr DigitDrumRule plain10 = digit_drum(10, DrumVariant::plain);
constexpr DigitDrumRule jumping10 = digit_drum(10, DrumVariant::jumping);
constexpr DigitDrumRule except_zero10 = digit_drum(10, DrumVariant::jumping_except_down_to_zero);
constexpr DigitDrumRule course_tens10 = jumping10.jumping_to_zero_from_above_one();
constexpr DigitDrumRule full_turn_plain10 = plain10.rolling_back_from_full_turn();
constexpr DigitDrumRule full_turn_jumping10 = jumping10.rolling_back_from_full_turn();

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Positions after each of `frames` frames.
std::vector<double> roll(const DigitDrumRule& rule, double from, double target, std::size_t frames) {
    std::vector<double> out;
    double p = from;
    for (std::size_t f = 0; f < frames; ++f) out.push_back(p = digit_drum_roll(target, p, rule));
    return out;
}

// Quarter steps from `from` (excluded) to `to` (included).
std::vector<double> quarter_steps(double from, double to) {
    std::vector<double> out;
    const double step = to > from ? 0.25 : -0.25;
    for (double p = from + step; step > 0 ? p <= to : p >= to; p += step) out.push_back(p);
    return out;
}

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string show(const std::vector<double>& v) {
    std::string s;
    for (double p : v) s += std::to_string(p) + " ";
    return s;
}

struct RollCase {
    const char* what;
    DigitDrumRule rule;
    double from, target;
    std::vector<double> expected;  // one position per frame; the drum then stays on the last one
};

TEST(DigitDrumRoll, moves_frame_by_frame_as_the_rules_say) {
    const RollCase cases[] = {
        {"long way up, two digits in eight frames", plain10, 3, 5, {3.25, 3.5, 3.75, 4, 4.25, 4.5, 4.75, 5}},
        {"9 to 0 rolls forward over the top", plain10, 9, 0, {9.25, 9.5, 9.75, 10, 0}},
        {"0 to 9 rolls backward over 0", plain10, 0, 9, {9.9, 9.65, 9.4, 9.15, 9}},
        {"9 to 1 never rolls over forward", plain10, 9, 1, quarter_steps(9, 1)},
        {"the backward roll-over starts only below 0.2", plain10, 0.25, 9, quarter_steps(0.25, 9)},
        {"snap from below", plain10, 4.85, 5, {5}},
        {"snap from above", plain10, 5.15, 5, {5}},
        {"snap onto the top digit", plain10, 9.15, 9, {9}},
        {"snap onto 0", plain10, 0.15, 0, {0}},
        {"turned back to 0 from the roll-over value", plain10, 9.9, 0, {0}},
        {"jumping: one frame down, then the jump", jumping10, 9, 5, {8.75, 5}},
        {"jumping: down jump", jumping10, 5, 2, {2}},
        {"jumping: one digit up rolls", jumping10, 2, 3, {2.25, 2.5, 2.75, 3}},
        {"jumping: from 0 a quarter first, then the jump", jumping10, 0, 5, {0.25, 5}},
        {"jumping: 9 to 0 rolls forward like a plain drum", jumping10, 9, 0, {9.25, 9.5, 9.75, 10, 0}},
        {"jumping: 8 to 0 jumps", jumping10, 8, 0, {0}},
        {"except down to 0: 8 to 0 rolls all the way", except_zero10, 8, 0, quarter_steps(8, 0)},
        {"except down to 0: other downward jumps stay", except_zero10, 8, 3, {3}},
        {"except down to 0: upward jumps stay", except_zero10, 0, 5, {0.25, 5}},
        {"eight positions: 7 to 0", plain8, 7, 0, {7.25, 7.5, 7.75, 8, 0}},
        {"eight positions: 0 to 7", plain8, 0, 7, {7.9, 7.65, 7.4, 7.15, 7}},
        {"two positions: crossing up", plain2, 0, 1, {1.9, 1.65, 1.4, 1.15, 1}},
        {"two positions: crossing down", plain2, 1, 0, {1.25, 1.5, 1.75, 2, 0}},
        {"four positions: the leading 1 rolls up once", plain4, 0, 1, {0.25, 0.5, 0.75, 1}},
        {"four positions: 0 to the top digit 3", plain4, 0, 3, {3.9, 3.65, 3.4, 3.15, 3}},
        {"four positions: 3 to 0", plain4, 3, 0, {3.25, 3.5, 3.75, 4, 0}},
        {"course tens: 0 straight from the top digit", course_tens10, 9, 0, {0}},
        {"course tens: 0 straight from the roll-over band", course_tens10, 9.5, 0, {0}},
        {"course tens: 0 from 1 still rolls", course_tens10, 1, 0, {0.75, 0.5, 0.25, 0}},
        {"course tens: other targets jump as usual", course_tens10, 9, 5, {8.75, 5}},
        {"selector: backward roll from a full turn", full_turn_plain10, 0, 9, {10, 9.75, 9.5, 9.25, 9}},
        {"selector jumping: no jump while over the top", full_turn_jumping10, 0, 9, {10, 9.75, 9.5, 9.25, 9}},
        {"selector: a full turn with target 0 is 0", full_turn_plain10, 10, 0, {0}},
        {"double target: stops within 0.2, unsnapped", plain10, 0, 3.3, quarter_steps(0, 3.25)},
        {"double target a hair under 9 from 0 stops at 9.15", except_zero10, 0, 8.999999999999773, {9.9, 9.65, 9.4, 9.15}},
        {"double target a hair under 9 rolling up stops at 9", except_zero10, 8, 8.999999999999773, {8.25, 8.5, 8.75, 9}},
        {"double target a hair over 9 from 0 stops at 9.15", except_zero10, 0, 9.000000000000909, {9.9, 9.65, 9.4, 9.15}},
        {"double target reached by a jump exactly", jumping10, 2, 7.4, {7.4}},
    };
    for (const auto& c : cases) {
        const auto got = roll(c.rule, c.from, c.target, c.expected.size() + 3);
        const auto expected = c.expected + std::vector<double>(3, c.expected.back());
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t f = 0; f < got.size(); ++f)
            EXPECT_DOUBLE_EQ(got[f], expected[f]) << c.what << ", frame " << f + 1 << ": " << show(got);
    }
}

// Frames a drum standing on digit a needs to settle on digit b, as the
// mechanical drum is meant to behave: roll-over only between the top digit and
// 0 (five frames), otherwise the long way at four frames a digit, unless a jump
// applies.
int frames_to_settle(const DigitDrumRule& r, int a, int b) {
    const int top = static_cast<int>(r.positions) - 1;
    if ((a == 0 && b == top) || (a == top && b == 0)) return 5;
    const int quarters = 4 * std::abs(a - b);
    if (r.variant == DrumVariant::plain || std::abs(a - b) <= 1) return quarters;
    if (b < a) {
        if (b == 0 && r.variant == DrumVariant::jumping_except_down_to_zero) return quarters;
        return a < 9 ? 1 : 2;  // from 9 it first steps to 8.75
    }
    return a > 0 ? 1 : 2;  // from 0 it first steps to 0.25
}

TEST(DigitDrumRoll, every_digit_change_settles_on_the_target_without_leaving_the_strip) {
    struct Rule { const char* name; DigitDrumRule rule; } rules[] = {
        {"plain 2", plain2}, {"plain 4", plain4}, {"plain 8", plain8}, {"plain 10", plain10},
        {"jumping 10", jumping10}, {"jumping except down to 0, 10", except_zero10},
    };
    for (const auto& [name, rule] : rules) {
        const int n = static_cast<int>(rule.positions);
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                double p = a;
                int frames = 0;
                while (p != b && frames < 100) {
                    const double next = digit_drum_roll(b, p, rule);
                    ++frames;
                    const bool quarter = std::abs(next - p) == 0.25;
                    const bool roll_over = (p < 0.2 && next == rule.back_roll_to) || (p >= rule.roll_over && next == 0);
                    const bool onto_target = next == b;
                    EXPECT_TRUE(quarter || roll_over || onto_target) << name << " " << a << "->" << b << " at " << p;
                    EXPECT_TRUE(next >= 0 && next <= n) << name << " " << a << "->" << b << " left the strip: " << next;
                    p = next;
                }
                EXPECT_EQ(frames, frames_to_settle(rule, a, b)) << name << " " << a << "->" << b;
                EXPECT_EQ(digit_drum_roll(b, p, rule), static_cast<double>(b)) << name << " " << a << "->" << b;
            }
    }
}

TEST(DigitDrumRoll, a_target_that_is_not_a_number_leaves_the_drum_standing) {
    for (double bad : {nan, inf, -inf})
        for (double p : {0.0, 0.25, 5.0, 9.75})
            for (const auto& rule : {plain10, jumping10, except_zero10, course_tens10})
                EXPECT_EQ(digit_drum_roll(bad, p, rule), p) << bad << " from " << p;
    // Had it jumped onto infinity it could never come back; standing, it
    // follows the next good target at once.
    const double held = digit_drum_roll(inf, 0.25, except_zero10);
    EXPECT_EQ(digit_drum_roll(5, held, except_zero10), 5.0);
}

// ---------------------------------------------------------------------------

template <std::size_t K, std::size_t... k>
std::vector<double> draw(OdometerDigits<K>& d, std::index_sequence<k...>) {
    return {odometer_digit<k>(d)...};
}
template <std::size_t K>
std::vector<double> draw(OdometerDigits<K>& d) {
    return draw(d, std::make_index_sequence<K>{});
}

struct CounterCase {
    double count;
    std::vector<double> shown;  // units first
};

template <std::size_t K>
void expect_counter_shows(const CounterCase& c) {
    OdometerDigits<K> digits{};
    odometer_update(c.count, digits);
    const auto got = draw(digits);
    ASSERT_EQ(got.size(), c.shown.size());
    for (std::size_t k = 0; k < K; ++k)
        EXPECT_NEAR(got[k], c.shown[k], 1e-9) << "count " << c.count << ", digit " << k << ": " << show(got);
    EXPECT_EQ(draw(digits), got) << "drawing again without a new count moves nothing";
}

// The tolerance is tight enough that single-precision digits (errors of 1e-4
// on the top drums) fail it.
TEST(OdometerDigit, three_digit_distance_counter) {
    const CounterCase cases[] = {
        {0.0, {0, 0, 0}},
        {9.0, {9, 0, 0}},           // the carry window is open at its start
        {9.25, {9.25, 0.25, 0}},    // the tens turn with the units
        {9.95, {9.95, 0.95, 0}},
        {9.9995, {0, 0.9995, 0}},   // units above their top limit show 0 while the tens finish
        {10.0, {0, 1, 0}},
        {19.5, {9.5, 1.5, 0}},
        {99.5, {9.5, 9.5, 0.5}},
        {123.4, {3.4, 2, 1}},
        {999.95, {9.95, 9.95, 0}},  // the top drum above 9.999 shows 0
        {1500.0, {0, 0, 0}},
    };
    for (const auto& c : cases) expect_counter_shows<3>(c);
}

TEST(OdometerDigit, five_digit_fuel_counter) {
    const CounterCase cases[] = {
        {250.75, {0.75, 5, 2, 0, 0}},
        {54321.0, {1, 2, 3, 4, 5}},
        {9999.5, {9.5, 9.5, 9.5, 9.5, 0.5}},
        {99999.5, {9.5, 9.5, 9.5, 9.5, 0}},  // the ten-thousands above 9.9999 show 0
        {100000.0, {0, 0, 0, 0, 0}},
        {123456.0, {6, 5, 4, 3, 0}},
    };
    for (const auto& c : cases) expect_counter_shows<5>(c);
}

TEST(OdometerDigit, a_count_that_is_negative_or_not_a_number_shows_zeros) {
    for (double bad : {-5.0, -0.25, nan, inf, -inf}) {
        expect_counter_shows<3>({bad, {0, 0, 0}});
        expect_counter_shows<5>({bad, {0, 0, 0, 0, 0}});
    }
}

// What each drum of a counter should show for count m / 64, worked out in exact
// integer arithmetic: the units show the count's last digit as it runs; digit
// k >= 1 stands on its digit d until the count below it (r) passes 10^k - 1,
// then turns with the units, reaching d + 1 as r reaches 10^k. Above its top
// limit a drum shows 0.
double mechanical_drum(int64_t m, std::size_t k, std::size_t digit_count) {
    int64_t p10 = 1;
    for (std::size_t i = 0; i < k; ++i) p10 *= 10;
    const int64_t cycle = 64 * p10;
    const double below = static_cast<double>(m % cycle) / 64.0;  // r, in count units
    const int64_t full = m / cycle;
    const double d = static_cast<double>(k + 1 == digit_count ? full : full % 10);
    const double v = d + below / static_cast<double>(p10);
    const double top_limit = k >= 3 ? 9.9999 : 9.999;
    if (v > top_limit) return 0.0;
    if (k == 0) return v;
    const double window_start = static_cast<double>(p10 - 1);
    return below <= window_start ? d : d + (below - window_start);
}

template <std::size_t K>
void sweep(int64_t last_m, int64_t stride) {
    OdometerDigits<K> digits{};
    for (int64_t m = 1; m <= last_m; m += stride) {  // odd m: never on a window edge
        odometer_update(static_cast<double>(m) / 64.0, digits);
        const auto got = draw(digits);
        for (std::size_t k = 0; k < K; ++k) {
            const double expected = mechanical_drum(m, k, K);
            if (std::abs(got[k] - expected) > 1e-9) {
                ADD_FAILURE() << K << "-digit counter at " << static_cast<double>(m) / 64.0 << ", digit " << k
                              << ": " << got[k] << ", expected " << expected;
                return;
            }
        }
    }
}

TEST(OdometerDigit, a_digit_turns_only_while_the_digits_below_roll_over) {
    sweep<3>(1100 * 64, 2);
    sweep<5>(110000 * 64, 26);
}

} // namespace
