// The electrical panel around the network: generator, alternator, AC
// ground-power and TR controls, the bus mimics, the OVERHEAT and TRIPPED lights
// with their RESET switch and TEST buttons, and the voltmeter selectors.
//
//   vormelik elec_bus_gen_zt6k        generator-bus mimic; ground-power socket
//   vormelik elec_ac_sw_zt6k          26V TRANSF. SELECT and AC voltmeter selector
//   vormelik elec_break_reset_zt6k    generator RESET switch, TRIPPED lights
//   vormelik elec_breaker_zt6k        guarded DC generator switches, OVERHEAT lights
//   vormelik elec_dcvolt_sel_zt6k     DC VOLTAGE selector
//   vormelik elec_alt_lh_zt6k         L.H.ALT: switch, OVERHEAT and TRIPPED lights
//   vormelik elec_alt_rh_zt6k         R.H.ALT: the same
//   vormelik elec_ac_gndpwr_zt6k      AC ground-power selector
//   vormelik elec_tr_sw_lh_zt6k       guarded TR 1 switch
//   vormelik elec_tr_sw_rh_zt6k       guarded TR 2 switch
//   vormelik elec_bus_tr_zt6k         TR and alternator mimic
//   vormelik elec_bus_alt_zt6k        AC-side bus mimic; TR line values
//   vormelik elec_ac_altvoltsel_zt6k  alternator voltmeter selector
//
// Computes source flags the network solver reads (`elec_alt1_online`,
// `elec_alt2_online`, `elec_ac_gnd_pwr_on`, `elec_tr1_online`,
// `elec_tr2_online`), the TR line currents and voltages, the voltmeter values,
// and the fault flag `elec_fault_on` of the central electrical warning. Several
// lights set that flag and several switches clear it, each in its own gauge:
// the gauges run in panel order, so a later gauge may set it again in the same
// frame after an earlier one cleared it.
#include <cstdint>

#include "startup/failures.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/electrical_panel.h"
#include "systems/power_hydraulics/electrical.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/sound.h"

uint8_t elec_ac_volt_shown = 0;
uint8_t elec_alt_volt_shown = 0;
uint8_t elec_tr_line1_volt = 0;
uint8_t elec_tr_line2_volt = 0;

namespace {

using electrical::toggle_lamp_test;

// ------------------------------------------------------------ private state

uint8_t elec_gen1_light_test = 0;
uint8_t elec_gen2_light_test = 0;
int8_t elec_gen_reset_sw = 0; // negative: held to the generator-1 side; positive: generator-2 side
uint8_t elec_gen1_reset_test = 0;
uint8_t elec_gen2_reset_test = 0;
uint8_t elec_gen1_fault_latch = 0;
uint8_t elec_gen2_fault_latch = 0;
uint8_t elec_alt1_fault_test = 0;
uint8_t elec_alt2_fault_test = 0;
uint8_t elec_alt1_gen_fault_test = 0;
uint8_t elec_alt2_gen_fault_test = 0;
uint8_t elec_tr1_sw = 1;
uint8_t elec_tr2_sw = 1;
uint8_t elec_tr1_guard = 0;
uint8_t elec_tr2_guard = 0;
uint8_t elec_ac_sw = 1;
uint8_t elec_ac_volt_sel = 1;
uint8_t elec_alt_volt_sel = 1;

constexpr uint8_t fault_latched = 2;
constexpr uint8_t selector_last = 5;

bool ess() { return elec_dc_ess_powered == 1; }

// Knob needles show the selector position; the host places it on the dial.
template <const uint8_t* Selector>
double selector_position(ELEMENT_HEADER*) {
    return *Selector;
}

constexpr NONLINEARITY knob_positions[] = {{11, 25, 0, 0}, {16, 16, 1, 0}, {25, 11, 2, 0},
                                           {35, 11, 3, 0}, {44, 16, 4, 0}, {49, 25, 5, 0}};

void knob_down(uint8_t& sel) {
    if (sel > 0) --sel;
}
void knob_up(uint8_t& sel) {
    if (sel < selector_last) ++sel;
}

// --------------------------------------------------------- guarded switches

// A switch behind a guard (DC generators, TRs). Upper half: opens a closed
// guard, closes an open guard over a switch that is ON, or switches ON. Lower
// half: opens a closed guard, or switches OFF.
struct GuardedSwitch {
    uint8_t* sw;
    uint8_t* guard;
};

void guarded_upper(GuardedSwitch s) {
    if (*s.guard == 0) {
        *s.guard = 1;
    } else if (*s.sw == 1) {
        *s.guard = 0;
        snd_play(snd_cachemetal, SND_ONCE);
    } else {
        move_switch(*s.sw, 1);
    }
}

void guarded_lower(GuardedSwitch s) {
    if (*s.guard == 0)
        *s.guard = 1;
    else
        move_switch(*s.sw, 0);
}

// Four pictures per guarded switch: the closed guard hides the switch
// altogether; once the guard is open, the open guard and the switch in its
// position show together.
enum GuardedPicture : unsigned { guard_closed, guard_open, switch_on, switch_off, guarded_pictures };

void show_guarded(GAUGEHDR* g, unsigned first, GuardedSwitch s) {
    const bool closed = *s.sw == 1 && *s.guard == 0;
    element_set_visible(g, first + guard_closed, closed);
    element_set_visible(g, first + guard_open, !closed);
    element_set_visible(g, first + switch_on, !closed && *s.sw == 1);
    element_set_visible(g, first + switch_off, !closed && *s.sw != 1);
}

// At load the switches are ON behind their closed guards.
constexpr uint32_t guarded_flags(unsigned which) {
    return which == guard_closed ? gauge::image::plain : gauge::image::lamp;
}

// ==================================================== generator-bus mimic

enum GenBusElement : unsigned {
    genbus_ground_power,
    genbus_rh_generator,
    genbus_lh_generator,
    genbus_pp31,
    genbus_pp32,
    genbus_pp34,
    genbus_background,
};

int32_t gen_bus_click(int, uint32_t) {
    elec_gnd_pwr_request = elec_gnd_pwr_request == 1 ? 0 : 1;
    return 0;
}

void gen_bus_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, genbus_ground_power, elec_gnd_pwr_connected == 1 && elec_master_sw == 1);
    element_set_visible(g, genbus_rh_generator, elec_gen2_online == 1 && elec_norm_batt_bus_powered == 1);
    element_set_visible(g, genbus_lh_generator, elec_gen1_online == 1 && elec_norm_batt_bus_powered == 1);
    element_set_visible(g, genbus_pp31, elec_pp31_powered == 1);
    element_set_visible(g, genbus_pp32, elec_pp32_powered == 1);
    element_set_visible(g, genbus_pp34, elec_pp34_powered == 1);
}

} // namespace

ZT6K_GAUGE(elec_bus_gen_zt6k, gen_bus_callback, gen_bus_click,
           gauge::elements(gauge::icon(470, 380, 100, gauge::image::lamp),
                           gauge::icon(471, 260, 100, gauge::image::lamp),
                           gauge::icon(472, 40, 100, gauge::image::lamp),
                           gauge::icon(473, 60, 20, gauge::image::lamp),
                           gauge::icon(474, 180, 20, gauge::image::lamp),
                           gauge::icon(475, 300, 20, gauge::image::lamp),
                           gauge::static_image(476, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(390, 130, 40, 30, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ================================================ 26V TRANSF. SELECT and AC

enum AcSwitchElement : unsigned {
    acsw_pic_syst1,
    acsw_pic_syst2,
    acsw_knob,
    acsw_background,
};

int32_t ac_switch_click(int area, uint32_t) {
    switch (area) {
    case 0: move_switch(elec_ac_sw, 1); break;
    case 1: move_switch(elec_ac_sw, 2); break;
    case 2: knob_down(elec_ac_volt_sel); break;
    default: knob_up(elec_ac_volt_sel); break;
    }
    return 0;
}

// Phase positions read the essential AC bus of their system; 5 reads the 26 V transformer.
uint8_t ac_voltmeter_value() {
    switch (elec_ac_volt_sel) {
    case 1:
    case 3: return elec_ac_ess1_powered == 1 ? 115 : 0;
    case 2:
    case 4: return elec_ac_ess2_powered == 1 ? 115 : 0;
    case 5: return elec_ac26_powered == 1 ? 26 : 0;
    default: return 0;
    }
}

void ac_switch_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_show_one_of(g, acsw_pic_syst1, 2, elec_ac_sw - 1);
    elec_ac_volt_shown = ac_voltmeter_value();
}

} // namespace

ZT6K_GAUGE(elec_ac_sw_zt6k, ac_switch_callback, ac_switch_click,
           gauge::elements(gauge::icon(480, 10, 10, gauge::image::lamp),
                           gauge::icon(481, 10, 10, gauge::image::lamp),
                           gauge::needle({482, 80, 40, 4, 4, gauge::image::plain, 0,
                                          selector_position<&elec_ac_volt_sel>},
                                         knob_positions),
                           gauge::static_image(483, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(4, 4, 24, 40, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(28, 4, 24, 40, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(60, 20, 20, 40, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(80, 20, 20, 40, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));

namespace {

// ======================================================= generator RESET

enum ResetElement : unsigned {
    reset_pic_left,
    reset_pic_centre,
    reset_pic_right,
    reset_gen1_tripped,
    reset_gen2_tripped,
    reset_background,
};

enum ResetArea : int { reset_area_gen1_side, reset_area_gen2_side, reset_area_gen1_test, reset_area_gen2_test };

// The switch springs back one step per frame; each press or repeat while held
// pushes it two further, so it stays at the side while the button is held.
int32_t reset_click(int area, uint32_t) {
    switch (area) {
    case reset_area_gen1_side:
        if (elec_gen_reset_sw == 0) elec_gen_reset_sw = -10;
        if (elec_gen_reset_sw >= -10 && elec_gen_reset_sw <= -1) elec_gen_reset_sw -= 2;
        break;
    case reset_area_gen2_side:
        if (elec_gen_reset_sw == 0) elec_gen_reset_sw = 10;
        if (elec_gen_reset_sw >= 1 && elec_gen_reset_sw <= 10) elec_gen_reset_sw += 2;
        break;
    case reset_area_gen1_test: toggle_lamp_test(elec_gen1_reset_test); break;
    default: toggle_lamp_test(elec_gen2_reset_test); break;
    }
    return 0;
}

// A TRIPPED light of the reset panel: its test, a live failure (which latches
// it), or the latch of an earlier failure until the switch is moved to its side.
bool reset_tripped_light(uint8_t test, uint8_t fail_state, uint8_t& latch) {
    if (test == 1) return true;
    if (fail_state == 1) {
        elec_fault_on = 1;
        latch = fault_latched;
        return true;
    }
    return latch == fault_latched;
}

void reset_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (elec_gen_reset_sw > 0) --elec_gen_reset_sw;
    if (elec_gen_reset_sw < 0) ++elec_gen_reset_sw;

    if (elec_gen_reset_sw < 0) {
        element_show_one_of(g, reset_pic_left, 3, 0);
        elec_gen1_reset_test = 0;
        elec_gen1_fault_latch = 0;
        elec_fault_on = 0;
    } else if (elec_gen_reset_sw == 0) {
        element_show_one_of(g, reset_pic_left, 3, 1);
    } else {
        element_show_one_of(g, reset_pic_left, 3, 2);
        elec_gen2_reset_test = 0;
        elec_gen2_fault_latch = 0;
        elec_fault_on = 0;
    }

    const bool powered = ess();
    element_set_visible(g, reset_gen1_tripped,
                        powered && reset_tripped_light(elec_gen1_reset_test, fail_gen1_state, elec_gen1_fault_latch));
    element_set_visible(g, reset_gen2_tripped,
                        powered && reset_tripped_light(elec_gen2_reset_test, fail_gen2_state, elec_gen2_fault_latch));
}

} // namespace

ZT6K_GAUGE(elec_break_reset_zt6k, reset_callback, reset_click,
           gauge::elements(gauge::icon(490, 100, 20, gauge::image::lamp),
                           gauge::icon(491, 100, 20, gauge::image::lamp),
                           gauge::icon(492, 100, 20, gauge::image::lamp),
                           gauge::icon(493, 20, 20, gauge::image::lamp),
                           gauge::icon(494, 180, 20, gauge::image::lamp),
                           gauge::static_image(495, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(96, 16, 24, 48, CURSOR_HAND, MOUSE_LEFTREPEAT),    // reset_area_gen1_side
                        gauge::area(120, 16, 24, 48, CURSOR_HAND, MOUSE_LEFTREPEAT),   // reset_area_gen2_side
                        gauge::area(16, 16, 48, 48, CURSOR_HAND, MOUSE_LEFTSINGLE),    // reset_area_gen1_test
                        gauge::area(176, 16, 48, 48, CURSOR_HAND, MOUSE_LEFTSINGLE))); // reset_area_gen2_test

namespace {

// ================================================== MAIN CIRCUIT BREAKER

struct GeneratorBreaker {
    GuardedSwitch sw;
    uint8_t* light_test;
    uint8_t* fail_state;
};

const GeneratorBreaker breakers[] = {
    {{&elec_gen1_sw, &elec_gen1_guard}, &elec_gen1_light_test, &fail_gen1_state},
    {{&elec_gen2_sw, &elec_gen2_guard}, &elec_gen2_light_test, &fail_gen2_state},
};

enum BreakerElement : unsigned {
    breaker_gen1_pictures = 0,
    breaker_gen2_pictures = guarded_pictures,
    breaker_gen1_overheat = 2 * guarded_pictures,
    breaker_gen2_overheat,
    breaker_background,
};

// Areas: generator 1 upper, lower; generator 2 upper, lower; left and right OVERHEAT TEST.
int32_t breaker_click(int area, uint32_t) {
    if (area < 4) {
        const GeneratorBreaker& b = breakers[area / 2];
        if (area % 2 == 0)
            guarded_upper(b.sw);
        else
            guarded_lower(b.sw);
    } else {
        toggle_lamp_test(*breakers[area - 4].light_test);
    }
    return 0;
}

void breaker_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    for (unsigned i = 0; i < 2; ++i) {
        const GeneratorBreaker& b = breakers[i];
        show_guarded(g, i * guarded_pictures, b.sw);
        if (*b.sw.sw != 1) {
            // Switching the breaker off acknowledges a failure.
            if (*b.fail_state == 1) *b.fail_state = 2;
            *b.light_test = 0;
            elec_fault_on = 0;
        }
    }
    for (unsigned i = 0; i < 2; ++i) {
        const GeneratorBreaker& b = breakers[i];
        const bool on = ess() && (*b.light_test == 1 || *b.fail_state == 1);
        if (on) elec_fault_on = 1;
        element_set_visible(g, breaker_gen1_overheat + i, on);
    }
}

template <unsigned Generator>
constexpr gauge::ElementSpec breaker_picture(unsigned which) {
    return gauge::icon(500 + Generator * guarded_pictures + which, 40 + 120 * Generator, 30, guarded_flags(which));
}

} // namespace

ZT6K_GAUGE(elec_breaker_zt6k, breaker_callback, breaker_click,
           gauge::elements(breaker_picture<0>(guard_closed),
                           breaker_picture<0>(guard_open),
                           breaker_picture<0>(switch_on),
                           breaker_picture<0>(switch_off),
                           breaker_picture<1>(guard_closed),
                           breaker_picture<1>(guard_open),
                           breaker_picture<1>(switch_on),
                           breaker_picture<1>(switch_off),
                           gauge::icon(508, 40, 4, gauge::image::lamp),
                           gauge::icon(509, 160, 4, gauge::image::lamp),
                           gauge::static_image(512, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(40, 30, 50, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(40, 60, 50, 30, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(160, 30, 50, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(160, 60, 50, 30, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(40, 0, 50, 24, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(160, 0, 50, 24, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ===================================================== DC VOLTAGE selector

enum DcSelectorElement : unsigned { dcsel_knob, dcsel_background };

int32_t dc_selector_click(int area, uint32_t) {
    if (area == 0)
        knob_down(elec_dc_volt_sel);
    else
        knob_up(elec_dc_volt_sel);
    return 0;
}

// The knob needle and the network solver do all the work.
void dc_selector_callback(GAUGEHDR*, uint32_t, uintptr_t) {}

} // namespace

ZT6K_GAUGE(elec_dcvolt_sel_zt6k, dc_selector_callback, dc_selector_click,
           gauge::elements(gauge::needle({510, 30, 30, 4, 4, gauge::image::plain, 0,
                                          selector_position<&elec_dc_volt_sel>},
                                         knob_positions),
                           gauge::static_image(511, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 30, 60, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(30, 0, 30, 60, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));

namespace {

// ===================================================== alternator panels

struct AlternatorSide {
    uint8_t* sw;
    uint8_t* overheat_test;
    uint8_t* tripped_test;
    uint8_t* generator_fail_state; // the DC generator on the same side
    MODULE_VAR* n2;
    uint8_t* hp_cock;
    uint8_t* online;
};

const AlternatorSide alternators[] = {
    {&elec_alt1_sw, &elec_alt1_fault_test, &elec_alt1_gen_fault_test, &fail_gen1_state, &mv_eng1_n2_pct,
     &fuel_lh_hp_cock, &elec_alt1_online},
    {&elec_alt2_sw, &elec_alt2_fault_test, &elec_alt2_gen_fault_test, &fail_gen2_state, &mv_eng2_n2_pct,
     &fuel_rh_hp_cock, &elec_alt2_online},
};

enum AlternatorElement : unsigned {
    alt_pic_on,
    alt_pic_off,
    alt_overheat,
    alt_tripped,
    alt_background,
    alt_element_count,
};

enum AlternatorArea : int { alt_area_on, alt_area_off, alt_area_overheat_test, alt_area_tripped_test };

template <int Side>
int32_t alternator_click(int area, uint32_t) {
    const AlternatorSide& a = alternators[Side];
    switch (area) {
    case alt_area_on: move_switch(*a.sw, 1); break;
    case alt_area_off: move_switch(*a.sw, 0); break;
    case alt_area_overheat_test: toggle_lamp_test(*a.overheat_test); break;
    default: toggle_lamp_test(*a.tripped_test); break;
    }
    return 0;
}

template <int Side>
void alternator_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const AlternatorSide& a = alternators[Side];
    if (*a.sw == 1) {
        element_show_one_of(g, alt_pic_on, 2, 0);
    } else {
        element_show_one_of(g, alt_pic_on, 2, 1);
        *a.overheat_test = 0;
        *a.tripped_test = 0;
        elec_fault_on = 0;
    }

    const bool overheat = ess() && *a.overheat_test == 1;
    if (overheat) elec_fault_on = 1;
    element_set_visible(g, alt_overheat, overheat);
    const bool tripped = ess() && (*a.tripped_test == 1 || *a.generator_fail_state == 1);
    if (tripped) elec_fault_on = 1;
    element_set_visible(g, alt_tripped, tripped);

    // The electrical failure as the network solver last looked it up.
    host::lookup(*a.n2);
    *a.online = mv_value(*a.n2) > 20.0 && mv_int(mv_fail_electrical) != 1 && elec_ac_gnd_pwr_sw == 2 &&
                *a.hp_cock == 1 && *a.sw == 1;
}

// The two panels differ in size and in the cursor of the switch's upper half.
// Areas in the order of AlternatorArea.
constexpr std::array<gauge::AreaSpec, 4> alternator_areas(int32_t x, int32_t upper_cursor) {
    return gauge::areas(gauge::area(x, 20, 40, 30, upper_cursor, MOUSE_LEFTSINGLE),
                        gauge::area(x, 50, 40, 30, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(x + 44, 40, 30, 16, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(x + 44, 80, 30, 16, CURSOR_HAND, MOUSE_LEFTSINGLE));
}

constexpr std::array<gauge::ElementSpec, alt_element_count> alternator_elements(uint32_t first_picture, int32_t x) {
    return {{
        gauge::icon(first_picture, x, 20, gauge::image::lamp),
        gauge::icon(first_picture + 1, x, 20, gauge::image::lamp),
        gauge::icon(first_picture + 2, x + 44, 20, gauge::image::lamp),
        gauge::icon(first_picture + 3, x + 44, 60, gauge::image::lamp),
        gauge::static_image(first_picture + 4, 0, 0, gauge::image::plain),
    }};
}

} // namespace

ZT6K_GAUGE(elec_alt_lh_zt6k, alternator_callback<0>, alternator_click<0>, alternator_elements(520, 40),
           alternator_areas(40, CURSOR_HAND));
ZT6K_GAUGE(elec_alt_rh_zt6k, alternator_callback<1>, alternator_click<1>, alternator_elements(525, 10),
           alternator_areas(10, CURSOR_UPARROW));

namespace {

// ================================================= AC ground-power selector

enum AcGroundElement : unsigned {
    acgnd_pic_off,         // 0 OFF
    acgnd_pic_ground,      // 1 AC. GND. PWR.
    acgnd_pic_plane_alt,   // 2 PLANE ALT.
    acgnd_background,
};

int32_t ac_ground_click(int area, uint32_t) {
    constexpr uint8_t position_of_area[] = {1, 0, 2}; // right to left
    move_switch(elec_ac_gnd_pwr_sw, position_of_area[area]);
    return 0;
}

void ac_ground_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    elec_ac_gnd_pwr_on = elec_ac_gnd_pwr_sw == 1 && elec_gnd_pwr_connected == 1;
    element_show_one_of(g, acgnd_pic_off, 3, elec_ac_gnd_pwr_sw);
}

} // namespace

ZT6K_GAUGE(elec_ac_gndpwr_zt6k, ac_ground_callback, ac_ground_click,
           gauge::elements(gauge::icon(530, 30, 20, gauge::image::lamp),
                           gauge::icon(531, 30, 20, gauge::image::lamp),
                           gauge::icon(532, 30, 20, gauge::image::lamp),
                           gauge::static_image(533, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(72, 20, 36, 40, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(36, 20, 36, 40, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(0, 20, 36, 40, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ============================================================ TR switches

struct TrSide {
    GuardedSwitch sw;
    uint8_t* alternator_online;
    uint8_t* online;
};

const TrSide transformer_rectifiers[] = {
    {{&elec_tr1_sw, &elec_tr1_guard}, &elec_alt1_online, &elec_tr1_online},
    {{&elec_tr2_sw, &elec_tr2_guard}, &elec_alt2_online, &elec_tr2_online},
};

enum TrElement : unsigned { tr_pictures = 0, tr_background = guarded_pictures, tr_element_count };

template <int Side>
int32_t tr_click(int area, uint32_t) {
    if (area == 0)
        guarded_upper(transformer_rectifiers[Side].sw);
    else
        guarded_lower(transformer_rectifiers[Side].sw);
    return 0;
}

template <int Side>
void tr_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const TrSide& tr = transformer_rectifiers[Side];
    if (*tr.sw.sw == 1)
        *tr.online = ess() && (*tr.alternator_online == 1 || elec_ac_gnd_pwr_on == 1);
    else
        *tr.online = 0;
    show_guarded(g, tr_pictures, tr.sw);
}

constexpr std::array<gauge::ElementSpec, tr_element_count> tr_elements(uint32_t first_picture, int32_t x) {
    return {{
        gauge::icon(first_picture, x, 10, guarded_flags(guard_closed)),
        gauge::icon(first_picture + 1, x, 10, guarded_flags(guard_open)),
        gauge::icon(first_picture + 2, x, 10, guarded_flags(switch_on)),
        gauge::icon(first_picture + 3, x, 10, guarded_flags(switch_off)),
        gauge::static_image(first_picture + 4, 0, 0, gauge::image::plain),
    }};
}

// Upper half, lower half.
constexpr std::array<gauge::AreaSpec, 2> tr_areas(int32_t x, int32_t width) {
    return gauge::areas(gauge::area(x, 10, width, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(x, 40, width, 30, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE));
}

} // namespace

ZT6K_GAUGE(elec_tr_sw_lh_zt6k, tr_callback<0>, tr_click<0>, tr_elements(540, 50), tr_areas(50, 40));
ZT6K_GAUGE(elec_tr_sw_rh_zt6k, tr_callback<1>, tr_click<1>, tr_elements(545, 2), tr_areas(2, 28));

namespace {

// ================================================ TR and alternator mimic

enum TrBusElement : unsigned {
    trbus_alt1_feed,
    trbus_alt2_feed,
    trbus_tr1_output,
    trbus_tr2_output,
    trbus_ac_ground_feed,
    trbus_crossfeed_from_alt2,
    trbus_crossfeed_from_alt1,
    trbus_background,
};

void tr_bus_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const bool alt1 = elec_alt1_online == 1;
    const bool alt2 = elec_alt2_online == 1;
    const bool ground = elec_ac_gnd_pwr_on == 1;
    element_set_visible(g, trbus_alt1_feed, ess() && alt1);
    element_set_visible(g, trbus_alt2_feed, ess() && alt2);
    element_set_visible(g, trbus_tr1_output, elec_tr1_online == 1);
    element_set_visible(g, trbus_tr2_output, elec_tr2_online == 1);
    element_set_visible(g, trbus_ac_ground_feed, ess() && ground);
    element_set_visible(g, trbus_crossfeed_from_alt2, !ground && !alt1 && alt2);
    element_set_visible(g, trbus_crossfeed_from_alt1, !ground && !alt2 && alt1);
}

} // namespace

ZT6K_GAUGE(elec_bus_tr_zt6k, tr_bus_callback, nullptr,
           gauge::elements(gauge::icon(550, 20, 20, gauge::image::lamp),
                           gauge::icon(551, 220, 20, gauge::image::lamp),
                           gauge::icon(552, 20, 90, gauge::image::lamp),
                           gauge::icon(553, 220, 90, gauge::image::lamp),
                           gauge::icon(554, 120, 20, gauge::image::lamp),
                           gauge::icon(555, 100, 50, gauge::image::lamp),
                           gauge::icon(556, 140, 50, gauge::image::lamp),
                           gauge::static_image(557, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ===================================================== AC-side bus mimic

enum AltBusElement : unsigned {
    altbus_pp41,
    altbus_pp42,
    altbus_pp11_essential,
    altbus_tr_line_1,
    altbus_tr_line_2,
    altbus_tr_line_3,
    altbus_background,
};

void alt_bus_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, altbus_pp41, elec_pp41_powered == 1);
    element_set_visible(g, altbus_pp42, elec_pp42_powered == 1);
    element_set_visible(g, altbus_pp11_essential, elec_dc_ess_powered == 1);

    // The TR lines carry current while a battery bus is live and a TR or AC
    // ground power feeds them; which TR it is does not change the values.
    const bool lines = (elec_norm_batt_bus_powered == 1 || elec_stby_batt_bus_powered == 1) &&
                       (elec_ac_gnd_pwr_on == 1 || elec_tr1_online == 1 || elec_tr2_online == 1);
    for (unsigned e = altbus_tr_line_1; e <= altbus_tr_line_3; ++e) element_set_visible(g, e, lines);
    elec_tr_line1_volt = lines ? 28 : 0;
    elec_tr_line2_volt = lines ? 28 : 0;
    elec_tr_line1_amp = lines ? (elec_tadg_powered == 1 ? 170 : 120) : 0;
    elec_tr_line2_amp = lines ? 90 : 0;
}

} // namespace

ZT6K_GAUGE(elec_bus_alt_zt6k, alt_bus_callback, nullptr,
           gauge::elements(gauge::icon(560, 30, 20, gauge::image::lamp),
                           gauge::icon(561, 130, 20, gauge::image::lamp),
                           gauge::icon(562, 250, 20, gauge::image::lamp),
                           gauge::icon(563, 30, 80, gauge::image::lamp),
                           gauge::icon(564, 130, 80, gauge::image::lamp),
                           gauge::icon(565, 250, 80, gauge::image::lamp),
                           gauge::static_image(566, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ============================================ alternator voltmeter selector

enum AltSelectorElement : unsigned {
    altsel_pic_lh, // 1 LH. ALT. VOLT.
    altsel_pic_rh, // 2 RH. ALT. VOLT.
    altsel_background,
};

int32_t alt_selector_click(int area, uint32_t) {
    move_switch(elec_alt_volt_sel, area == 0 ? 1 : 2);
    return 0;
}

void alt_selector_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_show_one_of(g, altsel_pic_lh, 2, elec_alt_volt_sel - 1);
    const bool online = (elec_alt_volt_sel == 1 && elec_alt1_online == 1) ||
                        (elec_alt_volt_sel == 2 && elec_alt2_online == 1);
    elec_alt_volt_shown = online ? 115 : 0;
}

} // namespace

ZT6K_GAUGE(elec_ac_altvoltsel_zt6k, alt_selector_callback, alt_selector_click,
           gauge::elements(gauge::icon(570, 30, 20, gauge::image::lamp),
                           gauge::icon(571, 30, 20, gauge::image::lamp),
                           gauge::static_image(572, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 10, 50, 50, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(50, 10, 50, 50, CURSOR_HAND, MOUSE_LEFTSINGLE)));
