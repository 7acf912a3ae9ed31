// The start and failures panel, vormelik failures_zt6k, and its failure
// scheduler.
//
// Each row is switched ON (selected, 2) or OFF (0, at once) and becomes active
// (1) only when VALID is pressed; VALID lights while a row waits. Six rows
// wait for a delay in minutes counted from VALID, three of them also for a
// minimum airspeed; the others act at once. The five start rows are the
// presets of start_presets.cpp, run here after the pictures and the row sum.
//
// Reads the clock, airspeed, left flap angle and the host engine failures.
// Writes the rows, settings and scheduler bytes of failures.h, the generator
// and green-circuit failure states, `hyd_green_pump1_failed`,
// `hyd_green_pump2_failed`, `eng1_fire_state` and `eng2_fire_state`; sends
// `key_eng1_fail_toggle` and `key_eng2_fail_toggle`.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "contract/key_events.h"
#include "contract/panel_windows.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "startup/failures.h"
#include "startup/start_presets.h"
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/power_hydraulics/hydraulics.h"

namespace {

constexpr uint8_t row_off = 0;
constexpr uint8_t row_active = 1;
constexpr uint8_t row_selected = 2;

bool lit(uint8_t row) { return row == row_active || row == row_selected; }

// ---------------------------------------------------------------- timed rows

struct TimedRow {
    uint8_t& row;
    uint8_t& delay_min;
    uint32_t& start_s;
    uint8_t& shown_min;
};
// Rows 3, 4, 5, 7, 8, 10, in the order they are worked.
enum TimedIndex : unsigned { timed_eng1, timed_eng1_fire, timed_eng2, timed_gen1, timed_gen2, timed_green };
const TimedRow timed_rows[] = {
    {fail_eng1_arm, fail_eng1_delay_min, fail_eng1_start_s, fail_eng1_shown_min},
    {fail_eng1_fire_arm, fail_eng1_fire_delay_min, fail_eng1_fire_start_s, fail_eng1_fire_shown_min},
    {fail_eng2_arm, fail_eng2_delay_min, fail_eng2_start_s, fail_eng2_shown_min},
    {fail_gen1_arm, fail_gen1_delay_min, fail_gen1_start_s, fail_gen1_shown_min},
    {fail_gen2_arm, fail_gen2_delay_min, fail_gen2_start_s, fail_gen2_shown_min},
    {fail_hyd_green_arm, fail_hyd_green_delay_min, fail_hyd_green_start_s, fail_hyd_green_shown_min},
};

// The clock second at which a row falls due, in 64 bits: no delay or stamp can wrap it.
int64_t due_at_s(const TimedRow& t) { return int64_t{t.delay_min} * 60 + int64_t{t.start_s}; }
bool due(const TimedRow& t, double clock) { return static_cast<double>(due_at_s(t)) <= clock; }

// Whole seconds of the clock for a start stamp; a clock before the start of
// the simulation (or no clock at all) stamps 0.
uint32_t clock_stamp(double clock) {
    if (!(clock > 0.0)) return 0;
    if (clock >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(clock);
}

// The integer part of a minutes count, held inside what a byte shows.
uint8_t minutes_byte(double minutes) {
    if (!(minutes > 0.0)) return 0;
    if (minutes >= 255.0) return 255;
    return static_cast<uint8_t>(minutes);
}

void show_minutes(const TimedRow& t, double clock) {
    if (t.row != row_active) {
        t.shown_min = t.delay_min;
    } else if (!due(t, clock) && t.shown_min > 0) {
        const double whole_start_min = static_cast<double>(t.start_s / 60);
        t.shown_min = minutes_byte(t.delay_min - (clock / 60.0 - whole_start_min) + 0.99);
    }
}

// ---------------------------------------------------------------- rows, in the panel's order

uint8_t* const all_rows[] = {
    &start_easy_state,   &start_cold_state,  &fail_eng1_arm,          &fail_eng1_fire_arm,
    &fail_eng2_arm,      &start_engines_auto_state, &fail_gen1_arm,   &fail_gen2_arm,
    &start_elec_auto_state, &fail_hyd_green_arm, &start_hydair_auto_state, &fail_events1_arm,
    &fail_events2_arm,   &fail_random_arm,   &fail_cancel_all_arm,
};

// The order VALID works them in: the start rows first, then the failures.
uint8_t* const valid_order[] = {
    &start_easy_state, &start_cold_state, &start_engines_auto_state, &start_elec_auto_state,
    &start_hydair_auto_state, &fail_eng1_arm, &fail_eng1_fire_arm, &fail_eng2_arm, &fail_gen1_arm,
    &fail_gen2_arm, &fail_hyd_green_arm, &fail_events1_arm, &fail_events2_arm, &fail_random_arm,
    &fail_cancel_all_arm,
};

// ---------------------------------------------------------------- elements

constexpr unsigned string_count = 9;
constexpr unsigned first_picture = 9;
constexpr unsigned picture_count = 25;
constexpr unsigned panel_picture = first_picture + picture_count;

// What each delay or speed field shows, in element order.
uint8_t* const field_bytes[string_count] = {
    &fail_hyd_green_shown_min, &fail_gen1_shown_min,     &fail_gen2_shown_min,
    &fail_eng2_speed_kt,       &fail_eng2_shown_min,     &fail_eng1_fire_speed_kt,
    &fail_eng1_fire_shown_min, &fail_eng1_speed_kt,      &fail_eng1_shown_min,
};

template <unsigned Field>
double field_string(ELEMENT_HEADER* e) {
    auto* s = reinterpret_cast<ELEMENT_STRING_REC*>(e);
    const uint8_t v = *field_bytes[Field];
    if (s->text) std::snprintf(s->text, s->max_chars + 1, "%3d", v);
    return v;
}

template <unsigned... I>
constexpr std::array<ElementCallback, string_count> field_callbacks(std::integer_sequence<unsigned, I...>) {
    return {field_string<I>...};
}
constexpr auto field_string_callbacks = field_callbacks(std::make_integer_sequence<unsigned, string_count>{});

constexpr uint32_t field_text = 0xFFFF00;
constexpr uint32_t field_background = 0x46231E;
constexpr uint32_t clock_seconds_var = 604;

// Field positions on the panel picture, in element order.
constexpr int32_t field_xy[string_count][2] = {
    {880, 420}, {880, 330}, {880, 370}, {1000, 250}, {880, 250}, {1000, 200}, {880, 200}, {1000, 150}, {880, 150},
};

// Row highlight pictures, top to bottom; 16, 17, 23, 24 and 30 belong to the
// picture set but are never shown.
constexpr int32_t picture_y(unsigned i) { return 40 + 22 * static_cast<int32_t>(i); }

constexpr std::array<gauge::ElementSpec, panel_picture + 1> failures_elements() {
    std::array<gauge::ElementSpec, panel_picture + 1> e{};
    for (unsigned i = 0; i < string_count; ++i)
        e[i] = gauge::string({field_xy[i][0], field_xy[i][1], 54, 26, field_text, field_background, field_text, 3, 0,
                              {clock_seconds_var, 0, 0}, field_string_callbacks[i]});
    for (unsigned i = 0; i < picture_count; ++i)
        e[first_picture + i] = gauge::icon(3711 + i, 20, picture_y(i), gauge::image::lamp);
    e[panel_picture] = gauge::static_image(3710, 0, 0, gauge::image::plain);
    return e;
}

// Picture, and the rows whose being selected or active shows it.
struct PictureRule {
    unsigned picture;
    const uint8_t* row;
    const uint8_t* or_row;
};
const PictureRule picture_rules[] = {
    {9, &start_easy_state, nullptr},
    {10, &start_cold_state, nullptr},
    {11, &fail_eng1_arm, &fail_eng1_fire_arm}, // the ENGINE 1 label
    {12, &fail_eng1_arm, nullptr},
    {13, &fail_eng1_fire_arm, nullptr},
    {14, &fail_eng2_arm, nullptr},
    {15, &fail_eng2_arm, nullptr},
    {18, &fail_gen1_arm, &fail_gen2_arm}, // the ELEC label
    {19, &fail_gen1_arm, nullptr},
    {20, &fail_gen2_arm, nullptr},
    {21, &fail_hyd_green_arm, nullptr},
    {22, &fail_hyd_green_arm, nullptr},
    {25, &fail_events1_arm, nullptr},
    {26, &fail_events2_arm, nullptr},
    {27, &fail_random_arm, nullptr},
    {28, &fail_cancel_all_arm, nullptr},
    {29, &start_engines_auto_state, nullptr},
    {31, &start_elec_auto_state, nullptr},
    {32, &start_hydair_auto_state, nullptr},
};
constexpr unsigned valid_picture = 33;

// ---------------------------------------------------------------- areas

// The settings in the order of their minus and plus buttons.
uint8_t* const settings[] = {
    &fail_eng1_delay_min, &fail_eng1_speed_kt, &fail_eng1_fire_delay_min, &fail_eng1_fire_speed_kt,
    &fail_eng2_delay_min, &fail_eng2_speed_kt, &fail_gen1_delay_min,      &fail_gen2_delay_min,
    &fail_hyd_green_delay_min,
};
constexpr unsigned setting_count = sizeof settings / sizeof settings[0];

// Failure rows with their ON and OFF buttons, then the start rows.
uint8_t* const switched_rows[] = {
    &fail_eng1_arm,  &fail_eng1_fire_arm, &fail_eng2_arm,   &fail_gen1_arm,
    &fail_gen2_arm,  &fail_hyd_green_arm, &fail_events1_arm, &fail_events2_arm,
    &fail_random_arm, &fail_cancel_all_arm,
    &start_easy_state, &start_cold_state, &start_engines_auto_state, &start_elec_auto_state,
    &start_hydair_auto_state,
};
constexpr unsigned switched_row_count = sizeof switched_rows / sizeof switched_rows[0];
constexpr unsigned first_failure_row_y = 40;

constexpr int first_row_button = 2 * setting_count;
constexpr int area_valid = first_row_button + 2 * switched_row_count;
constexpr int area_exit = area_valid + 1;

constexpr std::array<gauge::AreaSpec, area_exit + 1> failures_areas() {
    std::array<gauge::AreaSpec, area_exit + 1> a{};
    for (unsigned i = 0; i < setting_count; ++i) {
        const int32_t y = 150 + 30 * static_cast<int32_t>(i);
        a[2 * i] = gauge::area(940, y, 24, 24, CURSOR_DOWNARROW, MOUSE_LEFTREPEAT);
        a[2 * i + 1] = gauge::area(966, y, 24, 24, CURSOR_UPARROW, MOUSE_LEFTREPEAT);
    }
    for (unsigned i = 0; i < switched_row_count; ++i) {
        const int32_t y = first_failure_row_y + 32 * static_cast<int32_t>(i);
        a[first_row_button + 2 * i] = gauge::area(600, y, 60, 28, CURSOR_HAND, MOUSE_LEFTSINGLE);
        a[first_row_button + 2 * i + 1] = gauge::area(670, y, 60, 28, CURSOR_HAND, MOUSE_LEFTSINGLE);
    }
    a[area_valid] = gauge::area(600, 540, 130, 40, CURSOR_HAND, MOUSE_LEFTSINGLE);
    a[area_exit] = gauge::area(1080, 540, 90, 40, CURSOR_HAND, MOUSE_LEFTSINGLE);
    return a;
}

// ---------------------------------------------------------------- mouse

void press_valid() {
    if (fail_pending_state == 2) {
        const uint32_t stamp = clock_stamp(seconds_now());
        fail_pending_state = 0;
        for (uint8_t* row : valid_order) {
            if (*row != row_selected) continue;
            for (const TimedRow& t : timed_rows)
                if (&t.row == row) t.start_s = stamp;
            *row = row_active;
        }
    }
    fail_row_sum_seen = fail_row_sum;
}

int32_t failures_mouse(int area, uint32_t) {
    if (area < 0) return 0;
    if (area < first_row_button) {
        uint8_t& setting = *settings[area / 2];
        if (area % 2 == 0) {
            if (setting > 0) --setting;
        } else if (setting < 255) {
            ++setting;
        }
    } else if (area < area_valid) {
        const int button = area - first_row_button;
        uint8_t& row = *switched_rows[button / 2];
        if (button % 2 == 1)
            row = row_off;
        else if (row == row_off)
            row = row_selected;
    } else if (area == area_valid) {
        press_valid();
    } else if (area == area_exit) {
        return host::panel_window_toggle(panel_win_failures);
    }
    return 0;
}

// ---------------------------------------------------------------- scheduler

constexpr double events2_above_kt = 130.0;
constexpr double events2_flaps_above_deg = 15.0;
constexpr int32_t random_interval_s = 1080;
constexpr uint8_t random_counter_top = 9;

enum RandomPick : uint8_t {
    pick_none,
    pick_eng1_failure,
    pick_eng1_fire,
    pick_eng2_failure,
    pick_eng2_fire,
    pick_gen1,
    pick_gen2,
    // 7, 8 and 9 all fail both green pumps.
};

void sum_rows() {
    unsigned sum = 0;
    for (const uint8_t* row : all_rows) sum += *row;
    fail_row_sum = static_cast<uint8_t>(sum);
    if (fail_row_sum > fail_row_sum_seen)
        fail_pending_state = 2;
    else if (fail_row_sum < fail_row_sum_seen)
        fail_row_sum_seen = fail_row_sum;
}

void fail_engine2() {
    host::trigger_key_event(key_eng2_fail_toggle, 1);
    fail_eng2_failed_by_panel = 1;
}

// Engine 2 failed by this panel comes back once neither its row nor the random
// pick holds it, as engine 1 does in the fire light's bookkeeping.
void give_engine2_back() {
    if (fail_eng2_failed_by_panel != 1) return;
    const bool held = fail_eng2_arm != row_off || (fail_random_arm == row_active && fail_random_pick == pick_eng2_failure);
    if (held) return;
    host::lookup(mv_eng2_failed);
    if (mv_is_on(mv_eng2_failed)) host::trigger_key_event(key_eng2_fail_toggle, 0);
    fail_eng2_failed_by_panel = 0;
}

void generator_row(uint8_t row, const TimedRow& t, uint8_t& state, double clock) {
    if (row == row_active) {
        start_elec_auto_state = 0;
        if (due(t, clock) && state == 0) state = 1;
    } else {
        state = 0;
    }
}

void take_random_pick(double clock, uint8_t phase_now, uint8_t phase_next) {
    if (fail_random_phase == phase_now && static_cast<double>(fail_random_mark_s) <= clock) {
        fail_random_pick = fail_random_counter;
        fail_random_mark_s = fail_random_mark_s > INT32_MAX - random_interval_s ? INT32_MAX
                                                                                 : fail_random_mark_s + random_interval_s;
        fail_random_phase = phase_next;
    }
}

void apply_random_pick() {
    switch (fail_random_pick) {
    case pick_none: break;
    case pick_eng1_failure:
        if (mv_is_off(mv_eng1_failed)) host::trigger_key_event(key_eng1_fail_toggle, 1);
        break;
    case pick_eng1_fire: eng1_fire_state = 1; break;
    case pick_eng2_failure:
        if (mv_is_off(mv_eng2_failed)) fail_engine2();
        break;
    case pick_eng2_fire: eng2_fire_state = 1; break;
    case pick_gen1: fail_gen1_state = 1; break;
    case pick_gen2: fail_gen2_state = 1; break;
    default:
        hyd_green_pump1_failed = 1;
        hyd_green_pump2_failed = 1;
        break;
    }
}

void random_failures(double clock) {
    if (fail_random_arm != row_active) {
        fail_random_counter = 0;
        fail_random_mark_s = random_interval_s;
        return;
    }
    start_elec_auto_state = 0;
    start_hydair_auto_state = 0;
    fail_random_counter = fail_random_counter < random_counter_top ? fail_random_counter + 1 : 1;
    take_random_pick(clock, 0, 1);
    take_random_pick(clock, 1, 0);
    apply_random_pick();
}

void typical_events(double ias) {
    if (fail_events2_arm == row_active) {
        start_elec_auto_state = 0;
        start_hydair_auto_state = 0;
        fail_random_arm = row_off;
        if (ias > events2_above_kt) {
            if (fail_eng1_fire_arm == row_off && fail_events2_fire_done == 0) {
                fail_eng1_fire_arm = row_active;
                fail_events2_fire_done = 1;
            }
            host::lookup(mv_flaps_lh_deg);
            if (mv_value(mv_flaps_lh_deg) > events2_flaps_above_deg) fail_gen2_state = 1;
        }
    }
    if (fail_events1_arm == row_active) fail_hyd_green_leak = 1;
}

void cancel_all() {
    if (fail_cancel_all_arm != row_active) return;
    fail_eng1_arm = fail_eng2_arm = fail_eng1_fire_arm = row_off;
    eng1_fire_state = 0;
    fail_gen1_arm = fail_gen2_arm = fail_hyd_green_arm = row_off;
    fail_hyd_green_leak = 0;
    fail_events1_arm = fail_events2_arm = row_off;
    fail_events2_fire_done = 0;
    fail_cancel_all_arm = row_off;
}

void scheduler() {
    const double clock = seconds_now();
    for (const TimedRow& t : timed_rows) show_minutes(t, clock);

    host::lookup(mv_indicated_airspeed);
    host::lookup(mv_eng1_failed);
    host::lookup(mv_eng2_failed);
    const double ias = mv_value(mv_indicated_airspeed);

    const TimedRow& eng1 = timed_rows[timed_eng1];
    if (eng1.row == row_active && due(eng1, clock) && ias >= fail_eng1_speed_kt && mv_is_off(mv_eng1_failed))
        host::trigger_key_event(key_eng1_fail_toggle, 1);
    const TimedRow& eng2 = timed_rows[timed_eng2];
    if (eng2.row == row_active && due(eng2, clock) && ias >= fail_eng2_speed_kt && mv_is_off(mv_eng2_failed))
        fail_engine2();
    const TimedRow& fire = timed_rows[timed_eng1_fire];
    if (fire.row == row_active && due(fire, clock) && ias >= fail_eng1_fire_speed_kt && eng1_fire_state == 0)
        eng1_fire_state = 1;

    generator_row(fail_gen1_arm, timed_rows[timed_gen1], fail_gen1_state, clock);
    generator_row(fail_gen2_arm, timed_rows[timed_gen2], fail_gen2_state, clock);

    const TimedRow& green = timed_rows[timed_green];
    if (green.row == row_active) {
        start_hydair_auto_state = 0;
        if (due(green, clock)) fail_hyd_green_circuit = 1;
    } else {
        fail_hyd_green_circuit = 0;
    }

    random_failures(clock);
    typical_events(ias);
    cancel_all();
    give_engine2_back();
    if (fail_row_sum_seen == fail_row_sum) fail_pending_state = 0;
}

void failures_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    for (const PictureRule& p : picture_rules) element_set_visible(g, p.picture, lit(*p.row) || (p.or_row && lit(*p.or_row)));
    element_set_visible(g, valid_picture, fail_pending_state == 2);
    sum_rows();
    start_presets_step();
    scheduler();
}

} // namespace

ZT6K_GAUGE(failures_zt6k, failures_callback, failures_mouse, failures_elements(), failures_areas());
