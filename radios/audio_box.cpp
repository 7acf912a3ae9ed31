// vormelik radios_sound_zt6k: the crew's audio selector box. Four toggle
// switches, A (MARKER), B, and C and D (VHF COMM NO2 and NO1), whose positions
// the gauge callback mirrors every frame into the host's six audio states, and
// a volume knob that is the master volume of the cockpit's own sounds.
//
// C and D select the VHF audio three ways (D alone, C alone, both), so at least
// one of them is always up: a down click on one is refused while the other is
// down. B needs the DC supply to go on, A needs PP.41. The master frame logic
// turns the host's switch-A state on whenever it reads off; with A down (or
// PP.41 dead) this box turns it off again, and the state alternates frame by
// frame: intended, and left so.
//
// Reads `elec_dc_powered`, `elec_pp41_powered` and the six audio records;
// writes `snd_volume_table` and applies it to the sixteen sounds it covers.
#include <cstdint>

#include "contract/key_events.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/sound.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

uint8_t audio_a_sw = 1;
uint8_t audio_b_sw = 0;
uint8_t audio_c_sw = 0;
uint8_t audio_d_sw = 1;
int8_t snd_volume_knob_step = 0; // -10..+10, 100 hundredths of a decibel a step

constexpr int8_t knob_stop = 10;
constexpr int16_t volume_step = 100;

enum AudioElement : unsigned {
    knob_pointer,
    a_up, a_down, b_up, b_down, c_up, c_down, d_up, d_down,
    lit_labels,
    lower_left_first, lower_left_second,
    audio_background,
};

enum AudioArea : int {
    a_up_area, a_down_area, d_up_area, d_down_area, c_up_area, c_down_area, b_up_area, b_down_area,
    volume_down_area, volume_up_area,
};

// -10 points left, 0 straight up, +10 right: a half-turn sweep.
constexpr NONLINEARITY knob_sweep[] = {{116, 60, -10, 0}, {136, 40, 0, 0}, {156, 60, 10, 0}};

// ---------------------------------------------------------------- element callbacks

double knob_pointer_value(ELEMENT_HEADER*) { return snd_volume_knob_step; }

// ---------------------------------------------------------------- mouse callbacks

// One step of the knob; at its stop only the end value is written again.
void volume_step_by(int8_t direction) {
    if (direction < 0 ? snd_volume_knob_step < -(knob_stop - 1) : snd_volume_knob_step > knob_stop - 1) {
        snd_volume_knob_step = static_cast<int8_t>(direction * knob_stop);
        return;
    }
    snd_volume_knob_step = static_cast<int8_t>(snd_volume_knob_step + direction);
    // The entries are not clamped: the sound engine limits what it applies, so
    // stepping back restores every entry exactly.
    for (int16_t& v : snd_volume_table) v = static_cast<int16_t>(v + direction * volume_step);
    snd_apply_volume_table();
}

int32_t audio_click(int area, uint32_t) {
    switch (area) {
    case a_up_area: move_switch(audio_a_sw, 1); break;
    case a_down_area: move_switch(audio_a_sw, 0); break;
    case d_up_area: move_switch(audio_d_sw, 1); break;
    case d_down_area:
        if (audio_c_sw != 0) move_switch(audio_d_sw, 0);
        break;
    case c_up_area: move_switch(audio_c_sw, 1); break;
    case c_down_area:
        if (audio_d_sw != 0) move_switch(audio_c_sw, 0);
        break;
    case b_up_area: move_switch(audio_b_sw, 1); break;
    case b_down_area: move_switch(audio_b_sw, 0); break;
    case volume_down_area: volume_step_by(-1); break;
    case volume_up_area: volume_step_by(+1); break;
    default: break;
    }
    return 0;
}

// ---------------------------------------------------------------- gauge callback

void show_switch(GAUGEHDR* g, unsigned up_picture, uint8_t sw) {
    element_set_visible(g, up_picture, sw == 1);
    element_set_visible(g, up_picture + 1, sw != 1);
}

void audio_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, lower_left_first, false);
    element_set_visible(g, lower_left_second, true);

    show_switch(g, b_up, audio_b_sw);
    host::lookup(mv_audio_b);
    if (audio_b_sw == 1) {
        if (elec_dc_powered == 1) {
            if (!mv_is_on(mv_audio_b)) host::trigger_key_event(key_audio_b_on, 0);
        } else if (mv_is_on(mv_audio_b)) {
            host::trigger_key_event(key_audio_b_off, 0);
        }
    } else {
        if (mv_is_on(mv_audio_b)) host::trigger_key_event(key_audio_b_off, 0);
        host::lookup(mv_audio_b_aux);
        if (mv_is_on(mv_audio_b_aux)) host::trigger_key_event(key_audio_b_aux_off, 0);
    }

    show_switch(g, d_up, audio_d_sw);
    show_switch(g, c_up, audio_c_sw);
    // 876 follows "both up" by its toggle; 874 and 875 are only ever set.
    host::lookup(mv_audio_d_and_c);
    const bool both = mv_is_on(mv_audio_d_and_c);
    if (audio_d_sw == 1 && audio_c_sw == 1) {
        if (!both) host::trigger_key_event(key_audio_d_and_c_toggle, 0);
    } else if (audio_d_sw == 1) {
        if (both) host::trigger_key_event(key_audio_d_and_c_toggle, 0);
        host::lookup(mv_audio_d_only);
        if (!mv_is_on(mv_audio_d_only)) host::trigger_key_event(key_audio_d_only_on, 0);
    } else {
        if (both) host::trigger_key_event(key_audio_d_and_c_toggle, 0);
        host::lookup(mv_audio_d_off);
        if (!mv_is_on(mv_audio_d_off)) host::trigger_key_event(key_audio_d_off_on, 0);
    }

    show_switch(g, a_up, audio_a_sw);
    host::lookup(mv_audio_a);
    if (audio_a_sw == 1 && elec_pp41_powered == 1) {
        if (!mv_is_on(mv_audio_a)) host::trigger_key_event(key_audio_a_set, 1);
    } else if (mv_is_on(mv_audio_a)) {
        host::trigger_key_event(key_audio_a_set, 0);
    }
}

// ---------------------------------------------------------------- records

constexpr gauge::AreaSpec switch_half(int32_t x, int32_t y, bool upper) {
    return gauge::area(x, upper ? y : y + 12, 16, 12, upper ? CURSOR_UPARROW : CURSOR_DOWNARROW, MOUSE_LEFTSINGLE);
}

} // namespace

// At load A and D are up, B and C down. The two lower-left pictures start as
// every frame leaves them: the first hidden, the second shown.
ZT6K_GAUGE(radios_sound_zt6k, audio_callback, audio_click,
           gauge::elements(gauge::needle({3401, 136, 60, 3, 18, gauge::image::plain, 0, knob_pointer_value},
                                         knob_sweep),
                           gauge::icon(3402, 14, 10, gauge::image::plain), gauge::icon(3403, 14, 10, gauge::image::lamp),
                           gauge::icon(3404, 14, 50, gauge::image::lamp), gauge::icon(3405, 14, 50, gauge::image::plain),
                           gauge::icon(3406, 104, 10, gauge::image::lamp), gauge::icon(3407, 104, 10, gauge::image::plain),
                           gauge::icon(3408, 60, 10, gauge::image::plain), gauge::icon(3409, 60, 10, gauge::image::lamp),
                           gauge::icon(3410, 0, 0, gauge::image::plain),
                           gauge::icon(3411, 0, 70, gauge::image::lamp), gauge::icon(3412, 0, 70, gauge::image::plain),
                           gauge::static_image(3400, 0, 0, gauge::image::plain)),
           gauge::areas(switch_half(14, 10, true), switch_half(14, 10, false), switch_half(60, 10, true),
                        switch_half(60, 10, false), switch_half(104, 10, true), switch_half(104, 10, false),
                        switch_half(14, 50, true), switch_half(14, 50, false),
                        gauge::area(120, 44, 16, 30, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(136, 44, 16, 30, CURSOR_UPARROW, MOUSE_LEFTREPEAT)));
