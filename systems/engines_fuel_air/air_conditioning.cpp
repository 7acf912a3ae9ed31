// Air conditioning of the cockpit and cabin channels, and the radio-rack
// cooling.
//
//   vormelik aircondtemp_ctrl_zt6k     AUTO / manual switches, lamp tests and
//                                      the temperature model of both channels
//   vormelik aircondtemp_sel_zt6k      the two temperature selectors
//   vormelik airductemp_cockpit_zt6k,  duct temperatures
//   vormelik airductemp_cabin_zt6k
//   vormelik aircondtemp_cockpit_zt6k, compartment temperatures
//   vormelik aircondtemp_cabin_zt6k
//   vormelik radiocool_zt6k            radio-rack venturi and exhaust valves
//   vormelik aircondopen_zt6k          red light: take-off power with the
//                                      bleeds open on the ground
//
// The channels condition only with bleed supply, DC essential and AC bus A;
// otherwise the compartments drift to the outside air and the ducts hold. A
// manual push keeps acting after it ends: the channel goes on heating or
// cooling in the direction last pushed. The two channels share that
// direction, so a push on one turns a channel still counting down to hot
// unless the push was its own cold.
//
// Reads the bleed state, `elec_dc_ess_powered`, `elec_dc_powered`,
// `elec_ac_bus_a_powered` and the host's ambient temperature, ground flag,
// N1 and throttles. Writes `aircond_radiocool_sw` (the only shared state).
#include <algorithm>
#include <cstdint>

#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/air_conditioning.h"
#include "systems/engines_fuel_air/bleed_air.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

// Both fixed positions lie outside 1 to 12, the range a manual push counts down through, so one
// byte can hold the position and the countdown. A new fixed position must stay clear of that range
// too.
constexpr uint8_t mode_auto = 100;
constexpr uint8_t mode_centre = 0;

// State of one channel. `mode` is `mode_auto`, `mode_centre` or the updates left of a push;
// `manual` is the direction that applies whenever `mode` is not AUTO, the centre position
// included. The clicks change `mode`, `sel` and the tests, `switch_picture` runs the countdown,
// and `condition` turns the result into temperatures.
struct Channel {
    uint8_t mode = mode_auto;
    // Holds `cold` or `hot` of the same channel and outlives the push that set it.
    uint8_t manual;
    // Selector steps, 0 to 80 at 0.2 degrees each: the initial 30 asks for 16 + 0.2 * 30 = 22
    // degrees C.
    uint8_t sel = 30;
    float target_c = 15.0f;
    float temp_c = 15.0f;
    float duct_c = 15.0f;
    uint8_t regmalf_test = 0;
    uint8_t refrig_test = 0;
    // `aircond_push_dir` values and manual actions of this channel
    uint8_t cold;
    uint8_t hot;
};

// The direction codes 2 to 5 differ between the channels, so the one shared `aircond_push_dir`
// tells both who was pushed and which way. `manual` starts as cold: a switch moved from AUTO to
// centre before any push makes its channel cool.
Channel aircond_ckpt{.manual = 2, .cold = 2, .hot = 3};
Channel aircond_cabin{.manual = 4, .cold = 4, .hot = 5};
uint8_t aircond_push_dir = 0;

// Valve positions are 0 closed, 1 open and 2 travelling. The armed flag tells whether the deadline
// beside it counts.
uint8_t aircond_venturi_valve = 0;
uint8_t aircond_exhaust_valve = 0;
int32_t aircond_venturi_deadline = 0;
int32_t aircond_exhaust_deadline = 0;
uint8_t aircond_venturi_armed = 0;
uint8_t aircond_exhaust_armed = 0;

bool dc() { return elec_dc_powered == 1; }
bool ess() { return elec_dc_ess_powered == 1; }

// ================================================================ control panel and temperature model
// vormelik aircondtemp_ctrl_zt6k

enum CtrlElement : unsigned {
    // The values are indexes into the element list of the gauge below and must keep its order.
    // Each switch takes four consecutive places, so `cabin_switch` is 4, `ckpt_switch` 8 and the
    // background 12.
    cabin_refrig_lamp,
    cabin_regmalf_lamp,
    ckpt_refrig_lamp,
    ckpt_regmalf_lamp,
    cabin_switch, // hot push, cold push, centre, AUTO
    ckpt_switch = cabin_switch + 4,
    ctrl_background = ckpt_switch + 4,
};
// Offsets from a switch's first element, in the order `switch_pictures` builds them. The click
// areas run in a different order, AUTO first.
enum SwitchPicture : int { hot_picture, cold_picture, centre_picture, auto_picture };

// Per channel, cockpit first: AUTO, centre, COLD, HOT; then the four TEST
// buttons in the order of the lamps.
enum CtrlArea : int {
    ckpt_auto,
    ckpt_centre,
    ckpt_cold,
    ckpt_hot,
    cabin_auto,
    cabin_centre,
    cabin_cold,
    cabin_hot,
    cabin_refrig_test,
    cabin_regmalf_test,
    ckpt_refrig_test,
    ckpt_regmalf_test,
};

// Starts or prolongs a manual push. From a fixed position the count is set to 10 and at once
// raised to 12, and `switch_picture` takes off one per update. A released push therefore ends at
// centre after 12 updates, even if it began in AUTO; only a click on AUTO brings that back.
void push(Channel& c, uint8_t dir) {
    if (c.mode == mode_centre || c.mode == mode_auto) {
        snd_play(snd_click, SND_ONCE);
        c.mode = 10;
    }
    // The limit of 10 keeps the count at 12 or below however fast the mouse repeats: at 11 or 12 a
    // repeat adds nothing, at 10 it tops up to 12. The direction is taken over in either case, so
    // a push the other way acts without waiting for the count to end.
    if (c.mode >= 1 && c.mode <= 10) c.mode = static_cast<uint8_t>(c.mode + 2);
    aircond_push_dir = dir;
}

// The test stays set until the next click and does not depend on power. One switched on without DC
// essential lights its lamp when the supply comes back.
void toggle(uint8_t& test) { test = test == 0 ? 1 : 0; }

// `action` is the offset of the area within its channel's group of four: 0 AUTO, 1 centre, 2 COLD,
// 3 HOT.
void channel_click(Channel& c, int action) {
    switch (action) {
    case 0: move_switch(c.mode, mode_auto); break;
    case 1: move_switch(c.mode, mode_centre); break;
    case 2: push(c, c.cold); break;
    case 3: push(c, c.hot); break;
    default: break;
    }
}

// The range checks rely on the order of `CtrlArea`: 0 to 3 are the cockpit switch, 4 to 7 the
// cabin switch, then the tests. Area 6, for example, is passed on as cabin action 2, a cold push.
int32_t ctrl_click(int area, uint32_t) {
    if (area < cabin_auto)
        channel_click(aircond_ckpt, area - ckpt_auto);
    else if (area < cabin_refrig_test)
        channel_click(aircond_cabin, area - cabin_auto);
    else if (area == cabin_refrig_test)
        toggle(aircond_cabin.refrig_test);
    else if (area == cabin_regmalf_test)
        toggle(aircond_cabin.regmalf_test);
    else if (area == ckpt_refrig_test)
        toggle(aircond_ckpt.refrig_test);
    else if (area == ckpt_regmalf_test)
        toggle(aircond_ckpt.regmalf_test);
    return 0;
}

// Does more than choose the picture: it also runs the push countdown and settles `manual`, so it
// must be called exactly once per update for each channel. A second call would halve the length of
// a push.
void switch_picture(GAUGEHDR* g, unsigned first, Channel& c) {
    // The fixed positions are left out: counting down from 0 would wrap the byte to 255, and AUTO
    // would slip to 99 and be taken for a push. A count of 1 becomes 0 here, which is centre, so
    // the switch springs back in the same update.
    if (c.mode != mode_centre && c.mode != mode_auto) c.mode = static_cast<uint8_t>(c.mode - 1);
    int picture = auto_picture;
    if (c.mode == mode_centre) {
        picture = centre_picture;
    } else if (c.mode != mode_auto) {
        // Any code other than the channel's own cold gives hot. With the cockpit counting down a
        // cold push (2), a cabin cold push sets 4; 4 is not 2, so the cockpit turns to hot (3).
        c.manual = aircond_push_dir == c.cold ? c.cold : c.hot;
        picture = c.manual == c.cold ? cold_picture : hot_picture;
    }
    element_show_one_of(g, first, 4, picture);
}

// One update of a powered channel. In AUTO the compartment follows the selector; otherwise it
// moves by a fixed 0.0025 degrees per update in the direction of `manual`, whatever the selector
// says.
void condition(Channel& c) {
    c.target_c = static_cast<float>(16 + 0.2 * c.sel);
    if (c.mode == mode_auto) {
        c.temp_c = static_cast<float>(slew_toward(c.temp_c, c.target_c, 0.001, 0.1));
        // The duct aims at 35 degrees plus what the compartment still lacks: with a target of 22
        // and 15 in the compartment it heads for 42, and settles at 35 once the two agree. It uses
        // the compartment temperature just moved by the line above.
        c.duct_c = static_cast<float>(slew_toward(c.duct_c, c.target_c - c.temp_c + 35.0, 0.5, 1));
    } else if (c.manual == c.cold) {
        c.temp_c = static_cast<float>(c.temp_c - 0.0025);
        c.duct_c = static_cast<float>(slew_toward(c.duct_c, 15, 0.5, 1));
    } else {
        c.temp_c = static_cast<float>(c.temp_c + 0.0025);
        c.duct_c = static_cast<float>(slew_toward(c.duct_c, 55, 0.5, 1));
    }
}

// The temperatures advance only here, one step per pre-update call of this gauge; the read-out
// gauges merely copy them.
void ctrl_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // The switches come before the model so that a push received since the last update already
    // decides the direction `condition` uses. They also run without power, so a push ends on time
    // even when nothing is being conditioned.
    switch_picture(g, ckpt_switch, aircond_ckpt);
    switch_picture(g, cabin_switch, aircond_cabin);
    element_set_visible(g, cabin_refrig_lamp, ess() && aircond_cabin.refrig_test == 1);
    element_set_visible(g, cabin_regmalf_lamp, ess() && aircond_cabin.regmalf_test == 1);
    element_set_visible(g, ckpt_refrig_lamp, ess() && aircond_ckpt.refrig_test == 1);
    element_set_visible(g, ckpt_regmalf_lamp, ess() && aircond_ckpt.regmalf_test == 1);

    if (bleed_supply() && ess() && elec_ac_bus_a_powered == 1) {
        condition(aircond_cabin);
        condition(aircond_ckpt);
    } else {
        host::lookup(mv_ambient_temp_c);
        const double ambient = mv_value(mv_ambient_temp_c);
        // Both compartments drift alike, whatever their switches say. `mode` and `manual` are left
        // alone, so each channel resumes its former way of working when the supplies return.
        for (Channel* c : {&aircond_cabin, &aircond_ckpt})
            c->temp_c = static_cast<float>(slew_toward(c->temp_c, ambient, 0.001, 0.1));
    }
}

// Four pictures at one spot, hot, cold, centre and AUTO from `base` upwards, of which
// `switch_picture` shows one.
constexpr auto switch_pictures(uint32_t base, int32_t x) {
    using gauge::image::lamp;
    return std::array{gauge::icon(base, x, 20, lamp), gauge::icon(base + 1, x, 20, lamp),
                      gauge::icon(base + 2, x, 20, lamp), gauge::icon(base + 3, x, 20, gauge::image::plain)};
}

// Four areas stacked from the top in the action order of `channel_click`. COLD and HOT repeat
// while the mouse button is held, which is what keeps topping up the countdown in `push`; AUTO and
// centre need a single click.
constexpr auto switch_areas(int32_t x) {
    return std::array{gauge::area(x, 0, 30, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                      gauge::area(x, 20, 30, 20, CURSOR_HAND, MOUSE_LEFTSINGLE),
                      gauge::area(x, 40, 30, 20, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                      gauge::area(x, 60, 30, 20, CURSOR_UPARROW, MOUSE_LEFTREPEAT)};
}

constexpr auto cabin_pictures = switch_pictures(2911, 130);
constexpr auto ckpt_pictures = switch_pictures(2915, 40);
constexpr auto ckpt_areas = switch_areas(40);
constexpr auto cabin_areas = switch_areas(130);
constexpr auto test_area(int32_t x) { return gauge::area(x, 90, 20, 20, CURSOR_HAND, MOUSE_LEFTSINGLE); }

} // namespace

// The elements must stand in the order of `CtrlElement` and the areas in that of `CtrlArea`, since
// callback and clicks know them by index only. Each test area lies on its lamp: x 170, 130, 70 and
// 30 in both lists.
ZT6K_GAUGE(aircondtemp_ctrl_zt6k, ctrl_callback, ctrl_click,
           gauge::elements(gauge::icon(2901, 170, 90, gauge::image::bright_lamp),
                           gauge::icon(2902, 130, 90, gauge::image::bright_lamp),
                           gauge::icon(2903, 70, 90, gauge::image::bright_lamp),
                           gauge::icon(2904, 30, 90, gauge::image::bright_lamp), cabin_pictures[0], cabin_pictures[1],
                           cabin_pictures[2], cabin_pictures[3], ckpt_pictures[0], ckpt_pictures[1], ckpt_pictures[2],
                           ckpt_pictures[3], gauge::static_image(2900, 0, 0, gauge::image::plain)),
           gauge::areas(ckpt_areas[0], ckpt_areas[1], ckpt_areas[2], ckpt_areas[3], cabin_areas[0], cabin_areas[1],
                        cabin_areas[2], cabin_areas[3], test_area(170), test_area(130), test_area(70),
                        test_area(30)));

namespace {

// ================================================================ temperature selectors
// vormelik aircondtemp_sel_zt6k

enum SelElement : unsigned { cabin_sel_needle, ckpt_sel_needle, sel_dial };
// Cockpit pair first, while the needles have the cabin first. `sel_click` tells the channels apart
// by comparing with `cabin_sel_down`.
enum SelArea : int { ckpt_sel_down, ckpt_sel_up, cabin_sel_down, cabin_sel_up };

// Upper stop of the selectors, equal to the last point of the dial: 16 + 0.2 * 80 = 32 degrees C.
constexpr uint8_t sel_max = 80;

// The stops are tested before the step because `sel` is unsigned: one step down from 0 would wrap
// to 255 and ask for 67 degrees.
int32_t sel_click(int area, uint32_t) {
    uint8_t& sel = area < cabin_sel_down ? aircond_ckpt.sel : aircond_cabin.sel;
    const bool up = area == ckpt_sel_up || area == cabin_sel_up;
    if (up && sel < sel_max) ++sel;
    if (!up && sel > 0) --sel;
    return 0;
}

// The selectors are read by the model; the gauge itself has nothing to do.
void sel_callback(GAUGEHDR*, uint32_t, uintptr_t) {}

double cabin_sel_value(ELEMENT_HEADER*) { return aircond_cabin.sel; }
double ckpt_sel_value(ELEMENT_HEADER*) { return aircond_ckpt.sel; }

// Each point gives x, y and the selector step shown there. The marks 0, 20, 40, 60 and 80 stand
// for targets of 16, 20, 24, 28 and 32 degrees C.
constexpr NONLINEARITY sel_dial_points[] = {
    {20, 80, 0, 0}, {30, 40, 20, 0}, {60, 20, 40, 0}, {90, 40, 60, 0}, {100, 80, 80, 0},
};

} // namespace

ZT6K_GAUGE(aircondtemp_sel_zt6k, sel_callback, sel_click,
           gauge::elements(gauge::needle({2921, 160, 60, 4, 30, gauge::image::lit, 0, cabin_sel_value}, sel_dial_points),
                           gauge::needle({2922, 60, 60, 4, 30, gauge::image::lit, 0, ckpt_sel_value}, sel_dial_points),
                           gauge::static_image(2920, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 90, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(70, 90, 30, 30, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(120, 90, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT),
                        gauge::area(170, 90, 30, 30, CURSOR_UPARROW, MOUSE_LEFTREPEAT)));

namespace {

// ================================================================ duct and compartment read-outs
// vormelik airductemp_cockpit_zt6k, airductemp_cabin_zt6k, aircondtemp_cockpit_zt6k, aircondtemp_cabin_zt6k

enum DuctElement : unsigned { duct_cover, duct_needle, duct_dial };
enum CompartmentElement : unsigned { compartment_needle, compartment_dial };

// What the needles point at, kept apart from the model so that a loss of DC power drops the needle
// and leaves the temperature itself untouched. The ducts start at the bottom of their scale, -70.
int16_t aircond_ckpt_duct_shown = -70;
int16_t aircond_cabin_duct_shown = -70;
float aircond_ckpt_temp_shown = 0.0f;
float aircond_cabin_temp_shown = 0.0f;

// Ties a channel to its two needle values. The members are references, so the callbacks can write
// the shown values through a const `ReadOut`.
struct ReadOut {
    const Channel& channel;
    int16_t& duct_shown;
    float& temp_shown;
};
const ReadOut read_outs[2] = {
    {aircond_ckpt, aircond_ckpt_duct_shown, aircond_ckpt_temp_shown},
    {aircond_cabin, aircond_cabin_duct_shown, aircond_cabin_temp_shown},
};

// In these templates `Channel` is the index into `read_outs`, 0 cockpit and 1 cabin, and hides the
// struct of that name.
template <int Channel>
double duct_value(ELEMENT_HEADER*) {
    return read_outs[Channel].duct_shown;
}
template <int Channel>
double temp_value(ELEMENT_HEADER*) {
    return read_outs[Channel].temp_shown;
}

template <int Channel>
void duct_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const ReadOut& r = read_outs[Channel];
    // Limited to the ends of `duct_dial_points` before the conversion to whole degrees, which also
    // keeps the value within 16 bits. Without DC the needle rests at -70.
    r.duct_shown = static_cast<int16_t>(dc() ? to_i32(std::clamp<double>(r.channel.duct_c, -70, 150)) : -70);
}

template <int Channel>
void temp_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const ReadOut& r = read_outs[Channel];
    // The model does not limit a manual channel, so the needle is held to the dial's 0 to 40 here:
    // a compartment at 45 degrees reads 40 until it has cooled below that.
    r.temp_shown = dc() ? std::clamp(r.channel.temp_c, 0.0f, 40.0f) : 0.0f;
}

constexpr NONLINEARITY duct_dial_points[] = {
    {10, 70, -70, 0}, {15, 55, -50, 0}, {30, 25, 0, 0}, {50, 15, 50, 0}, {70, 25, 100, 0}, {90, 70, 150, 0},
};
constexpr NONLINEARITY temp_dial_points[] = {
    {10, 70, 0, 0}, {20, 30, 10, 0}, {50, 15, 20, 0}, {80, 30, 30, 0}, {90, 70, 40, 0},
};
constexpr int32_t needle_speed = 6;

// Uses three consecutive picture numbers from `base`: dial, cover, needle. That is why the two
// duct gauges are 3 apart; the compartment gauges have no cover and are 2 apart.
template <int Channel>
constexpr auto duct_elements(uint32_t base) {
    return gauge::elements(
        gauge::icon(base + 1, 0, 0, gauge::image::plain),
        gauge::needle({base + 2, 50, 50, 4, 30, gauge::image::lit, 0, duct_value<Channel>, needle_speed},
                      duct_dial_points),
        gauge::static_image(base, 0, 0, gauge::image::plain));
}
template <int Channel>
constexpr auto temp_elements(uint32_t base) {
    return gauge::elements(
        gauge::needle({base + 1, 50, 50, 4, 30, gauge::image::lit, 0, temp_value<Channel>, needle_speed},
                      temp_dial_points),
        gauge::static_image(base, 0, 0, gauge::image::plain));
}

} // namespace

ZT6K_GAUGE(airductemp_cockpit_zt6k, duct_callback<0>, nullptr, duct_elements<0>(2930), gauge::no_areas);
ZT6K_GAUGE(airductemp_cabin_zt6k, duct_callback<1>, nullptr, duct_elements<1>(2933), gauge::no_areas);
ZT6K_GAUGE(aircondtemp_cockpit_zt6k, temp_callback<0>, nullptr, temp_elements<0>(2936), gauge::no_areas);
ZT6K_GAUGE(aircondtemp_cabin_zt6k, temp_callback<1>, nullptr, temp_elements<1>(2938), gauge::no_areas);

namespace {

// ================================================================ radio-rack cooling
// vormelik radiocool_zt6k

enum RadioCoolElement : unsigned {
    // Index order of the gauge's elements. Each closed picture must directly follow its open one,
    // because `valve_pictures` reaches it as open + 1.
    selector_needle,
    exhaust_open,
    exhaust_closed,
    venturi_open,
    venturi_closed,
    fan_fail_lamp,
    radiocool_panel,
};
enum RadioCoolArea : int { selector_down, selector_up };

constexpr uint8_t valve_closed = 0, valve_open = 1;
// Selector positions from the lower to the upper stop; `radiocool_click` steps through them one at
// a time and stops at `sound_test`.
constexpr uint8_t fan_off_vent_open = 0, exhaust_to_cargo = 1, exhaust_flight_ground = 2, sound_test = 3;
constexpr double valve_ticks = 18;
constexpr double full_power_n1_pct = 85;

int32_t radiocool_click(int area, uint32_t) {
    if (area == selector_down && aircond_radiocool_sw > 0) --aircond_radiocool_sw;
    if (area == selector_up && aircond_radiocool_sw < sound_test) ++aircond_radiocool_sw;
    return 0;
}

double selector_value(ELEMENT_HEADER*) { return aircond_radiocool_sw; }

// Moves one valve towards `target`, called every update while the valve is driven. A valve resting
// at the opposite end arms the timer and becomes 2, and as 2 it matches neither end, so later
// calls leave the deadline alone. When the time is up it takes the target of that moment: a
// reversal under way does not restart the 18 ticks, the valve simply arrives at the new end.
void drive(uint8_t& valve, int32_t& deadline, uint8_t& armed, uint8_t target) {
    if (valve == (target == valve_open ? valve_closed : valve_open)) tick_timer_arm(deadline, armed, valve_ticks);
    // A valve already at its target has no timer armed and must stop here, or it would be set to
    // travelling.
    if (armed == 0) return;
    if (tick_timer_due(deadline)) {
        valve = target;
        armed = 0;
    } else {
        valve = 2;
    }
}

void drive_valves(uint8_t venturi, uint8_t exhaust) {
    drive(aircond_venturi_valve, aircond_venturi_deadline, aircond_venturi_armed, venturi);
    drive(aircond_exhaust_valve, aircond_exhaust_deadline, aircond_exhaust_armed, exhaust);
}

// A travelling valve is 2 and matches neither test, so both pictures go dark until it arrives.
void valve_pictures(GAUGEHDR* g, unsigned open_picture, uint8_t valve) {
    element_set_visible(g, open_picture, dc() && valve == valve_open);
    element_set_visible(g, open_picture + 1, dc() && valve == valve_closed);
}

void radiocool_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    // Tested ahead of DC power, so in this position the valves are driven closed with or without
    // it. In the other positions no valve is driven while DC is off, and one caught in mid-travel
    // stays at 2.
    if (aircond_radiocool_sw == sound_test) {
        drive_valves(valve_closed, valve_closed);
    } else if (dc()) {
        if (aircond_radiocool_sw == fan_off_vent_open) {
            drive_valves(valve_open, valve_closed);
        } else if (aircond_radiocool_sw == exhaust_to_cargo) {
            drive_valves(valve_closed, valve_closed);
        } else if (aircond_radiocool_sw == exhaust_flight_ground) {
            host::lookup(mv_on_ground);
            host::lookup(mv_eng1_n1_pct);
            host::lookup(mv_eng2_n1_pct);
            // Both engines must reach 85 % N1; one alone leaves the ground setting in force.
            const bool full_power =
                mv_value(mv_eng1_n1_pct) >= full_power_n1_pct && mv_value(mv_eng2_n1_pct) >= full_power_n1_pct;
            // In flight, or on the ground at full power, the exhaust valve closes and the venturi
            // valve opens, unless the bleed travel is below 2, when both are closed. On the ground
            // at lower power the exhaust valve opens instead.
            if (!mv_is_on(mv_on_ground) || full_power)
                drive_valves(bleed_valves_travel() < 2 ? valve_closed : valve_open, valve_closed);
            else
                drive_valves(valve_closed, valve_open);
        }
    }
    valve_pictures(g, exhaust_open, aircond_exhaust_valve);
    valve_pictures(g, venturi_open, aircond_venturi_valve);
}

constexpr NONLINEARITY selector_positions[] = {{20, 40, 0, 0}, {40, 20, 1, 0}, {60, 20, 2, 0}, {80, 40, 3, 0}};

} // namespace

ZT6K_GAUGE(radiocool_zt6k, radiocool_callback, radiocool_click,
           gauge::elements(gauge::needle({2941, 50, 50, 4, 20, gauge::image::lit, 0, selector_value},
                                         selector_positions),
                           gauge::icon(2942, 150, 30, gauge::image::lamp), gauge::icon(2943, 150, 30, gauge::image::lamp),
                           gauge::icon(2944, 200, 30, gauge::image::lamp), gauge::icon(2945, 200, 30, gauge::image::lamp),
                           gauge::icon(2946, 100, 80, gauge::image::bright_lamp),
                           gauge::static_image(2940, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 60, 30, 30, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(60, 60, 30, 30, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));

namespace {

// ================================================================ air-conditioning-open light
// vormelik aircondopen_zt6k

enum OpenLightElement : unsigned { open_lamp, open_background };

// One more than 255, the travel at which a single bleed valve counts as fully open.
constexpr int both_bleeds_open_travel = 256;

void aircondopen_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_on_ground);
    host::lookup(mv_throttle1_fraction);
    host::lookup(mv_throttle2_fraction);
    // Either throttle at three quarters is enough, unlike the full-power test of the radio-rack
    // cooling, which needs both engines.
    const bool take_off_power = mv_value(mv_throttle1_fraction) >= 0.75 || mv_value(mv_throttle2_fraction) >= 0.75;
    element_set_visible(g, open_lamp,
                        mv_is_on(mv_on_ground) && dc() && take_off_power &&
                            bleed_valves_travel() >= both_bleeds_open_travel);
}

} // namespace

ZT6K_GAUGE(aircondopen_zt6k, aircondopen_callback, nullptr,
           gauge::elements(gauge::icon(2951, 0, 0, gauge::image::bright_lamp),
                           gauge::static_image(2950, 0, 0, gauge::image::plain)),
           gauge::no_areas);
