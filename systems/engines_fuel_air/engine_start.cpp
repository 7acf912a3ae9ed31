// The engine-starting panel, vormelik engstart_zt6k: engine selector, start
// master (CRANK / START), the START button, the start-energy light, and per
// engine an ignition selector (RELIGHT, OFF, CONTINUOUS) with its light.
//
// The start sequence is ours: it decides when each host starter must turn,
// toggles it until the host agrees, cuts it at 40 % N2, and relights an
// engine in flight from the ignition selector.
//
// Reads `elec_dc_ess_powered`, `elec_gnd_pwr_on_bus`, `elec_gnd_pwr_connected`,
// `elec_commut_batt_sw`, `elec_bat_charge`; the host starters, N2 and airspeed.
// Writes `eng_start_sel`, `eng1_starter_engaged`, `eng2_starter_engaged` and
// sends the starter toggles.
#include <cstdint>

#include "contract/key_events.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/engines_fuel_air/engine_start.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

uint8_t eng_start_master_sw = 0; // 0 CRANK, 1 START
uint8_t eng1_start_request = 0;
uint8_t eng2_start_request = 0;
// 0 OFF; 1..29 RELIGHT, frames left; 30 CONTINUOUS; above 30 from holding RELIGHT, left as it is.
uint8_t eng1_ign_sw = 0;
uint8_t eng2_ign_sw = 0;
uint8_t eng_start_power = 0; // 112 ground power, 130 battery at START, 0 none

constexpr uint8_t ign_continuous = 30;
constexpr uint8_t power_ground = 112;
constexpr uint8_t power_battery = 130;
constexpr double starter_cut_off_n2 = 40;

enum StartElement : unsigned {
    sel_centre,
    sel_eng1,
    sel_eng2,
    master_crank,
    master_start,
    ign1_relight,
    ign1_off,
    ign1_continuous,
    ign2_relight,
    ign2_off,
    ign2_continuous,
    start_energy_light,
    ign1_light,
    ign2_light,
    start_background,
};

enum StartArea : int {
    area_sel_eng1,
    area_sel_centre,
    area_sel_eng2,
    area_master_start,
    area_master_crank,
    area_start_button,
    area_ign1_relight,
    area_ign1_off,
    area_ign1_continuous,
    area_ign2_relight,
    area_ign2_off,
    area_ign2_continuous,
};

// RELIGHT from OFF gives 12, every further click or repeat adds 2, wrapping as a byte.
void relight_click(uint8_t& ign) {
    if (ign == 0) ign = 10;
    if (ign >= 1) ign = static_cast<uint8_t>(ign + 2);
}

int32_t start_click(int area, uint32_t) {
    switch (area) {
    case area_sel_eng1: move_switch(eng_start_sel, 1); break;
    case area_sel_centre: move_switch(eng_start_sel, 0); break;
    case area_sel_eng2: move_switch(eng_start_sel, 2); break;
    case area_master_start: move_switch(eng_start_master_sw, 1); break;
    case area_master_crank: move_switch(eng_start_master_sw, 0); break;
    case area_start_button:
        if (eng_start_sel == 1) eng1_start_request = 1;
        if (eng_start_sel == 2) eng2_start_request = 1;
        break;
    case area_ign1_relight: relight_click(eng1_ign_sw); break;
    case area_ign1_off: eng1_ign_sw = 0; break;
    case area_ign1_continuous: eng1_ign_sw = ign_continuous; break;
    case area_ign2_relight: relight_click(eng2_ign_sw); break;
    case area_ign2_off: eng2_ign_sw = 0; break;
    default: eng2_ign_sw = ign_continuous; break;
    }
    return 0;
}

struct StartEngine {
    uint8_t& request;
    uint8_t& engaged;
    uint8_t& ign;
    MODULE_VAR& starter;
    MODULE_VAR& n2;
    uint32_t toggle;
};
const StartEngine start_engines[2] = {
    {eng1_start_request, eng1_starter_engaged, eng1_ign_sw, mv_eng1_starter, mv_eng1_n2_pct, key_eng1_starter_toggle},
    {eng2_start_request, eng2_starter_engaged, eng2_ign_sw, mv_eng2_starter, mv_eng2_n2_pct, key_eng2_starter_toggle},
};

// One engine's start under way or not. Returns true when it toggled the starter.
bool run_start(const StartEngine& e, bool starter_on, bool starter_off, double n2) {
    const bool may_start = eng_start_power >= power_ground && elec_dc_ess_powered == 1 && e.request == 1 &&
                           eng_start_master_sw == 1;
    if (may_start && n2 < starter_cut_off_n2) {
        e.engaged = 1;
        if (starter_off) host::trigger_key_event(e.toggle, 0);
        return starter_off;
    }
    e.request = 0;
    e.engaged = 0;
    if (starter_on) host::trigger_key_event(e.toggle, 0);
    return starter_on;
}

void ignition_pictures(GAUGEHDR* g, uint8_t ign, unsigned relight) {
    const int which = ign >= 1 && ign < ign_continuous ? 0 : ign == ign_continuous ? 2 : 1;
    element_show_one_of(g, relight, 3, which);
}

void start_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    for (const StartEngine& e : start_engines)
        if (e.ign >= 1 && e.ign < ign_continuous) --e.ign;

    element_show_one_of(g, sel_centre, 3, eng_start_sel == 1 ? 1 : eng_start_sel == 2 ? 2 : 0);
    element_show_one_of(g, master_crank, 2, eng_start_master_sw == 1 ? 1 : 0);
    element_set_visible(g, start_energy_light,
                        elec_dc_ess_powered == 1 &&
                            (elec_gnd_pwr_on_bus == 1 || (elec_gnd_pwr_connected == 1 && elec_commut_batt_sw == 2)));

    if (elec_gnd_pwr_on_bus == 1)
        eng_start_power = power_ground;
    else if (elec_commut_batt_sw == 2 && elec_bat_charge > 0)
        eng_start_power = power_battery;
    else
        eng_start_power = 0;

    bool starter_on[2], starter_off[2];
    double n2[2];
    for (int i = 0; i < 2; ++i) {
        host::lookup(start_engines[i].starter);
        host::lookup(start_engines[i].n2);
        starter_on[i] = mv_is_on(start_engines[i].starter);
        starter_off[i] = mv_is_off(start_engines[i].starter);
        n2[i] = mv_value(start_engines[i].n2);
    }
    // A start and a relight of the same engine would both toggle the starter
    // in one frame and cancel out: each engine gets at most one toggle a frame.
    bool toggled[2];
    for (int i = 0; i < 2; ++i) toggled[i] = run_start(start_engines[i], starter_on[i], starter_off[i], n2[i]);

    host::lookup(mv_indicated_airspeed);
    if (mv_value(mv_indicated_airspeed) >= 150 && elec_dc_ess_powered == 1) {
        for (int i = 0; i < 2; ++i) {
            const StartEngine& e = start_engines[i];
            if (e.ign < 1) continue;
            host::lookup(mv_eng1_n2_pct);
            host::lookup(mv_eng2_n2_pct);
            const double own = mv_value(e.n2);
            const double other = mv_value(start_engines[1 - i].n2);
            if (own >= 12 && other >= 80 && starter_off[i] && !toggled[i]) {
                host::trigger_key_event(e.toggle, 0);
                toggled[i] = true;
            }
        }
    }

    ignition_pictures(g, eng1_ign_sw, ign1_relight);
    ignition_pictures(g, eng2_ign_sw, ign2_relight);
    element_set_visible(g, ign1_light, eng1_ign_sw == ign_continuous && elec_dc_ess_powered == 1);
    element_set_visible(g, ign2_light, eng2_ign_sw == ign_continuous && elec_dc_ess_powered == 1);
}

constexpr uint32_t hidden_picture = gauge::image::lamp;
constexpr uint32_t light = gauge::image::lit_lamp;

} // namespace

ZT6K_GAUGE(engstart_zt6k, start_callback, start_click,
           gauge::elements(gauge::icon(3541, 20, 20, gauge::image::plain), gauge::icon(3542, 20, 20, hidden_picture),
                           gauge::icon(3543, 20, 20, hidden_picture), gauge::icon(3544, 80, 20, gauge::image::plain),
                           gauge::icon(3545, 80, 20, hidden_picture), gauge::icon(3546, 20, 90, hidden_picture),
                           gauge::icon(3547, 20, 90, gauge::image::plain), gauge::icon(3548, 20, 90, hidden_picture),
                           gauge::icon(3546, 120, 90, hidden_picture), gauge::icon(3547, 120, 90, gauge::image::plain),
                           gauge::icon(3548, 120, 90, hidden_picture), gauge::icon(3549, 150, 20, light),
                           gauge::icon(3550, 20, 140, light), gauge::icon(3550, 120, 140, light),
                           gauge::static_image(3540, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(10, 10, 15, 40, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(25, 10, 15, 40, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(40, 10, 15, 40, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(75, 35, 30, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(75, 10, 30, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(150, 50, 40, 30, CURSOR_HAND, MOUSE_LEFTREPEAT),
                        gauge::area(10, 80, 40, 15, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(10, 95, 40, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(10, 110, 40, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(110, 80, 40, 15, CURSOR_UPARROW, MOUSE_LEFTREPEAT),
                        gauge::area(110, 95, 40, 15, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(110, 110, 40, 15, CURSOR_UPARROW, MOUSE_LEFTSINGLE)));
