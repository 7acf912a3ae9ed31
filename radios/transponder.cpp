// vormelik radios_tsp_zt6k: the transponder control box. Four eight-position
// drums show the host's squawk code; four knob pairs step each digit up and
// down, repeating while held. The box has no supply condition and makes no
// sound, and it never limits a digit: the host owns the code and its wrap.
//
// Reads `mv_xpdr_code`; writes nothing shared.
#include <cstdint>

#include "contract/key_events.h"
#include "instruments/digit_drums.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"

namespace {

struct XpdrBox {
    uint32_t code_word = 0;
    uint32_t first_target = 0;   // drum 1
    double second_target = 0.0;  // drum 2
    uint32_t third_target = 0;   // drum 3
    double fourth_target = 0.0;  // drum 4
    double drum_pos[4] = {0, 0, 0, 0};
};

XpdrBox xpdr;

constexpr unsigned digit_count = 4;
constexpr DigitDrumRule xpdr_drum = digit_drum(8, DrumVariant::plain);

// Upper area of pair k raises digit k, the lower one lowers it.
constexpr uint32_t xpdr_events[2 * digit_count] = {
    key_xpdr_digit1_inc, key_xpdr_digit1_dec, key_xpdr_digit2_inc, key_xpdr_digit2_dec,
    key_xpdr_digit3_inc, key_xpdr_digit3_dec, key_xpdr_digit4_inc, key_xpdr_digit4_dec,
};

double xpdr_target(unsigned drum) {
    switch (drum) {
    case 0: return xpdr.first_target;
    case 1: return xpdr.second_target;
    case 2: return xpdr.third_target;
    default: return xpdr.fourth_target;
    }
}

// ---------------------------------------------------------------- element callbacks

template <unsigned Drum>
double xpdr_drum_y(ELEMENT_HEADER*) {
    xpdr.drum_pos[Drum] = digit_drum_roll(xpdr_target(Drum), xpdr.drum_pos[Drum], xpdr_drum);
    return xpdr.drum_pos[Drum];
}

// ---------------------------------------------------------------- mouse callbacks

int32_t xpdr_knob_click(int area, uint32_t) {
    host::trigger_key_event(xpdr_events[area], 0);
    return 0;
}

// ---------------------------------------------------------------- gauge callback

void xpdr_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_xpdr_code);
    const uint32_t w = static_cast<uint32_t>(mv_int(mv_xpdr_code));
    xpdr.code_word = w;
    // The first digit is not masked: whatever sits above bit 15 reaches it.
    xpdr.first_target = w / 4096;
    xpdr.second_target = static_cast<double>((w % 4096) / 256);
    xpdr.third_target = (w % 256) / 16;
    xpdr.fourth_target = static_cast<double>(w % 16);
}

// ---------------------------------------------------------------- records

template <unsigned Drum>
constexpr gauge::ElementSpec xpdr_drum_element() {
    return gauge::moving_image({3351 + Drum, 24 + 36 * static_cast<int32_t>(Drum), 14, gauge::image::plain, 0, 0, 0,
                                1, 0, 8, drum_fixed_x, xpdr_drum_y<Drum>});
}

constexpr gauge::AreaSpec xpdr_knob_area(int32_t pair, bool upper) {
    return gauge::area(12 + 44 * pair, upper ? 40 : 56, 32, 16, upper ? CURSOR_UPARROW : CURSOR_DOWNARROW,
                       MOUSE_LEFTREPEAT);
}

} // namespace

ZT6K_GAUGE(radios_tsp_zt6k, xpdr_callback, xpdr_knob_click,
           gauge::elements(xpdr_drum_element<0>(), xpdr_drum_element<1>(), xpdr_drum_element<2>(),
                           xpdr_drum_element<3>(), gauge::icon(3355, 20, 10, gauge::image::plain),
                           gauge::static_image(3350, 0, 0, gauge::image::plain)),
           gauge::areas(xpdr_knob_area(0, true), xpdr_knob_area(0, false), xpdr_knob_area(1, true),
                        xpdr_knob_area(1, false), xpdr_knob_area(2, true), xpdr_knob_area(2, false),
                        xpdr_knob_area(3, true), xpdr_knob_area(3, false)));
