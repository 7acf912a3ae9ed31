// The four VHF frequency boxes of the pedestal, vormelik radios_com1_zt6k,
// radios_com2_zt6k, radios_nav1_zt6k and radios_nav2_zt6k, and the HF box
// picture vormelik radios_hf_zt6k.
//
// Each VHF box shows its set's active frequency on five rolling drums (the
// leading 1, tens and units of MHz, tenths, hundredths) and carries two double
// knobs whose halves send the set's frequency steps, repeating while held and
// only with the DC supply live. The host owns the frequency: a box never
// stores, limits or wraps one, it shows what the host reports.
//
// Reads each box's BCD frequency record and `elec_dc_powered`; writes nothing
// shared. The four boxes are one implementation with a descriptor each.
#include <array>
#include <cstdint>

#include "contract/key_events.h"
#include "instruments/digit_drums.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

// ---------------------------------------------------------------- boxes

// Knob halves in area order: left knob up, left knob down, right knob up,
// right knob down.
struct FreqBoxDescriptor {
    MODULE_VAR* frequency;
    uint32_t knob_events[4];
    uint32_t artwork; // first bitmap of the box's pictures
};

enum FreqBox : unsigned { com1, com2, nav1, nav2, freq_box_count };

constexpr FreqBoxDescriptor freq_boxes[freq_box_count] = {
    {&mv_com1_freq_bcd, {key_com1_left_inc, key_com1_left_dec, key_com1_right_inc, key_com1_right_dec}, 3300},
    // COM2's right knob up is 0x10388: the host's 0x10387 is another event.
    {&mv_com2_freq_bcd, {key_com2_left_inc, key_com2_left_dec, key_com2_right_inc, key_com2_right_dec}, 3310},
    {&mv_nav1_freq_bcd, {key_nav1_left_inc, key_nav1_left_dec, key_nav1_right_inc, key_nav1_right_dec}, 3320},
    {&mv_nav2_freq_bcd, {key_nav2_left_inc, key_nav2_left_dec, key_nav2_right_inc, key_nav2_right_dec}, 3330},
};

struct RadioFreqBox {
    uint32_t freq_bcd = 0;
    uint32_t hundredths_code = 0;
    uint32_t leading_target = 0;   // drum 1
    uint32_t tens_target = 0;      // drum 2
    double units_target = 0.0;     // drum 3
    uint32_t tenths_target = 0;    // drum 4
    double hundredths_target = 0.0; // drum 5: strip position of 0, 2, 5 or 7
    double drum_pos[5] = {0, 0, 0, 0, 0};
};

RadioFreqBox freq_box_state[freq_box_count];

constexpr unsigned drum_count = 5;
constexpr unsigned background = drum_count;

// The leading 1 runs the four-position rule on a strip of ten: its target never
// comes near the roll-over. The hundredths strip carries 0, 2, 5, 7.
constexpr DigitDrumRule drum_rules[drum_count] = {
    digit_drum(4, DrumVariant::plain),
    digit_drum(10, DrumVariant::plain),
    digit_drum(10, DrumVariant::jumping),
    digit_drum(10, DrumVariant::jumping),
    digit_drum(4, DrumVariant::plain),
};
constexpr double drum_range[drum_count] = {10, 10, 10, 10, 4};

double drum_target(const RadioFreqBox& b, unsigned drum) {
    switch (drum) {
    case 0: return b.leading_target;
    case 1: return b.tens_target;
    case 2: return b.units_target;
    case 3: return b.tenths_target;
    default: return b.hundredths_target;
    }
}

// ---------------------------------------------------------------- element callbacks

template <unsigned Box, unsigned Drum>
double freq_drum_y(ELEMENT_HEADER*) {
    RadioFreqBox& b = freq_box_state[Box];
    b.drum_pos[Drum] = digit_drum_roll(drum_target(b, Drum), b.drum_pos[Drum], drum_rules[Drum]);
    return b.drum_pos[Drum];
}

// ---------------------------------------------------------------- mouse callbacks

template <unsigned Box>
int32_t freq_knob_click(int area, uint32_t) {
    if (elec_dc_powered == 1) host::trigger_key_event(freq_boxes[Box].knob_events[area], 0);
    return 0;
}

// ---------------------------------------------------------------- gauge callback

double hundredths_position(uint32_t code) {
    if (code == 2) return 1.0;
    if (code == 5) return 2.0;
    if (code == 7) return 3.0;
    return 0.0; // a nibble the strip does not carry shows 0
}

template <unsigned Box>
void freq_box_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    RadioFreqBox& b = freq_box_state[Box];
    MODULE_VAR& frequency = *freq_boxes[Box].frequency;
    host::lookup(frequency);
    b.freq_bcd = static_cast<uint32_t>(mv_int(frequency));
    b.leading_target = 1;
    b.tens_target = (b.freq_bcd >> 12) & 0xF;
    b.units_target = static_cast<double>((b.freq_bcd >> 8) & 0xF);
    b.tenths_target = (b.freq_bcd >> 4) & 0xF;
    b.hundredths_code = b.freq_bcd & 0xF;
    b.hundredths_target = hundredths_position(b.hundredths_code);
}

// ---------------------------------------------------------------- records

template <unsigned Box, unsigned Drum>
constexpr gauge::ElementSpec freq_drum() {
    return gauge::moving_image({freq_boxes[Box].artwork + 1 + Drum, 10 + 15 * static_cast<int32_t>(Drum), 12,
                                gauge::image::plain, 0, 0, 0, 1, 0, drum_range[Drum], drum_fixed_x,
                                freq_drum_y<Box, Drum>});
}

template <unsigned Box>
constexpr auto freq_box_elements() {
    return gauge::elements(freq_drum<Box, 0>(), freq_drum<Box, 1>(), freq_drum<Box, 2>(), freq_drum<Box, 3>(),
                           freq_drum<Box, 4>(),
                           gauge::static_image(freq_boxes[Box].artwork, 0, 0, gauge::image::plain));
}
static_assert(freq_box_elements<com1>().size() == background + 1);

// Left knob at the left edge, right knob at the right; the upper half of each
// steps up.
constexpr auto freq_knob_areas(int32_t width) {
    return gauge::areas(gauge::area(4, 40, 24, 14, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(4, 54, 24, 14, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(width - 28, 40, 24, 14, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(width - 28, 54, 24, 14, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT));
}

} // namespace

ZT6K_GAUGE(radios_com1_zt6k, freq_box_callback<com1>, freq_knob_click<com1>, freq_box_elements<com1>(),
           freq_knob_areas(96));
ZT6K_GAUGE(radios_com2_zt6k, freq_box_callback<com2>, freq_knob_click<com2>, freq_box_elements<com2>(),
           freq_knob_areas(96));
ZT6K_GAUGE(radios_nav1_zt6k, freq_box_callback<nav1>, freq_knob_click<nav1>, freq_box_elements<nav1>(),
           freq_knob_areas(96));
ZT6K_GAUGE(radios_nav2_zt6k, freq_box_callback<nav2>, freq_knob_click<nav2>, freq_box_elements<nav2>(),
           freq_knob_areas(79));

// The HF set has no control of ours: its box is a picture.
ZT6K_GAUGE(radios_hf_zt6k, nullptr, nullptr, gauge::elements(gauge::static_image(3340, 0, 0, gauge::image::plain)),
           gauge::no_areas);
