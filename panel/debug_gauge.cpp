// testgauge2k: a read-out of four internal values a panel author can place on
// a panel while tuning. A click swaps between the two sets of values.
#include <cstdio>
#include <cstring>

#include "instruments/airspeed.h"
#include "instruments/central_warning.h"
#include "systems/engines_fuel_air/ice_protection.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "contract/key_events.h"

namespace {

uint8_t debug_page = 0;

constexpr uint32_t text_colour = 0x0080FF;
constexpr uint32_t highlight_colour = 0x5C5C5C;
constexpr uint32_t max_chars = 6;

double debug_value(int line, ELEMENT_STRING_REC* s) {
    if (debug_page == 0) {
        switch (line) {
        case 0: return s->source[0].value.d;
        case 1: return ias_vrf_kt;
        case 2: return calc_total_weight_kg;
        default: return 0.0;
        }
    }
    switch (line) {
    case 0: return elec_gnd_pwr_on_bus;
    case 1: return fuel_rh_temp_low_test;
    case 2: return fuel_rh_temp_high_test;
    default: return warn_active_code;
    }
}

// What a line last wrote, so that a value that stands still is not formatted
// again every frame.
struct LineText {
    const char* buffer = nullptr;
    uint64_t value_bits = 0;
};
LineText written[4];

uint64_t bits_of(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// "%1.6f" needs at least 8 characters; the text keeps what fits its box.
template <int Line>
double debug_string(ELEMENT_HEADER* e) {
    auto* s = reinterpret_cast<ELEMENT_STRING_REC*>(e);
    const double v = debug_value(Line, s);
    LineText& w = written[Line];
    if (s->text && (s->text != w.buffer || bits_of(v) != w.value_bits)) {
        std::snprintf(s->text, s->max_chars + 1, "%1.6f", v);
        w = {s->text, bits_of(v)};
    }
    return v;
}

constexpr gauge::ElementSpec debug_line(int line, uint32_t var, ElementCallback cb) {
    return gauge::string({4, 4 + 32 * line, 80, 30, text_colour, 0, highlight_colour, max_chars, 0, {var, 0, 0}, cb});
}

int32_t debug_click(int, uint32_t) {
    host::trigger_key_event(key_debug_toggle, 0);
    debug_page = debug_page ? 0 : 1;
    return 0;
}

void debug_callback(GAUGEHDR*, uint32_t, uintptr_t) {}

} // namespace

ZT6K_GAUGE(testgauge2k, debug_callback, debug_click,
           gauge::elements(debug_line(0, 907, debug_string<0>),
                           debug_line(1, 286, debug_string<1>),
                           debug_line(2, 978, debug_string<2>),
                           debug_line(3, 975, debug_string<3>),
                           gauge::icon(256, 0, 0, gauge::image::lamp),
                           gauge::static_image(257, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 36, 17, CURSOR_HAND, MOUSE_LEFTSINGLE)),
           .help_id = 0xAA1A);
