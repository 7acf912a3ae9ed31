// The four hydraulic circuits, modelled here alone (the host has none):
//   green and blue, each fed by two engine-driven pumps behind pump valves;
//   red, the emergency circuit with an electric pump (brakes, emergency gear
//   extension, emergency flap drive);
//   yellow, the servo circuit with two electric pumps started from the servo panel.
// Six gauges: the reservoir levels, one pressure gauge per circuit and the
// low-level and overheat lights. Each circuit is computed in its own gauge's
// callback, so readers see this frame's pressure or the last one by gauge order.
//
// Reads the supply flags `elec_dc_powered`, `elec_stby_batt_bus_powered`,
// `elec_ac_press_ind_powered`, `elec_ac_level_ind_powered`; the servo-panel
// bytes `hyd_yellow_pump_sw`, `hyd_yellow_pump1_run`, `hyd_yellow_pump2_run`,
// `hyd_emerg_gear_lever`, `flaps_emerg_sel`; the failures `fail_hyd_green_circuit`,
// `fail_hyd_green_leak`, `hyd_green_pump1_failed`, `hyd_green_pump2_failed`;
// the test bytes; host engine N2, gear, flaps, spoiler, ground, brake and
// parking-brake values.
// Writes the pressures `hyd_green_press`, `hyd_blue_press`, `hyd_red_press`,
// `hyd_yellow_pump1_press`, `hyd_yellow_pump2_press`, the pump switches, the
// pump-failed flags (set by their timers), `hyd_green_level_lamp`,
// `hyd_blue_level_lamp` and the test bytes (their buttons).
#include <cmath>

#include "startup/failures.h"
#include "systems/power_hydraulics/electrical_converters.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"
#include "systems/power_hydraulics/servo_panel.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/sound.h"

namespace {

// Engine-driven pumps of the green and blue circuits.
uint8_t hyd_green_pump1_valve = 1; // 0 closed, 2 commanded open, 1 open
uint8_t hyd_green_pump2_valve = 1;
uint8_t hyd_blue_pump1_valve = 1;
uint8_t hyd_blue_pump2_valve = 1;
uint16_t hyd_green_pump1_press = 0;
uint16_t hyd_green_pump2_press = 0;
uint16_t hyd_blue_pump1_press = 0;
uint16_t hyd_blue_pump2_press = 0;
uint8_t hyd_green_pump1_peaked = 0;
uint8_t hyd_green_pump2_peaked = 0;
uint8_t hyd_blue_pump1_peaked = 0;
uint8_t hyd_blue_pump2_peaked = 0;
int32_t hyd_green_pump1_fail_deadline = 0;
int32_t hyd_green_pump2_fail_deadline = 0;
int32_t hyd_blue_pump1_fail_deadline = 0;
int32_t hyd_blue_pump2_fail_deadline = 0;
uint8_t hyd_green_pump1_fail_armed = 0;
uint8_t hyd_green_pump2_fail_armed = 0;
uint8_t hyd_blue_pump1_fail_armed = 0;
uint8_t hyd_blue_pump2_fail_armed = 0;
uint8_t hyd_blue_pump1_failed = 0;
uint8_t hyd_blue_pump2_failed = 0;

// Reservoirs. Only the green level moves; the others stay at their fill.
int16_t hyd_green_level = 60;
int16_t hyd_blue_level = 60;
uint16_t hyd_red_level = 40;
uint16_t hyd_yellow1_level = 40;
uint16_t hyd_yellow2_level = 40;
uint32_t hyd_green_leak_level = 60;
uint32_t hyd_green_leak_flap_mark = 0;

// Needle values.
uint16_t hyd_green_level_shown = 60;
uint16_t hyd_blue_level_shown = 60;
uint16_t hyd_green_press_shown = 0;
uint16_t hyd_blue_press_shown = 0;
uint16_t hyd_red_press_shown = 0;
uint16_t hyd_yellow_press_shown = 0;

// Red circuit.
uint8_t hyd_red_pump_sw = 0; // 0 off, 1 and 2 on
uint8_t hyd_red_run_count = 0;
uint8_t hyd_red_brake_use = 0; // 0 released, 1 applied and not yet paid for, 2 paid for
uint8_t hyd_red_peaked = 0;
uint8_t hyd_red_lamp_state = 0; // 0 idle, 1 delivering, 2 relieving
uint8_t hyd_red_flaps_moving = 0;
int32_t hyd_red_sample_deadline = 0;
uint8_t hyd_red_sample_armed = 0;
float hyd_red_sample_flaps = 0.0f;

// Yellow circuit.
uint8_t hyd_yellow_sel = 1;
uint16_t hyd_yellow_press = 0;
uint8_t hyd_yellow_pump1_peaked = 0;
uint8_t hyd_yellow_pump2_peaked = 0;
uint8_t hyd_yellow_pump1_lamp = 0; // 0 idle, 1 delivering, 2 relieving
uint8_t hyd_yellow_pump2_lamp = 0;


// Pressures are unsigned: every fall stops at 0.
uint16_t fall(uint16_t p, uint16_t step) { return p < step ? 0 : static_cast<uint16_t>(p - step); }
uint16_t rise(uint16_t p, uint16_t step) { return static_cast<uint16_t>(p + step); }

// Pictures of a needle dial: the bitmap fixes the angles, the table the marks.
constexpr NONLINEARITY pressure_dial[] = {
    {20, 62, 0, 0}, {14, 30, 1000, 0}, {40, 10, 2000, 0}, {70, 24, 3000, 0}, {76, 58, 4000, 0},
};
constexpr NONLINEARITY level_dial_left[] = {
    {12, 14, 70, 0}, {16, 26, 60, 0}, {20, 38, 50, 0}, {24, 52, 20, 0}, {22, 64, 10, 0}, {18, 76, 0, 0},
};
constexpr NONLINEARITY level_dial_right[] = {
    {96, 76, 0, 0}, {92, 64, 10, 0}, {90, 52, 20, 0}, {94, 26, 60, 0}, {98, 14, 70, 0},
};
constexpr int32_t needle_speed = 6;

// Every pressure gauge has its needle pivot at the same height.
constexpr gauge::ElementSpec pressure_needle_at(uint32_t resource, int32_t x, ElementCallback value) {
    return gauge::needle({resource, x, 40, 4, 28, gauge::image::lit, 0, value, needle_speed}, pressure_dial);
}

// ================================================================ reservoir levels
// vormelik hydrau_level_zt6k

enum LevelElement : unsigned { green_level_needle, blue_level_needle, level_background };

double green_level_value(ELEMENT_HEADER*) { return hyd_green_level_shown; }
double blue_level_value(ELEMENT_HEADER*) { return hyd_blue_level_shown; }

// The gear legs hold fluid while they are up: the reservoir reads lower.
double level_gain_from_gear(double g) { return g * 0.0001 * 83 * 0.1; }

int16_t green_level_without_leak(double g) {
    if (g < 3000) return 50;
    if (g <= 12000) return static_cast<int16_t>(to_i32(50 + level_gain_from_gear(g)));
    return 60;
}

// Each flap extension of more than a degree beyond the last step loses 3 units.
void step_green_leak() {
    host::lookup(mv_flaps_lh_deg);
    const double flaps = mv_value(mv_flaps_lh_deg);
    if (flaps == 0.0) {
        hyd_green_leak_flap_mark = 0;
    } else if (flaps > static_cast<double>(hyd_green_leak_flap_mark) + 1) {
        hyd_green_leak_level = hyd_green_leak_level < 3 ? 0 : hyd_green_leak_level - 3;
        hyd_green_leak_flap_mark = to_u32(flaps);
    }
}

int16_t green_level_with_leak(double g) {
    host::lookup(mv_spoiler_lh_pos);
    const uint32_t leak = hyd_green_leak_level;
    if (mv_value(mv_spoiler_lh_pos) > 16000) return 15;
    if (leak < 15) return 15;
    if (g < 3000) return static_cast<int16_t>(leak);
    if (leak >= 50) return 60;
    if (g <= 12000) return static_cast<int16_t>(to_i32(leak + level_gain_from_gear(g)));
    return static_cast<int16_t>(leak + 10);
}

void level_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (elec_ac_level_ind_powered == 1) {
        hyd_green_level_shown = static_cast<uint16_t>(hyd_green_level);
        hyd_blue_level_shown = static_cast<uint16_t>(hyd_blue_level);
    }
    host::lookup(mv_gear_pos_b);
    const double g = mv_value(mv_gear_pos_b);
    if (fail_hyd_green_leak != 1) {
        hyd_green_leak_level = 60;
        hyd_green_level = fail_hyd_green_circuit == 1 ? 15 : green_level_without_leak(g);
        return;
    }
    step_green_leak();
    const int16_t leaking = green_level_with_leak(g);
    // A circuit failure empties the reservoir whatever the leak has left.
    hyd_green_level = fail_hyd_green_circuit == 1 ? 15 : leaking;
}

} // namespace

ZT6K_GAUGE(hydrau_level_zt6k, level_callback, nullptr,
           gauge::elements(gauge::needle({1101, 30, 45, 4, 30, gauge::image::lit, 0, green_level_value, needle_speed},
                                         level_dial_left),
                           gauge::needle({1102, 84, 45, 4, 30, gauge::image::lit, 0, blue_level_value, needle_speed},
                                         level_dial_right),
                           gauge::static_image(1100, 0, 0, gauge::image::plain)),
           gauge::no_areas);

namespace {

// ================================================================ green and blue circuits
// vormelik hydrau_greenpress_zt6k, vormelik hydrau_bluepress_zt6k

constexpr uint16_t pump_ramp_step = 30;
constexpr uint16_t pump_decay_step = 15;
constexpr uint16_t pump_peak = 2550;
constexpr uint16_t pump_settled = 2500;
constexpr uint16_t pump_low_light_below = 1751;
constexpr double pump_fail_ticks = 32400; // half an hour against a closed valve

struct EnginePump {
    uint8_t& sw; // 0 off, 1 on with the guard open, 2 on with the guard closed
    uint8_t& valve;
    uint16_t& press;
    uint8_t& peaked;
    int32_t& fail_deadline;
    uint8_t& fail_armed;
    uint8_t& failed;
    MODULE_VAR& engine_n2;
};

struct EngineCircuit {
    EnginePump pumps[2];
    const int16_t& level;
    int16_t min_level;        // a pump turns only from this reservoir level up
    bool pumps_behind_valves; // green: a pump builds pressure only through its open valve
    uint16_t& press;
    uint16_t& shown;
};

constexpr uint8_t valve_closed = 0;
constexpr uint8_t valve_open = 1;
constexpr uint8_t valve_commanded = 2;

const EngineCircuit green_circuit = {
    {{hyd_green_pump1_sw, hyd_green_pump1_valve, hyd_green_pump1_press, hyd_green_pump1_peaked,
      hyd_green_pump1_fail_deadline, hyd_green_pump1_fail_armed, hyd_green_pump1_failed, mv_eng1_n2_pct},
     {hyd_green_pump2_sw, hyd_green_pump2_valve, hyd_green_pump2_press, hyd_green_pump2_peaked,
      hyd_green_pump2_fail_deadline, hyd_green_pump2_fail_armed, hyd_green_pump2_failed, mv_eng2_n2_pct}},
    hyd_green_level,
    21,
    true,
    hyd_green_press,
    hyd_green_press_shown,
};

const EngineCircuit blue_circuit = {
    {{hyd_blue_pump1_sw, hyd_blue_pump1_valve, hyd_blue_pump1_press, hyd_blue_pump1_peaked,
      hyd_blue_pump1_fail_deadline, hyd_blue_pump1_fail_armed, hyd_blue_pump1_failed, mv_eng1_n2_pct},
     {hyd_blue_pump2_sw, hyd_blue_pump2_valve, hyd_blue_pump2_press, hyd_blue_pump2_peaked,
      hyd_blue_pump2_fail_deadline, hyd_blue_pump2_fail_armed, hyd_blue_pump2_failed, mv_eng2_n2_pct}},
    hyd_blue_level,
    20,
    false,
    hyd_blue_press,
    hyd_blue_press_shown,
};

// Elements of either pressure gauge: the needle, then per pump its switch in
// three positions, its valve pictures and its low-pressure light.
enum PumpPicture : unsigned {
    switch_off,
    switch_on_guard_open,
    switch_guarded,
    valve_open_pic,
    valve_closed_pic,
    low_press_light,
    pump_pictures,
};
constexpr unsigned pressure_needle = 0;
constexpr unsigned pump_first(int pump) { return 1 + pump * pump_pictures; }

void decay_pump(const EnginePump& p) {
    p.press = fall(p.press, pump_decay_step);
    if (p.press < pump_decay_step) p.peaked = 0;
}

// Rises to 2550, then settles back to 2500 and stays there.
void drive_pump(const EnginePump& p) {
    if (p.press < pump_peak && !p.peaked) {
        p.press = rise(p.press, pump_ramp_step);
        return;
    }
    p.peaked = 1;
    p.press = p.press < pump_settled + 1 ? pump_settled : fall(p.press, pump_decay_step);
}

void move_valve(const EnginePump& p, bool dc) {
    if (p.sw == 0) {
        if (dc) p.valve = valve_closed;
    } else if (p.valve == valve_closed) {
        p.valve = valve_commanded;
    } else if (p.valve == valve_commanded && dc) {
        p.valve = valve_open;
    }
}

// A pump driven against its closed valve fails after the timer runs out. Only
// an open valve or a pump at rest stops the timer: a valve commanded open
// without DC power has not opened, so the timer keeps its deadline meanwhile.
void run_fail_timer(const EnginePump& p) {
    if (p.press == 0 || p.valve == valve_open) {
        p.fail_armed = 0;
        return;
    }
    if (p.valve != valve_closed) return;
    if (!p.fail_armed) {
        tick_timer_arm(p.fail_deadline, p.fail_armed, pump_fail_ticks);
    } else if (tick_timer_due(p.fail_deadline)) {
        p.failed = 1;
        p.fail_armed = 0;
    }
}

uint16_t circuit_pressure(const EngineCircuit& c) {
    const EnginePump& a = c.pumps[0];
    const EnginePump& b = c.pumps[1];
    if (c.pumps_behind_valves) return a.press > b.press ? a.press : b.press;
    // Only what passes an open valve reaches the circuit: the highest of those
    // pumps, or a slow bleed-down when every valve is shut.
    const bool a_open = a.valve == valve_open;
    const bool b_open = b.valve == valve_open;
    if (a_open && b_open) return a.press > b.press ? a.press : b.press;
    if (a_open) return a.press;
    if (b_open) return b.press;
    return fall(c.press, pump_decay_step);
}

void run_engine_circuit(const EngineCircuit& c, GAUGEHDR* gauge) {
    // The needle shows last frame's pressure, and nothing without its supply.
    c.shown = elec_ac_press_ind_powered == 1 ? c.press : 0;
    const bool dc = elec_dc_powered == 1;
    for (int i = 0; i < 2; ++i) {
        const EnginePump& p = c.pumps[i];
        const unsigned first = pump_first(i);
        element_show_one_of(gauge, first + switch_off, 3, p.sw);
        move_valve(p, dc);
        host::lookup(p.engine_n2);
        const bool engine_turning = mv_value(p.engine_n2) >= 20.0;
        const bool fed = c.level >= c.min_level && !p.failed;
        const bool through_valve = !c.pumps_behind_valves || p.valve == valve_open;
        if (through_valve && engine_turning && fed)
            drive_pump(p);
        else
            decay_pump(p);
        run_fail_timer(p);
        element_set_visible(gauge, first + valve_open_pic, dc && p.valve == valve_open);
        element_set_visible(gauge, first + valve_closed_pic, dc && p.valve != valve_open);
        element_set_visible(gauge, first + low_press_light, dc && p.press < pump_low_light_below);
    }
    c.press = circuit_pressure(c);
}

// Guarded pump switch. Upper half: off -> on, then the guard closes over it.
// Lower half: the guard opens silently, then the switch goes off.
void pump_switch_up(uint8_t& sw) {
    if (sw == 0) {
        sw = 1;
        snd_play(snd_click, SND_ONCE);
    } else if (sw == 1) {
        sw = 2;
        snd_play(snd_cachemetal, SND_ONCE);
    }
}

void pump_switch_down(uint8_t& sw) {
    if (sw == 2) {
        sw = 1;
    } else if (sw == 1) {
        sw = 0;
        snd_play(snd_click, SND_ONCE);
    }
}

// Areas: pump 1 upper, pump 1 lower, pump 2 upper, pump 2 lower.
template <const EngineCircuit& C>
int32_t pump_switch_click(int area, uint32_t) {
    uint8_t& sw = C.pumps[area / 2].sw;
    if (area % 2 == 0)
        pump_switch_up(sw);
    else
        pump_switch_down(sw);
    return 0;
}

template <const EngineCircuit& C>
double pressure_value(ELEMENT_HEADER*) {
    return C.shown;
}

template <const EngineCircuit& C>
void engine_circuit_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    run_engine_circuit(C, gauge);
}

constexpr std::array<gauge::ElementSpec, 6> pump_elements(uint32_t first_bitmap, int32_t x) {
    return {
        gauge::icon(first_bitmap, x, 70, gauge::image::lamp),
        gauge::icon(first_bitmap + 1, x, 70, gauge::image::lamp),
        gauge::icon(first_bitmap + 2, x, 66, gauge::image::plain), // the switches start guarded on
        gauge::icon(first_bitmap + 3, x, 104, gauge::image::lamp),
        gauge::icon(first_bitmap + 4, x, 104, gauge::image::lamp),
        gauge::icon(first_bitmap + 5, x, 120, gauge::image::lamp),
    };
}

template <const EngineCircuit& C>
constexpr std::array<gauge::ElementSpec, 14> engine_circuit_elements(uint32_t bitmap_base) {
    const auto pump1 = pump_elements(bitmap_base + 2, 8);
    const auto pump2 = pump_elements(bitmap_base + 8, 56);
    std::array<gauge::ElementSpec, 14> e{};
    e[pressure_needle] = pressure_needle_at(bitmap_base + 1, 48, pressure_value<C>);
    for (unsigned i = 0; i < pump_pictures; ++i) {
        e[pump_first(0) + i] = pump1[i];
        e[pump_first(1) + i] = pump2[i];
    }
    e[13] = gauge::static_image(bitmap_base, 0, 0, gauge::image::plain);
    return e;
}

// The same switches on both gauges, in the order pump_switch_click reads them.
constexpr auto pump_switch_areas =
    gauge::areas(gauge::area(8, 66, 30, 14, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                 gauge::area(8, 80, 30, 14, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                 gauge::area(56, 66, 30, 14, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                 gauge::area(56, 80, 30, 14, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(hydrau_greenpress_zt6k, engine_circuit_callback<green_circuit>, pump_switch_click<green_circuit>,
           engine_circuit_elements<green_circuit>(1110), pump_switch_areas);
ZT6K_GAUGE(hydrau_bluepress_zt6k, engine_circuit_callback<blue_circuit>, pump_switch_click<blue_circuit>,
           engine_circuit_elements<blue_circuit>(1130), pump_switch_areas);

namespace {

// ================================================================ red circuit
// vormelik hydrau_redpress_zt6k

enum RedElement : unsigned { red_needle, red_switch_off, red_switch_1, red_switch_2, red_pump_light, red_background };

constexpr uint8_t red_run_full = 30;
constexpr uint8_t lamp_idle = 0;
constexpr uint8_t lamp_delivering = 1;
constexpr uint8_t lamp_relieving = 2;
constexpr uint16_t red_brake_cost = 50;

double red_pressure_value(ELEMENT_HEADER*) { return hyd_red_press_shown; }

// Areas: left, middle, right.
int32_t red_switch_click(int area, uint32_t) {
    static constexpr uint8_t position_of_area[] = {1, 0, 2}; // left, middle, right
    move_switch(hyd_red_pump_sw, position_of_area[area]);
    return 0;
}

void update_red_run_count() {
    if (hyd_red_pump_sw == 0) {
        if (hyd_red_run_count > 0) --hyd_red_run_count;
    } else if (elec_dc_powered == 1 && hyd_red_run_count < red_run_full) {
        ++hyd_red_run_count;
    }
}

void update_red_brake_use() {
    host::lookup(mv_on_ground);
    host::lookup(mv_brake_lh);
    host::lookup(mv_parking_brake);
    const double brake = mv_value(mv_brake_lh);
    if (brake <= 8000)
        hyd_red_brake_use = 0;
    else if (mv_is_on(mv_on_ground) && hyd_red_brake_use == 0 && mv_value(mv_parking_brake) == 0.0)
        hyd_red_brake_use = 1;
}

// Tells whether the emergency flaps are moving, from the angle over 30 ticks:
// the sample closes on the first tick after they have passed.
constexpr double flaps_sample_ticks = 30;

void sample_emergency_flaps() {
    if (flaps_emerg_sel != 1 && flaps_emerg_sel != 2) {
        hyd_red_flaps_moving = 0;
        hyd_red_sample_armed = 0;
        hyd_red_sample_deadline = 0;
        hyd_red_sample_flaps = 0.0f;
        return;
    }
    host::lookup(mv_flaps_lh_deg);
    const double flaps = mv_value(mv_flaps_lh_deg);
    if (!hyd_red_sample_armed) {
        tick_timer_arm(hyd_red_sample_deadline, hyd_red_sample_armed, flaps_sample_ticks + 1);
        hyd_red_sample_flaps = static_cast<float>(flaps);
    } else if (tick_timer_due(hyd_red_sample_deadline)) {
        hyd_red_flaps_moving = std::fabs(flaps - static_cast<double>(hyd_red_sample_flaps)) > 0.1 ? 1 : 0;
        hyd_red_sample_armed = 0;
    }
}

// Holds the pressure at `target` within its band, building up by 15 from below
// and relieving by `relief` from above.
struct RedTarget {
    uint16_t target, band_low, band_high, relief;
    uint8_t lamp_in_band, lamp_above;
    bool lamp_in_band_kept; // the band leaves the lamp as it was
};

void hold_red_target(const RedTarget& t) {
    if (hyd_red_press < t.band_low) {
        hyd_red_press = rise(hyd_red_press, 15);
        hyd_red_lamp_state = lamp_delivering;
    } else if (hyd_red_press < t.band_high) {
        hyd_red_press = t.target;
        if (!t.lamp_in_band_kept) hyd_red_lamp_state = t.lamp_in_band;
    } else {
        hyd_red_press = fall(hyd_red_press, t.relief);
        hyd_red_lamp_state = t.lamp_above;
    }
}

void deliver_red() {
    sample_emergency_flaps();
    if (hyd_red_brake_use == 1) {
        hyd_red_press = fall(hyd_red_press, red_brake_cost);
        hyd_red_brake_use = 2;
        return;
    }
    if (hyd_red_press < 2471 && !hyd_red_peaked && hyd_red_brake_use == 0) {
        hyd_red_lamp_state = lamp_delivering;
        hyd_red_press = rise(hyd_red_press, 30);
        return;
    }
    if (hyd_red_press >= 2471) hyd_red_peaked = 1;
    host::lookup(mv_gear_pos_b);
    const double g = mv_value(mv_gear_pos_b);
    static constexpr RedTarget emergency_gear = {1500, 1471, 1550, 50, lamp_idle, lamp_relieving, true};
    static constexpr RedTarget emergency_flaps = {1000, 986, 1050, 50, lamp_idle, lamp_relieving, true};
    static constexpr RedTarget normal = {2500, 2486, 2515, 15, lamp_idle, lamp_idle, false};
    if (g > 10 && g <= 16100 && hyd_emerg_gear_lever == 1)
        hold_red_target(emergency_gear);
    else if (hyd_red_flaps_moving == 1)
        hold_red_target(emergency_flaps);
    else
        hold_red_target(normal);
}

void red_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (elec_ac_press_ind_powered == 1) hyd_red_press_shown = hyd_red_press;
    element_show_one_of(gauge, red_switch_off, 3, hyd_red_pump_sw);
    update_red_run_count();
    update_red_brake_use();
    // The electric pump delivers only while its run counter passes 1 and 2.
    const bool delivering = (hyd_red_run_count == 1 || hyd_red_run_count == 2) && hyd_red_level > 19;
    if (delivering) {
        deliver_red();
    } else {
        hyd_red_lamp_state = lamp_idle;
        hyd_red_peaked = 0;
        // With green pressure the brakes cost the red circuit nothing.
        if (hyd_red_brake_use == 1 && hyd_green_press < 1750) {
            hyd_red_press = fall(hyd_red_press, red_brake_cost);
            hyd_red_brake_use = 2;
        }
    }
    const bool lit = (hyd_red_lamp_state == lamp_relieving && hyd_red_press < 2000) ||
                     (hyd_red_lamp_state == lamp_delivering && hyd_red_press < 2500);
    element_set_visible(gauge, red_pump_light, elec_dc_powered == 1 && lit);
}

} // namespace

ZT6K_GAUGE(hydrau_redpress_zt6k, red_callback, red_switch_click,
           gauge::elements(pressure_needle_at(1151, 52, red_pressure_value),
                           gauge::icon(1152, 36, 74, gauge::image::plain),
                           gauge::icon(1153, 36, 74, gauge::image::lamp),
                           gauge::icon(1154, 36, 74, gauge::image::lamp),
                           gauge::icon(1155, 40, 110, gauge::image::lamp),
                           gauge::static_image(1150, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 70, 22, 24, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(42, 70, 22, 24, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(64, 70, 22, 24, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE)));

namespace {

// ================================================================ yellow circuit
// vormelik hydrau_yellowpress_zt6k

enum YellowElement : unsigned { yellow_needle, yellow_sel_1, yellow_sel_2, yellow_pump_light, yellow_background };

struct YellowPump {
    const uint8_t& run;
    const uint16_t& level;
    uint8_t pre_position; // servo-panel position that keeps this pump primed at 500 psi
    uint16_t& press;
    uint8_t& peaked;
    uint8_t& lamp;
};

const YellowPump yellow_pumps[2] = {
    {hyd_yellow_pump1_run, hyd_yellow1_level, 3, hyd_yellow_pump1_press, hyd_yellow_pump1_peaked, hyd_yellow_pump1_lamp},
    {hyd_yellow_pump2_run, hyd_yellow2_level, 1, hyd_yellow_pump2_press, hyd_yellow_pump2_peaked, hyd_yellow_pump2_lamp},
};

void run_yellow_pump(const YellowPump& p, bool green_lost) {
    if (p.run == 1 && p.level > 19) {
        if (p.press < 2471 && !p.peaked) {
            p.lamp = lamp_delivering;
            p.press = rise(p.press, 30);
        } else if (green_lost) {
            // Carrying the servos alone, the pump cycles between 2000 and the top of its ramp.
            if (p.press < 2005) {
                p.press = 2000;
                p.lamp = lamp_delivering;
                p.peaked = 0;
            } else {
                p.press = fall(p.press, 5);
                p.lamp = lamp_relieving;
                p.peaked = 1;
            }
        } else {
            p.press = 2500;
            p.lamp = lamp_idle;
        }
        return;
    }
    p.lamp = lamp_idle;
    if (!green_lost) return; // the green circuit holds the yellow pressure up
    if (hyd_yellow_pump_sw == p.pre_position) {
        if (p.press < 485) {
            p.press = 0;
            p.peaked = 0;
        } else if (p.press < 515) {
            p.press = 500;
            p.peaked = 0;
        } else {
            p.press = fall(p.press, 15);
        }
    } else {
        p.press = fall(p.press, 15);
        if (p.press < 15) p.peaked = 0;
    }
}

double yellow_pressure_value(ELEMENT_HEADER*) { return hyd_yellow_press_shown; }

int32_t yellow_sel_click(int area, uint32_t) {
    move_switch(hyd_yellow_sel, area == 0 ? 1 : 2);
    return 0;
}

void yellow_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    hyd_yellow_press_shown = hyd_yellow_press;
    element_set_visible(gauge, yellow_sel_1, hyd_yellow_sel == 1);
    element_set_visible(gauge, yellow_sel_2, hyd_yellow_sel == 2);
    const bool green_lost = hyd_green_press < 1750;
    for (const YellowPump& p : yellow_pumps) run_yellow_pump(p, green_lost);
    hyd_yellow_press = hyd_yellow_pump2_press != 0 ? hyd_yellow_pump2_press : hyd_yellow_pump1_press;
    const bool delivering = hyd_yellow_pump1_lamp == lamp_delivering || hyd_yellow_pump2_lamp == lamp_delivering;
    element_set_visible(gauge, yellow_pump_light,
                        elec_stby_batt_bus_powered == 1 && hyd_yellow_press < 2500 && delivering);
}

} // namespace

ZT6K_GAUGE(hydrau_yellowpress_zt6k, yellow_callback, yellow_sel_click,
           gauge::elements(pressure_needle_at(1161, 52, yellow_pressure_value),
                           gauge::icon(1162, 36, 74, gauge::image::plain),
                           gauge::icon(1163, 36, 74, gauge::image::lamp),
                           gauge::icon(1164, 40, 110, gauge::image::lamp),
                           gauge::static_image(1160, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(20, 70, 33, 24, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(53, 70, 33, 24, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE)));

namespace {

// ================================================================ low-level and overheat lights
// vormelik hydrau_warnlights_zt6k

enum WarnLightElement : unsigned { green_low_level, blue_low_level, lh_overheat, rh_overheat, warnlights_background };

uint8_t* const light_tests[] = {&hyd_green_level_test, &hyd_blue_level_test, &hyd_lh_overheat_test,
                                &hyd_rh_overheat_test};

// A TEST button lights its lamp until the next press; an acknowledged level
// test (2) is cleared by it.
int32_t light_test_click(int area, uint32_t) {
    uint8_t& test = *light_tests[area];
    test = test == 0 ? 1 : 0;
    return 0;
}

void warnlights_callback(GAUGEHDR* gauge, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    const bool dc = elec_dc_powered == 1;
    hyd_green_level_lamp = dc && (hyd_green_level < 20 || hyd_green_level_test != 0) ? 1 : 0;
    hyd_blue_level_lamp = dc && (hyd_blue_level < 20 || hyd_blue_level_test != 0) ? 1 : 0;
    element_set_visible(gauge, green_low_level, hyd_green_level_lamp == 1);
    element_set_visible(gauge, blue_low_level, hyd_blue_level_lamp == 1);
    // No overheat condition exists: only the tests light these.
    element_set_visible(gauge, lh_overheat, dc && hyd_lh_overheat_test == 1);
    element_set_visible(gauge, rh_overheat, dc && hyd_rh_overheat_test == 1);
}

} // namespace

ZT6K_GAUGE(hydrau_warnlights_zt6k, warnlights_callback, light_test_click,
           gauge::elements(gauge::icon(1171, 8, 8, gauge::image::lamp),
                           gauge::icon(1172, 52, 8, gauge::image::lamp),
                           gauge::icon(1173, 100, 8, gauge::image::lamp),
                           gauge::icon(1174, 144, 8, gauge::image::lamp),
                           gauge::static_image(1170, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(8, 8, 38, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(52, 8, 38, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(100, 8, 38, 30, CURSOR_HAND, MOUSE_LEFTSINGLE),
                        gauge::area(144, 8, 38, 30, CURSOR_HAND, MOUSE_LEFTSINGLE)));
