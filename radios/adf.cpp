// The two ADF control boxes, vormelik radios_adf1_zt6k and radios_adf2_zt6k,
// and vormelik toggle_radios2, a small view of ADF2 that opens and closes the
// window holding ADF2 and COM2.
//
// Each box reads its receiver's active frequency in kHz from the host's
// calculator and shows it on five drums: thousands (blank or 1), hundreds,
// tens, units, and a tenths drum shown only for a while after a tenths action.
// Three knobs send the host's digit events (the third one the tenths events
// while tenths mode is on), a button between the knobs toggles tenths mode,
// and two switches move their pictures. The host owns the frequency.
//
// The boxes differ in three ways: only ADF1's on/off switch drives a host state
// (`mv_adf1_on`, gated by `elec_radio1_powered`); only ADF2 carries the window
// selector and its click-area frame (`panel_show_click_areas`); and each box
// has its own events. Writes nothing shared.
#include <cstdint>

#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "instruments/digit_drums.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "panel/panel_toggles.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

// ---------------------------------------------------------------- boxes

enum AdfBoxId : unsigned { adf1, adf2, adf_box_count };

// Knob halves in area order: first knob up, down; second up, down; third up, down.
struct AdfDescriptor {
    const char* frequency_expression;
    uint32_t digit_events[6];
    uint32_t tenths_up, tenths_down;
    bool has_window_selector; // and its click-area frame picture
    uint32_t artwork;
};

constexpr AdfDescriptor adf_boxes[adf_box_count] = {
    {"(A:Adf active frequency:1,Kilohertz)",
     {key_adf1_digit1_inc, key_adf1_digit1_dec, key_adf1_digit2_inc, key_adf1_digit2_dec, key_adf1_digit3_inc,
      key_adf1_digit3_dec},
     key_adf1_tenths_inc, key_adf1_tenths_dec, false, 3360},
    {"(A:Adf active frequency:2,Kilohertz)",
     {key_adf2_digit1_inc, key_adf2_digit1_dec, key_adf2_digit2_inc, key_adf2_digit2_dec, key_adf2_digit3_inc,
      key_adf2_digit3_dec},
     key_adf2_tenths_inc, key_adf2_tenths_dec, true, 3380},
};

struct AdfBox {
    double freq_khz = 0.0;
    uint32_t freq_whole_khz = 0;
    uint8_t power_sw = 0; // 1 on (up)
    uint8_t mode_sw = 1;  // pictures only
    uint8_t tenths_mode = 0;
    uint8_t tenths_request = 0;
    uint8_t tenths_shown = 0;
    double tenths_start_tick = 0.0;
    uint32_t thousands_target = 0; // drum 1
    uint32_t hundreds_target = 0;  // drum 2
    double tens_target = 0.0;      // drum 3
    uint32_t units_target = 0;     // drum 4
    double tenths_target = 0.0;    // drum 5, with its fraction
    double drum_pos[5] = {0, 0, 0, 0, 0};
};

AdfBox adf_state[adf_box_count];

constexpr unsigned drum_count = 5;
constexpr unsigned tenths_drum = 4;
constexpr double tenths_window_ticks = 100;

constexpr DigitDrumRule drum_rules[drum_count] = {
    digit_drum(2, DrumVariant::plain),
    digit_drum(10, DrumVariant::jumping),
    digit_drum(10, DrumVariant::jumping_except_down_to_zero),
    digit_drum(10, DrumVariant::jumping),
    digit_drum(10, DrumVariant::jumping_except_down_to_zero),
};
constexpr double drum_range[drum_count] = {2, 10, 10, 10, 10};

// Elements after the drums; ADF2 has its frame picture first.
struct AdfElements {
    unsigned frame, mode_down, mode_up, power_down, power_up, background, count;
};
constexpr AdfElements adf_elements_of(bool has_frame) {
    const unsigned f = has_frame ? 1 : 0;
    return {drum_count, drum_count + f, drum_count + f + 1, drum_count + f + 2, drum_count + f + 3,
            drum_count + f + 4, drum_count + f + 5};
}

enum AdfArea : int {
    knob_first = 0, // six knob halves
    tenths_button = 6,
    power_down_area,
    power_up_area,
    mode_up_area,
    mode_down_area,
    window_area, // ADF2 only
};

double drum_target(const AdfBox& b, unsigned drum) {
    switch (drum) {
    case 0: return b.thousands_target;
    case 1: return b.hundreds_target;
    case 2: return b.tens_target;
    case 3: return b.units_target;
    default: return b.tenths_target;
    }
}

// The calculator's answer may be anything: not a number and negative values
// read 0, values beyond the counter's range stand at its top.
uint32_t whole_khz(double khz) {
    if (!(khz > 0.0)) return 0;
    if (khz >= 4294967295.0) return UINT32_MAX;
    return to_u32(khz);
}

// ---------------------------------------------------------------- element callbacks

template <unsigned Box, unsigned Drum>
double adf_drum_y(ELEMENT_HEADER*) {
    AdfBox& b = adf_state[Box];
    b.drum_pos[Drum] = digit_drum_roll(drum_target(b, Drum), b.drum_pos[Drum], drum_rules[Drum]);
    return b.drum_pos[Drum];
}

// ---------------------------------------------------------------- mouse callbacks

template <unsigned Box>
int32_t adf_click(int area, uint32_t) {
    AdfBox& b = adf_state[Box];
    const AdfDescriptor& d = adf_boxes[Box];
    switch (area) {
    case tenths_button:
        if (b.tenths_mode == 1) {
            b.tenths_mode = 0;
        } else {
            b.tenths_mode = 1;
            b.tenths_request = 1;
        }
        return 0;
    case power_down_area: move_switch(b.power_sw, 0); return 0;
    case power_up_area: move_switch(b.power_sw, 1); return 0;
    case mode_up_area: move_switch(b.mode_sw, 1); return 0;
    case mode_down_area: move_switch(b.mode_sw, 0); return 0;
    case window_area: return host::panel_window_toggle(panel_win_adf2_com2);
    default: break;
    }
    const bool third_knob = area >= knob_first + 4;
    if (third_knob && b.tenths_mode == 1) {
        b.tenths_request = 1;
        host::trigger_key_event(area == knob_first + 4 ? d.tenths_up : d.tenths_down, 0);
    } else {
        host::trigger_key_event(d.digit_events[area - knob_first], 0);
    }
    return 0;
}

int32_t toggle_radios2_click(int, uint32_t) { return host::panel_window_toggle(panel_win_adf2_com2); }

// ---------------------------------------------------------------- gauge callbacks

void run_tenths_window(GAUGEHDR* g, AdfBox& b) {
    const double t = tick_now();
    if (b.tenths_request == 1 && b.tenths_shown == 0) {
        element_set_visible(g, tenths_drum, true);
        b.tenths_start_tick = t;
        b.tenths_shown = 1;
        b.tenths_request = 0;
    }
    // A new action while shown: the next frame restarts the window from there.
    if (b.tenths_request == 1 && b.tenths_shown == 1) b.tenths_shown = 0;
    if (b.tenths_request == 0 && b.tenths_shown == 1 && b.tenths_start_tick + tenths_window_ticks <= t) {
        element_set_visible(g, tenths_drum, false);
        b.tenths_request = 0;
        b.tenths_shown = 0;
    }
}

void read_frequency(AdfBox& b, const char* expression) {
    host::execute_calculator_code(expression, &b.freq_khz);
    b.freq_whole_khz = whole_khz(b.freq_khz);
    const uint32_t w = b.freq_whole_khz;
    b.thousands_target = b.freq_khz >= 1000.0 ? 1 : 0;
    b.hundreds_target = w / 100 - 10 * b.thousands_target;
    b.tens_target = static_cast<double>(w / 10 - (100 * b.thousands_target + 10 * b.hundreds_target));
    b.units_target = w - (1000 * b.thousands_target + 100 * b.hundreds_target + 10 * to_u32(b.tens_target));
    b.tenths_target = (b.freq_khz - (1000.0 * b.thousands_target + 100.0 * b.hundreds_target +
                                     10.0 * b.tens_target + b.units_target)) *
                      10.0;
}

void adf1_power() {
    host::lookup(mv_adf1_on);
    const bool host_on = mv_is_on(mv_adf1_on);
    if (adf_state[adf1].power_sw == 1) {
        if (elec_radio1_powered == 1 && !host_on) host::trigger_key_event(key_adf1_on, 0);
        if (elec_radio1_powered != 1 && host_on) host::trigger_key_event(key_adf1_off, 0);
    } else if (host_on) {
        host::trigger_key_event(key_adf1_off, 0);
    }
}

template <unsigned Box>
void adf_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    AdfBox& b = adf_state[Box];
    const AdfDescriptor& d = adf_boxes[Box];
    constexpr AdfElements el = adf_elements_of(adf_boxes[Box].has_window_selector);
    element_set_visible(g, el.power_up, b.power_sw == 1);
    element_set_visible(g, el.power_down, b.power_sw != 1);
    if constexpr (Box == adf1) adf1_power();
    element_set_visible(g, el.mode_up, b.mode_sw == 1);
    element_set_visible(g, el.mode_down, b.mode_sw != 1);
    if constexpr (adf_boxes[Box].has_window_selector) element_set_visible(g, el.frame, panel_show_click_areas == 1);
    run_tenths_window(g, b);
    read_frequency(b, d.frequency_expression);
}

enum Radios2Element : unsigned { radios2_drum, radios2_power_up, radios2_power_down, radios2_frame, radios2_background };

void toggle_radios2_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, radios2_frame, panel_show_click_areas == 1);
    element_set_visible(g, radios2_power_up, adf_state[adf2].power_sw == 1);
    element_set_visible(g, radios2_power_down, adf_state[adf2].power_sw != 1);
}

// ---------------------------------------------------------------- records

template <unsigned Box, unsigned Drum>
constexpr gauge::ElementSpec adf_drum(int32_t x = 40 + 22 * static_cast<int32_t>(Drum), int32_t y = 16) {
    // The tenths drum shows only for a while after a tenths action.
    const uint32_t flags = Drum == tenths_drum ? gauge::image::lamp : gauge::image::plain;
    return gauge::moving_image({adf_boxes[Box].artwork + 1 + Drum, x, y, flags, 0, 0, 0, 1, 0, drum_range[Drum],
                                drum_fixed_x, adf_drum_y<Box, Drum>});
}

template <unsigned Box>
constexpr auto adf_switch_pictures() {
    const uint32_t a = adf_boxes[Box].artwork;
    // At load the second switch is up and the on/off switch down.
    return gauge::elements(gauge::icon(a + 7, 150, 50, gauge::image::lamp), gauge::icon(a + 8, 150, 50, gauge::image::plain),
                           gauge::icon(a + 9, 170, 50, gauge::image::plain), gauge::icon(a + 10, 170, 50, gauge::image::lamp));
}

constexpr auto adf1_elements() {
    const auto sw = adf_switch_pictures<adf1>();
    return gauge::elements(adf_drum<adf1, 0>(), adf_drum<adf1, 1>(), adf_drum<adf1, 2>(), adf_drum<adf1, 3>(),
                           adf_drum<adf1, 4>(), sw[0], sw[1], sw[2], sw[3],
                           gauge::static_image(adf_boxes[adf1].artwork, 0, 0, gauge::image::plain));
}
static_assert(adf1_elements().size() == adf_elements_of(false).count);

constexpr auto adf2_elements() {
    const auto sw = adf_switch_pictures<adf2>();
    return gauge::elements(adf_drum<adf2, 0>(), adf_drum<adf2, 1>(), adf_drum<adf2, 2>(), adf_drum<adf2, 3>(),
                           adf_drum<adf2, 4>(), gauge::icon(adf_boxes[adf2].artwork + 6, 160, 64, gauge::image::lamp),
                           sw[0], sw[1], sw[2], sw[3],
                           gauge::static_image(adf_boxes[adf2].artwork, 0, 0, gauge::image::plain));
}
static_assert(adf2_elements().size() == adf_elements_of(true).count);

constexpr gauge::AreaSpec knob_half(int32_t knob, bool up) {
    // The right half of a knob steps up, the left half down.
    return gauge::area(20 + 40 * knob + (up ? 14 : 0), 50, 14, 24, up ? CURSOR_UPARROW : CURSOR_DOWNARROW,
                       MOUSE_LEFTREPEAT);
}

#define ZT6K_ADF_COMMON_AREAS                                                                                     \
    knob_half(0, true), knob_half(0, false), knob_half(1, true), knob_half(1, false), knob_half(2, true),         \
        knob_half(2, false), gauge::area(60, 76, 12, 10, CURSOR_HAND, MOUSE_LEFTSINGLE),                          \
        gauge::area(170, 62, 16, 12, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),                                         \
        gauge::area(170, 50, 16, 12, CURSOR_UPARROW, MOUSE_LEFTSINGLE),                                           \
        gauge::area(150, 50, 16, 12, CURSOR_HAND, MOUSE_LEFTSINGLE),                                              \
        gauge::area(150, 62, 16, 12, CURSOR_HAND, MOUSE_LEFTSINGLE)

constexpr auto adf1_areas = gauge::areas(ZT6K_ADF_COMMON_AREAS);
constexpr auto adf2_areas =
    gauge::areas(ZT6K_ADF_COMMON_AREAS, gauge::area(160, 64, 30, 20, CURSOR_HAND, MOUSE_LEFTSINGLE));
#undef ZT6K_ADF_COMMON_AREAS
static_assert(adf2_areas.size() == window_area + 1);

} // namespace

ZT6K_GAUGE(radios_adf1_zt6k, adf_callback<adf1>, adf_click<adf1>, adf1_elements(), adf1_areas);
ZT6K_GAUGE(radios_adf2_zt6k, adf_callback<adf2>, adf_click<adf2>, adf2_elements(), adf2_areas);

// One state, two elements: this drum is ADF2's thousands drum, so with both
// gauges drawn it moves twice a frame.
ZT6K_GAUGE(toggle_radios2, toggle_radios2_callback, toggle_radios2_click,
           gauge::elements(adf_drum<adf2, 0>(8, 8), gauge::icon(3391, 50, 8, gauge::image::lamp),
                           gauge::icon(3392, 50, 8, gauge::image::plain), gauge::icon(3393, 0, 0, gauge::image::lamp),
                           gauge::static_image(3390, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 79, 40, CURSOR_HAND, MOUSE_LEFTSINGLE)),
           .tooltip = "display/hide ADF2 & COM2");
