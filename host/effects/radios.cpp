// Key-event effects of the radio boxes: the frequency knobs of the COM, NAV
// and ADF sets and the transponder's digit knobs, as the sets' own knobs move
// them, and the ADF 1 and audio-panel states.
//
// COM and NAV frequencies are four BCD digits without the leading 1 (tens
// and units of MHz, tenths, hundredths). The left knob steps the whole MHz and
// the right knob the fraction, each wrapping inside the band on its own, as a
// radio's two knobs do: COM 118.00 to 136.97 in 25 kHz steps (the display
// drops the last half digit: .00 .02 .05 .07), NAV 108.00 to 117.95 in 50 kHz
// steps. A frequency outside its band (an unset radio reads 100.00) is first
// brought to the nearest band edge.
//
// The ADF frequencies live in the host's answers to the calculator
// expressions the boxes evaluate, in kHz, 100.0 to 1799.9: the first knob
// steps the hundreds (1 to 17), the second the tens, the third the units and
// the tenths events the tenths, each wrapping apart. Each receiver starts at
// the bottom of the band.
//
// Transponder digits are octal, one a nibble, each wrapping 7 to 0 and back.
//
// The audio states 874 (D alone) and 875 (D off) are one selector: setting one
// clears the other. 876 (D and C) flips with its toggle.
#include <cmath>
#include <cstdint>
#include <string>

#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

// ---------------------------------------------------------------- COM and NAV

struct VhfBand {
    int mhz_min, mhz_max;  // whole MHz
    int steps;             // fraction steps in one MHz
    int step_hundredths_x100; // one step in hundredths of a MHz, times 100: 250 (25 kHz), 500 (50 kHz)
};
constexpr VhfBand com_band{118, 136, 40, 250};
constexpr VhfBand nav_band{108, 117, 20, 500};

struct VhfTuning {
    int mhz;
    int step; // fraction step, 0 .. steps - 1
};

int nibble(uint32_t w, int k) { return static_cast<int>((w >> (4 * k)) & 0xF); }

VhfTuning decode(int32_t bcd, const VhfBand& band) {
    const uint32_t w = static_cast<uint32_t>(bcd);
    int mhz = 100 + 10 * nibble(w, 3) + nibble(w, 2);
    const int hundredths = 10 * nibble(w, 1) + nibble(w, 0); // 0 .. 165 with bad nibbles
    // The step whose shown digits are these, or the first one above them.
    int step = 0;
    while (step < band.steps - 1 && step * band.step_hundredths_x100 / 100 < hundredths) ++step;
    if (mhz < band.mhz_min) mhz = band.mhz_min, step = 0;
    if (mhz > band.mhz_max) mhz = band.mhz_max, step = band.steps - 1;
    return {mhz, step};
}

int32_t encode(const VhfTuning& t, const VhfBand& band) {
    const int shown = t.step * band.step_hundredths_x100 / 100; // two digits of the fraction
    const int tens_units = t.mhz - 100;
    return static_cast<int32_t>((tens_units / 10) << 12 | (tens_units % 10) << 8 | (shown / 10) << 4 | shown % 10);
}

int wrap(int v, int lo, int hi) {
    const int n = hi - lo + 1;
    return lo + ((v - lo) % n + n) % n;
}

void vhf_knobs(Host& host, uint32_t frequency, const VhfBand& band, uint32_t left_inc, uint32_t left_dec,
               uint32_t right_inc, uint32_t right_dec) {
    auto knob = [frequency, band](bool whole_mhz, int direction) {
        return [frequency, band, whole_mhz, direction](Host& h, uint32_t) {
            VhfTuning t = decode(h.vars().get_int(frequency), band);
            if (whole_mhz)
                t.mhz = wrap(t.mhz + direction, band.mhz_min, band.mhz_max);
            else
                t.step = wrap(t.step + direction, 0, band.steps - 1);
            h.vars().sim_set_int(frequency, encode(t, band));
        };
    };
    host.on_key_event(left_inc, knob(true, +1));
    host.on_key_event(left_dec, knob(true, -1));
    host.on_key_event(right_inc, knob(false, +1));
    host.on_key_event(right_dec, knob(false, -1));
}

// ---------------------------------------------------------------- ADF

constexpr long adf_min_tenths = 1000;  // 100.0 kHz
constexpr long adf_max_tenths = 17999; // 1799.9 kHz

long adf_tenths(const Host& h, const std::string& expression) {
    const double khz = h.calculator_answer(expression).value_or(adf_min_tenths / 10.0);
    if (!(khz * 10.0 > adf_min_tenths)) return adf_min_tenths; // NaN and below the band
    if (khz * 10.0 >= adf_max_tenths) return adf_max_tenths;
    return std::lround(khz * 10.0);
}

enum class AdfDigit { hundreds, tens, units, tenths };

void adf_step(Host& h, const std::string& expression, AdfDigit digit, int direction) {
    const long t = adf_tenths(h, expression);
    int hundreds = static_cast<int>(t / 1000), tens = static_cast<int>(t / 100 % 10),
        units = static_cast<int>(t / 10 % 10), tenths = static_cast<int>(t % 10);
    switch (digit) {
    case AdfDigit::hundreds: hundreds = wrap(hundreds + direction, 1, 17); break;
    case AdfDigit::tens: tens = wrap(tens + direction, 0, 9); break;
    case AdfDigit::units: units = wrap(units + direction, 0, 9); break;
    case AdfDigit::tenths: tenths = wrap(tenths + direction, 0, 9); break;
    }
    const long stepped = 1000L * hundreds + 100L * tens + 10L * units + tenths;
    h.set_calculator(expression, static_cast<double>(stepped) / 10.0);
}

struct AdfKnobs {
    const char* expression;
    uint32_t events[8]; // hundreds, tens, units, tenths: up then down
};

void adf_knobs(Host& host, const AdfKnobs& k) {
    host.set_calculator(k.expression, adf_min_tenths / 10.0);
    const AdfDigit digits[] = {AdfDigit::hundreds, AdfDigit::tens, AdfDigit::units, AdfDigit::tenths};
    for (int d = 0; d < 4; ++d)
        for (int up = 0; up < 2; ++up) {
            const std::string expression = k.expression;
            const AdfDigit digit = digits[d];
            const int direction = up == 0 ? +1 : -1;
            host.on_key_event(k.events[2 * d + up], [expression, digit, direction](Host& h, uint32_t) {
                adf_step(h, expression, digit, direction);
            });
        }
}

// ---------------------------------------------------------------- transponder

void xpdr_knob(Host& host, uint32_t event, int digit, int direction) {
    host.on_key_event(event, [digit, direction](Host& h, uint32_t) {
        const uint32_t w = static_cast<uint32_t>(h.vars().get_int(var("mv_xpdr_code")));
        const int shift = 4 * (3 - digit); // the first digit is the top nibble
        const int stepped = wrap(static_cast<int>((w >> shift) & 0xF) % 8 + direction, 0, 7);
        const uint32_t code = (w & ~(0xFu << shift) & 0xFFFFu) | static_cast<uint32_t>(stepped) << shift;
        h.vars().sim_set_int(var("mv_xpdr_code"), static_cast<int32_t>(code));
    });
}

// ---------------------------------------------------------------- states

void set_state(Host& host, uint32_t event, uint32_t id, double value) {
    host.on_key_event(event, [id, value](Host& h, uint32_t) { h.vars().sim_set(id, value); });
}

} // namespace

void register_radios_effects(Host& host) {
    vhf_knobs(host, var("mv_com1_freq_bcd"), com_band, key_com1_left_inc, key_com1_left_dec, key_com1_right_inc,
              key_com1_right_dec);
    vhf_knobs(host, var("mv_com2_freq_bcd"), com_band, key_com2_left_inc, key_com2_left_dec, key_com2_right_inc,
              key_com2_right_dec);
    vhf_knobs(host, var("mv_nav1_freq_bcd"), nav_band, key_nav1_left_inc, key_nav1_left_dec, key_nav1_right_inc,
              key_nav1_right_dec);
    vhf_knobs(host, var("mv_nav2_freq_bcd"), nav_band, key_nav2_left_inc, key_nav2_left_dec, key_nav2_right_inc,
              key_nav2_right_dec);

    adf_knobs(host, {"(A:Adf active frequency:1,Kilohertz)",
                     {key_adf1_digit1_inc, key_adf1_digit1_dec, key_adf1_digit2_inc, key_adf1_digit2_dec,
                      key_adf1_digit3_inc, key_adf1_digit3_dec, key_adf1_tenths_inc, key_adf1_tenths_dec}});
    adf_knobs(host, {"(A:Adf active frequency:2,Kilohertz)",
                     {key_adf2_digit1_inc, key_adf2_digit1_dec, key_adf2_digit2_inc, key_adf2_digit2_dec,
                      key_adf2_digit3_inc, key_adf2_digit3_dec, key_adf2_tenths_inc, key_adf2_tenths_dec}});

    const uint32_t xpdr_up[] = {key_xpdr_digit1_inc, key_xpdr_digit2_inc, key_xpdr_digit3_inc, key_xpdr_digit4_inc};
    const uint32_t xpdr_down[] = {key_xpdr_digit1_dec, key_xpdr_digit2_dec, key_xpdr_digit3_dec, key_xpdr_digit4_dec};
    for (int d = 0; d < 4; ++d) {
        xpdr_knob(host, xpdr_up[d], d, +1);
        xpdr_knob(host, xpdr_down[d], d, -1);
    }

    set_state(host, key_adf1_on, var("mv_adf1_on"), 1.0);
    set_state(host, key_adf1_off, var("mv_adf1_on"), 0.0);

    set_state(host, key_audio_b_on, var("mv_audio_b"), 1.0);
    set_state(host, key_audio_b_off, var("mv_audio_b"), 0.0);
    set_state(host, key_audio_b_aux_off, var("mv_audio_b_aux"), 0.0);
    host.on_key_event(key_audio_d_only_on, [](Host& h, uint32_t) {
        h.vars().sim_set(var("mv_audio_d_only"), 1.0);
        h.vars().sim_set(var("mv_audio_d_off"), 0.0);
    });
    host.on_key_event(key_audio_d_off_on, [](Host& h, uint32_t) {
        h.vars().sim_set(var("mv_audio_d_off"), 1.0);
        h.vars().sim_set(var("mv_audio_d_only"), 0.0);
    });
    host.on_key_event(key_audio_d_and_c_toggle, [](Host& h, uint32_t) {
        const bool on = h.vars().get(var("mv_audio_d_and_c")) == 1.0;
        h.vars().sim_set(var("mv_audio_d_and_c"), on ? 0.0 : 1.0);
    });
}

} // namespace zt6k
