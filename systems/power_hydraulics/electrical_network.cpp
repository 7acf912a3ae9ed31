// The electrical network: which DC buses are live, decided once per frame and
// published as supply flags that nearly every lamp, needle, valve and key event
// of the cockpit tests. Four gauges:
//
//   vormelik elec_mas_sw_zt6k   master switch and ground-power lamp; decides
//                               whether ground power is available, connected and
//                               on the bus, publishes "airport_extpwr_connected",
//                               plays the power-up, hum and power-down sounds.
//   vormelik elec_bus_bat_zt6k  battery-bus mimic and normal-battery feed switch;
//                               the network solver: battery charge model,
//                               generators, supply flags, battery/generator/DC
//                               meter values, host electrical switches in step.
//   vormelik commut_batt_zt6k   battery commutator (centre, stand-by, start).
//   vormelik tadg_sw_zt6k       TADG supply switch and its OFF lamp.
//
// Reads the alternator, TR and AC ground-power flags and the TR line currents
// as the electrical panel last computed them, the generator failure states,
// the HP fuel cocks and the starters; the battery current uses the generator
// states of the previous frame.
#include <cstdint>

#include "startup/failures.h"
#include "systems/engines_fuel_air/engine_start.h"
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
#include "contract/key_events.h"
#include "module/sound.h"

namespace {

// ------------------------------------------------------------ private state

// Battery model.
uint32_t elec_bat_capacity = 1800;
int8_t elec_bat_current = 0;
uint8_t elec_bat_discharge_timing = 0;
uint8_t elec_bat_charge_timing = 0;
uint32_t elec_bat_timer_start_s = 0;
uint32_t elec_bat_elapsed_s = 0;
int32_t elec_bat_charge_start = 0;
// Set when a discharge has emptied the battery; only the start of a charge
// clears it. A flat battery must not come back to life because the discharge
// rate dropped (the TADG supply going with the buses, a starter stopping).
bool elec_bat_flat = false;

// Source states of the network.
uint8_t elec_stby_batt_connected = 0;
uint8_t elec_norm_batt_connected = 0;

// Power sounds and host switches.
uint32_t elec_hum_deadline = 0;
uint8_t elec_host_sync_done = 0;
double elec_extpwr_named_last = 0.0;

constexpr const char* extpwr_named = "airport_extpwr_connected";

// Battery capacities in charge units, and the discharge currents in amperes.
constexpr uint32_t capacity_with_stby = 1800;
constexpr uint32_t capacity_norm_only = 900;
constexpr int8_t current_start = -120;
constexpr int8_t current_tadg = -50;
constexpr int8_t current_base = -10;
constexpr int8_t current_charge_max = 50;

constexpr uint32_t hum_delay_ticks = 98;

bool dc_generator_online() { return elec_gen1_online == 1 || elec_gen2_online == 1; }
bool dc_generation() { return dc_generator_online() || elec_gnd_pwr_on_bus == 1; }

// Whole seconds for a timer start: the integer part, kept inside the 32-bit store.
uint32_t clock_whole_seconds(double clock) {
    if (!(clock > 0.0)) return 0;
    if (clock >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(clock);
}

// Seconds since `start`: a clock that ran backwards gives 0 rather than a
// wrapped, enormous time that would flatten the battery at once.
uint32_t seconds_since(double clock, uint32_t start) {
    const double elapsed = clock - static_cast<double>(start);
    if (!(elapsed > 0.0)) return 0;
    if (elapsed >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(elapsed);
}

int16_t clamp_charge(int64_t charge, uint32_t capacity) {
    if (charge < 0) return 0;
    if (charge > static_cast<int64_t>(capacity)) charge = capacity;
    return static_cast<int16_t>(charge);
}

// =========================================================== master switch

enum MasterElement : unsigned {
    master_pic_off,      // elec_master_sw 0
    master_pic_gnd,      // 1: DC.GND POWER
    master_pic_batt,     // 2: PLANE BATT
    master_gnd_pwr_lamp,
    master_background,
};

enum MasterArea : int { area_plane_batt, area_off, area_dc_gnd_power, area_reset };

int32_t master_click(int area, uint32_t) {
    switch (area) {
    case area_plane_batt: move_switch(elec_master_sw, 2); break;
    case area_off: move_switch(elec_master_sw, 0); break;
    case area_dc_gnd_power: move_switch(elec_master_sw, 1); break;
    default: break; // the RESET button changes nothing that is shown or read
    }
    return 0;
}

void compute_ground_power() {
    host::lookup(mv_eng1_n2_pct);
    host::lookup(mv_eng2_n2_pct);
    host::lookup(mv_on_ground);
    host::lookup(mv_velocity_lateral);
    host::lookup(mv_velocity_longitudinal);
    host::lookup(mv_radio_altitude_m);

    const bool on_ground = mv_value(mv_radio_altitude_m) <= 2.0 || mv_is_on(mv_on_ground);
    const bool an_engine_slow = mv_value(mv_eng1_n2_pct) < 30.0 || mv_value(mv_eng2_n2_pct) < 30.0;
    const double rolling = mv_value(mv_velocity_lateral) + mv_value(mv_velocity_longitudinal);
    const bool standing = rolling >= -2.0 && rolling <= 2.0;

    elec_gnd_pwr_available = on_ground && an_engine_slow && standing;
    elec_gnd_pwr_connected = elec_gnd_pwr_available == 1 && elec_gnd_pwr_request == 1;
    // A request that cannot be served is dropped at once.
    if (elec_gnd_pwr_connected == 0) elec_gnd_pwr_request = 0;
    elec_gnd_pwr_on_bus = elec_gnd_pwr_connected == 1 && elec_master_sw == 1;

    if (!on_ground) return; // airborne above 2 m the named variable is left alone
    elec_extpwr_named_last = host::get_named_variable_value(host::check_named_variable(extpwr_named));
    if (elec_gnd_pwr_connected == 1 && elec_extpwr_named_last == 0.0)
        host::set_named_variable_value(host::check_named_variable(extpwr_named), 1.0);
    else if (elec_gnd_pwr_connected == 0 && elec_extpwr_named_last > 0.0)
        host::set_named_variable_value(host::check_named_variable(extpwr_named), 0.0);
}

constexpr SoundSequence power_sounds{&snd_elecent, &snd_elecmid, &snd_elecsort, hum_delay_ticks};

void run_power_sounds() {
    const bool power = elec_gnd_pwr_on_bus == 1 || elec_gen1_online == 1 || elec_gen2_online == 1 ||
                       elec_alt1_online == 1 || elec_alt2_online == 1;
    snd_sequence_step(power_sounds, elec_hum_snd_state, elec_hum_deadline, power);
}

void master_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_show_one_of(g, master_pic_off, 3, elec_master_sw);
    element_set_visible(g, master_gnd_pwr_lamp, elec_gnd_pwr_connected == 1);
    compute_ground_power();
    run_power_sounds();
}

} // namespace

ZT6K_GAUGE(elec_mas_sw_zt6k, master_callback, master_click,
           gauge::elements(gauge::icon(400, 8, 10, gauge::image::lamp),
                           gauge::icon(401, 8, 10, gauge::image::lamp),
                           gauge::icon(402, 8, 10, gauge::image::lamp),
                           gauge::icon(403, 96, 8, gauge::image::lamp),
                           gauge::static_image(404, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 30, 60, CURSOR_HAND, MOUSE_LEFTSINGLE),     // area_plane_batt
                        gauge::area(30, 0, 30, 60, CURSOR_HAND, MOUSE_LEFTSINGLE),    // area_off
                        gauge::area(60, 0, 30, 60, CURSOR_HAND, MOUSE_LEFTSINGLE),    // area_dc_gnd_power
                        gauge::area(96, 40, 24, 16, CURSOR_HAND, MOUSE_LEFTREPEAT))); // area_reset

namespace {

// ================================================= battery bus and solver

enum BatteryBusElement : unsigned {
    bat_pic_norm, // elec_bat_sw 1
    bat_pic_alt,  // 2
    bat_link_norm_stby,
    bat_link_gen_end,
    bat_conn_norm_battery,
    bat_conn_stby_battery_1,
    bat_conn_stby_battery_2,
    bat_conn_pp22,
    bat_conn_pp21,
    bat_background,
};

int32_t battery_bus_click(int area, uint32_t) {
    move_switch(elec_bat_sw, area == 0 ? 1 : 2);
    return 0;
}

int8_t battery_current() {
    if (elec_norm_batt_connected == 0) return 0;
    const int8_t load = elec_tadg_powered == 1 ? current_tadg : current_base;
    if (elec_commut_batt_sw == 2 && (eng1_starter_engaged == 1 || eng2_starter_engaged == 1) &&
        elec_gnd_pwr_on_bus == 0) {
        elec_bat_charge_timing = 0;
        return current_start;
    }
    if (!dc_generator_online() || elec_commut_batt_sw != 1) {
        elec_bat_charge_timing = 0;
        return load;
    }
    // Charging, tapering to 0 over the last 50 units.
    elec_bat_discharge_timing = 0;
    const int32_t room = static_cast<int32_t>(elec_bat_capacity) - elec_bat_charge;
    if (room >= current_charge_max) return current_charge_max;
    return static_cast<int8_t>(room > 0 ? room : 0);
}

void run_battery() {
    elec_bat_current = battery_current();
    const double clock = seconds_now();

    // A period starts with no time elapsed: its start is taken before the time is measured.
    bool period_started = false;
    if (elec_bat_current < -1 && elec_bat_discharge_timing == 0) {
        elec_bat_timer_start_s = clock_whole_seconds(clock);
        elec_bat_discharge_timing = 1;
        period_started = true;
    }
    if (elec_bat_current > 0 && elec_bat_charge_timing == 0) {
        elec_bat_timer_start_s = clock_whole_seconds(clock);
        elec_bat_charge_start = elec_bat_charge;
        elec_bat_charge_timing = 1;
        elec_bat_flat = false;
        period_started = true;
    }
    // A clock that ran backwards moves the period's start back with it, so the
    // time elapsed carries on from where it stood: measured from the old start
    // it would shrink and hand a discharging battery back its charge.
    const uint32_t elapsed_before = elec_bat_elapsed_s;
    if (!period_started && seconds_since(clock, elec_bat_timer_start_s) < elapsed_before)
        elec_bat_timer_start_s = clock_whole_seconds(clock - static_cast<double>(elapsed_before));
    elec_bat_elapsed_s = seconds_since(clock, elec_bat_timer_start_s);
    const int64_t t = elec_bat_elapsed_s;
    const int64_t capacity = elec_bat_capacity;

    if (elec_bat_discharge_timing == 1 && elec_bat_current < 0) {
        int64_t charge = capacity;
        switch (elec_bat_current) {
        case current_start: charge = capacity - 3 * t; break;
        case current_tadg: charge = capacity - t; break;
        default: charge = capacity - t / 3; break;
        }
        if (charge <= 0) elec_bat_flat = true;
        elec_bat_charge = elec_bat_flat ? 0 : clamp_charge(charge, elec_bat_capacity);
    }
    if (elec_bat_charge_timing == 1 && elec_bat_current > 0)
        elec_bat_charge = clamp_charge(static_cast<int64_t>(elec_bat_charge_start) + t, elec_bat_capacity);

    elec_bat_amp_shown = elec_bat_current;
    if (elec_stby_batt_connected == 1 || elec_commut_batt_sw == 2) elec_stby_bat_amp_shown = elec_bat_current;
}

void compute_generators() {
    host::lookup(mv_eng1_n2_pct);
    host::lookup(mv_eng2_n2_pct);
    const bool electrics_failed = mv_int(mv_fail_electrical) == 1;
    elec_gen1_online = mv_value(mv_eng1_n2_pct) > 20.0 && !electrics_failed && fail_gen1_state == 0 &&
                       elec_gnd_pwr_on_bus == 0 && elec_gen1_sw == 1 && fuel_lh_hp_cock == 1;
    elec_gen2_online = mv_value(mv_eng2_n2_pct) > 20.0 && !electrics_failed && fail_gen2_state == 0 &&
                       elec_gnd_pwr_on_bus == 0 && elec_gen2_sw == 1 && fuel_rh_hp_cock == 1;
}

// What each online generator's ammeter shows: the load shares between the
// generators, and the TR lines take part of it when they carry current.
void compute_generator_ammeters() {
    const bool both = elec_gen1_online == 1 && elec_gen2_online == 1;
    const bool lines_loaded = elec_tr_line1_amp + elec_tr_line2_amp != 0;
    uint8_t amps = 0;
    if (lines_loaded)
        amps = both ? 12 : 24;
    else if (elec_tadg_powered == 1)
        amps = both ? 25 : 45;
    else
        amps = both ? 22 : 40;
    elec_gen1_amp_shown = elec_gen1_online == 1 ? amps : 0;
    elec_gen2_amp_shown = elec_gen2_online == 1 ? amps : 0;
}

uint8_t dc_voltmeter_value() {
    const bool charged = elec_bat_charge > 0;
    switch (elec_dc_volt_sel) {
    case 0: return elec_dc_gen_bus_powered == 1 ? 28 : 0;
    case 1: return elec_gen1_online == 1 ? 28 : 0;
    case 2: return elec_gen2_online == 1 ? 28 : 0;
    case 3:
    case 4: return elec_stby_batt_connected == 1 && charged ? 24 : 0;
    case 5: return elec_master_sw == 2 && charged ? 24 : 0;
    default: return 0;
    }
}

void compute_supply_flags() {
    const bool generation = dc_generation();
    const bool battery_live = elec_norm_batt_connected == 1 && elec_bat_charge > 0;
    const bool tr1 = elec_tr1_online == 1;
    const bool tr2 = elec_tr2_online == 1;

    elec_dc_gen_bus_powered = generation;
    elec_stby_batt_bus_powered = generation || (battery_live && elec_stby_batt_connected == 1);
    elec_norm_batt_bus_powered =
        generation ||
        (battery_live && (elec_bat_sw == 1 || (elec_bat_sw == 2 && elec_stby_batt_connected == 1)));

    const bool fed_from_ground = generation || elec_ac_gnd_pwr_on == 1;
    elec_pp41_powered = fed_from_ground ? 1 : elec_tr1_online;
    elec_pp42_powered = fed_from_ground ? 1 : elec_tr2_online;

    const bool gen1 = elec_gen1_online == 1;
    const bool gen2 = elec_gen2_online == 1;
    elec_pp31_powered = (gen1 && gen2) || ((gen1 || gen2) && (tr1 || tr2));

    uint8_t pp34 = 0;
    if ((gen1 && gen2) || elec_gnd_pwr_on_bus == 1) {
        if (tr1 && tr2) {
            pp34 = 1;
        } else if (tr1 != tr2) {
            host::lookup(mv_on_ground);
            pp34 = mv_is_off(mv_on_ground);
        }
    }
    elec_pp34_powered = pp34;

    elec_radio1_powered = elec_stby_batt_bus_powered;
    elec_radio2_powered = elec_stby_batt_bus_powered == 1 && generation;
    elec_pp21_powered = elec_stby_batt_bus_powered;
    elec_pp22_powered = elec_stby_batt_bus_powered;

    elec_dc_ess_powered =
        elec_norm_batt_bus_powered == 1 || elec_gnd_pwr_on_bus == 1 || elec_ac_gnd_pwr_on == 1 || tr1;
    if (elec_dc_ess_powered == 1) elec_dc_ess_ever_powered = 1;

    elec_dc_volt_shown = dc_voltmeter_value();

    elec_pp32_powered = elec_pp34_powered;
    elec_dc_powered = elec_dc_ess_powered;
}

void show_battery_bus(GAUGEHDR* g) {
    element_set_visible(g, bat_link_norm_stby, elec_dc_gen_bus_powered == 1 && elec_stby_batt_bus_powered == 1);
    element_set_visible(g, bat_link_gen_end, elec_dc_gen_bus_powered == 1);
    element_set_visible(g, bat_conn_norm_battery, elec_master_sw == 2 && elec_norm_batt_bus_powered == 1);
    const bool stby = elec_stby_batt_connected == 1 && elec_stby_batt_bus_powered == 1;
    element_set_visible(g, bat_conn_stby_battery_1, stby);
    element_set_visible(g, bat_conn_stby_battery_2, stby);
    element_set_visible(g, bat_conn_pp22, elec_pp22_powered == 1);
    element_set_visible(g, bat_conn_pp21, elec_pp21_powered == 1);
}

// Brings the host's own electrical switches on, once: events are sent every
// frame until the host reports all five on together, and never again after.
void sync_host_switches() {
    if (elec_host_sync_done == 1) return;
    MODULE_VAR* const states[] = {&mv_battery_switch, &mv_tadg_switch, &mv_master2_switch, &mv_gen1_switch,
                                  &mv_gen2_switch};
    bool all_on = true;
    for (MODULE_VAR* v : states) {
        host::lookup(*v);
        all_on = all_on && mv_is_on(*v);
    }
    const bool wanted[] = {
        elec_stby_batt_connected == 1 || elec_norm_batt_connected == 1,
        elec_tadg_powered == 1,
        elec_master_sw == 2,
        elec_gen1_online == 1 || elec_alt1_online == 1,
        elec_gen2_online == 1 || elec_alt2_online == 1,
    };
    const uint32_t events[] = {key_battery_switch_sync, key_tadg_switch_sync, key_master2_switch_sync,
                               key_gen1_switch_sync, key_gen2_switch_sync};
    for (int i = 0; i < 5; ++i)
        if (wanted[i] && mv_is_off(*states[i])) host::trigger_key_event(events[i], 0);
    if (all_on) elec_host_sync_done = 1;
}

void battery_bus_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_show_one_of(g, bat_pic_norm, 2, elec_bat_sw - 1);
    host::lookup(mv_fail_electrical);

    elec_stby_batt_connected = elec_commut_batt_sw == 1 && elec_master_sw == 2;
    elec_bat_capacity =
        (elec_stby_batt_connected == 1 || elec_commut_batt_sw == 2) ? capacity_with_stby : capacity_norm_only;
    elec_norm_batt_connected = elec_master_sw == 2;

    run_battery();
    compute_generators();
    compute_generator_ammeters();
    compute_supply_flags();
    show_battery_bus(g);
    sync_host_switches();
}

} // namespace

ZT6K_GAUGE(elec_bus_bat_zt6k, battery_bus_callback, battery_bus_click,
           gauge::elements(gauge::icon(410, 130, 90, gauge::image::lamp),
                           gauge::icon(411, 130, 90, gauge::image::lamp),
                           gauge::icon(412, 110, 40, gauge::image::lamp),
                           gauge::icon(413, 20, 40, gauge::image::lamp),
                           gauge::icon(414, 60, 120, gauge::image::lamp),
                           gauge::icon(415, 200, 120, gauge::image::lamp),
                           gauge::icon(416, 240, 120, gauge::image::lamp),
                           gauge::icon(417, 200, 10, gauge::image::lamp),
                           gauge::icon(418, 240, 10, gauge::image::lamp),
                           gauge::static_image(419, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(120, 80, 24, 40, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(144, 80, 24, 40, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ====================================================== battery commutator

enum CommutatorElement : unsigned {
    commut_pic_centre, // 0
    commut_pic_stby,   // 1
    commut_pic_start,  // 2
    commut_background,
};

// The commutator only leaves the centre for one side; it is silent.
int32_t commutator_click(int area, uint32_t) {
    switch (area) {
    case 0:
        if (elec_commut_batt_sw == 0) elec_commut_batt_sw = 1;
        break;
    case 1: elec_commut_batt_sw = 0; break;
    default:
        if (elec_commut_batt_sw == 0) elec_commut_batt_sw = 2;
        break;
    }
    return 0;
}

void commutator_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_show_one_of(g, commut_pic_centre, 3, elec_commut_batt_sw);
}

} // namespace

ZT6K_GAUGE(commut_batt_zt6k, commutator_callback, commutator_click,
           gauge::elements(gauge::icon(420, 20, 30, gauge::image::lamp),
                           gauge::icon(421, 20, 30, gauge::image::lamp),
                           gauge::icon(422, 20, 30, gauge::image::lamp),
                           gauge::static_image(423, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 0, 56, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(20, 30, 56, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(20, 60, 56, 30, CURSOR_HAND, MOUSE_LEFTSINGLE)));

namespace {

// ============================================================ TADG switch

enum TadgElement : unsigned {
    tadg_pic_off,
    tadg_pic_on,
    tadg_off_lamp,
    tadg_background,
};

int32_t tadg_click(int area, uint32_t) {
    if (area == 0) {
        move_switch(elec_tadg_sw, 0);
    } else if (elec_tadg_sw != 1) {
        move_switch(elec_tadg_sw, 1);
        snd_play(snd_cachemetal, SND_ONCE); // the guard closes over the switch
    }
    return 0;
}

void tadg_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (elec_tadg_sw == 1) {
        element_show_one_of(g, tadg_pic_off, 2, 1);
        elec_tadg_powered = elec_dc_powered == 1 || elec_ac_ess1_powered == 1 || elec_ac_ess2_powered == 1;
    } else {
        element_show_one_of(g, tadg_pic_off, 2, 0);
        elec_tadg_powered = 0;
    }
    if (elec_tadg_powered == 1) {
        element_set_visible(g, tadg_off_lamp, false);
        host::lookup(mv_gyro_drift);
        const double drift = mv_value(mv_gyro_drift);
        if (drift >= 50.0 || drift <= -50.0) host::trigger_key_event(key_gyro_align, 0);
    } else {
        element_set_visible(g, tadg_off_lamp, elec_dc_powered == 1);
    }
}

} // namespace

ZT6K_GAUGE(tadg_sw_zt6k, tadg_callback, tadg_click,
           gauge::elements(gauge::icon(424, 20, 30, gauge::image::lamp),
                           gauge::icon(425, 20, 30, gauge::image::lamp),
                           gauge::icon(426, 30, 4, gauge::image::lamp),
                           gauge::static_image(427, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 60, 56, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(20, 30, 56, 30, CURSOR_HAND, MOUSE_LEFTSINGLE)));
