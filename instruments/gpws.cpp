// The ground-proximity warning: seven envelopes from the radio height,
// vertical speed, closure rate, airspeed, configuration and glideslope,
// reduced by priority to one warning state, with the PULL UP and GLIDE SLOPE
// calls and the indicator's two lamps; two guarded switches inhibit the calls
// and a push-button runs the self-test. The indicator's click also shows and
// hides the panel toggles' click areas. The cockpit-voice-recorder beside it
// is a picture only.
//
//   vormelik gpws_zt6k       envelopes, priority, calls, switches, self-test
//   vormelik gpws_ind_zt6k   GLIDE SLOPE and PULL UP lamps, click-area display
//   vormelik cvoicerec_zt6k  picture
//
// Reads `elec_dc_powered`, `elec_dc_ess_powered`, `ralt_valid`, `vsi_fpm`,
// `ap_goaround_on` and the host's radio height, airspeed, flaps, gear, N1s,
// glideslope, altitudes, ground flag and tick counter. Writes
// `panel_show_click_areas`. Sounds: GPWSPULLUP, GPWSGLIDESLOPE, CLICK, CACHEMETAL.
#include <cstdint>

#include "guidance/autopilot.h"
#include "instruments/basic_instruments.h"
#include "instruments/radio_altimeter.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "module/numeric.h"
#include "module/sound.h"
#include "panel/panel_toggles.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

// Turns each frame's flight readings into one alarm code, and that code into sounds and lamps.
// gpws_callback works in a fixed order: switch pictures, envelopes on one Flight snapshot,
// reduction of their outputs to gpws_state through a ranked table, then calls and self-test.
// Outputs, phases and samples are globals that carry over between frames, and modes 2 and 3 read
// gpws_state while it still holds the previous frame's result. The indicator gauge lights its
// lamps from the same state.
uint16_t gpws_state = 0;
// 0 is no warning, 1 the outer or slow-speed warning, 2 the inner or high-speed one; modes 3, 4c
// and 5 use only 0 and 1.
uint8_t gpws_mode1_out = 0, gpws_mode2_out = 0, gpws_mode3_out = 0, gpws_mode4a_out = 0, gpws_mode4b_out = 0,
        gpws_mode4c_out = 0, gpws_mode5_out = 0;
int32_t gpws_closure_fpm = 0;
uint8_t gpws_sample_step = 0;
int32_t gpws_sample_timer = 0;
uint8_t gpws_sample_armed = 0;
int32_t gpws_last_sample_ft = 0;
// Set while the envelopes stand still: the next sample starts afresh.
uint8_t gpws_sampling_restart = 1;
// Altitude at the last frame inside the inner boundary, the base for the 300 ft climb that ends
// the warning.
int32_t gpws_mode2_pullup_alt_ft = 0;
// 2 on the ground, 1 while the altitude-loss check is active, 0 once above 1333 ft.
uint8_t gpws_mode3_phase = 0;
int32_t gpws_mode3_max_alt_ft = 0;
int32_t gpws_mode3_alt_change_ft = 0;
// 2 when armed by high N1 on the ground or by a go-around, 1 from 30 ft up, 0 once above 1000 ft.
uint8_t gpws_mode4c_phase = 0;
int32_t gpws_mode4c_max_ra_ft = 0;
uint8_t gpws_test_req = 0;
uint8_t gpws_test_step = 0;
int32_t gpws_test_timer = 0;
uint8_t gpws_test_armed = 0;
// 1 is normal, 0 is inhibit; for the guards, 0 is closed and 1 is lifted. A guard closes only with
// its switch at 1, so a closed guard means that the call is not inhibited.
uint8_t gpws_pullup_sw = 1, gpws_gs_sw = 1;
uint8_t gpws_pullup_guard = 0, gpws_gs_guard = 0;

constexpr double ft_per_m = 3.281;
// Tied to the factor 60 in sample_closure, which treats one interval as a second; change both
// together.
constexpr double sample_ticks = 18;
constexpr double test_ticks = 36;

// The numbers are labels, not ranks: mode 4a is 410 yet outranks mode 4c at 43. The row order in
// state_by_priority decides.
enum GpwsState : uint16_t {
    state_clear = 0,
    state_mode1 = 10,
    state_mode1_inner = 12,
    state_mode2 = 20,
    state_mode2_inner = 22,
    state_mode3 = 30,
    state_mode4a = 410,
    state_mode4a_fast = 412,
    state_mode4b = 420,
    state_mode4b_fast = 422,
    state_mode4c = 43,
    state_mode5 = 50,
};

bool dc() { return elec_dc_powered == 1; }

// What the envelopes read this frame.
struct Flight {
    double ra;   // radio height, ft
    double v;    // vertical speed, ft/min
    double ias;  // kt
    double flaps;
    double gear;
    double n1, n2;
    bool gs_received;
};

// ---------------------------------------------------------------- elements, areas

enum GpwsElement : unsigned {
    test_lamp,
    rh_switch_normal,
    rh_switch_inhibit,
    lh_switch_normal,
    lh_switch_inhibit,
    further_picture,
    rh_guard_closed,
    lh_guard_closed,
    gpws_background
};
enum IndicatorElement : unsigned { glideslope_lamp, pullup_lamp, indicator_background };
enum GpwsArea : int { lh_up, lh_down, rh_up, rh_down, self_test_button };

// ---------------------------------------------------------------- mouse callbacks

// A guarded switch: the first push down lifts the guard, the next sets
// inhibit; up from inhibit is normal, up from normal closes the guard.
void guarded_switch_click(uint8_t& sw, uint8_t& guard, bool down) {
    if (down) {
        if (guard == 0)
            guard = 1;
        else if (sw == 1)
            move_switch(sw, 0);
    } else if (sw == 1) {
        guard = 0;
        snd_play(snd_cachemetal, SND_ONCE);
    } else {
        move_switch(sw, 1);
    }
}

int32_t gpws_click(int area, uint32_t) {
    switch (area) {
    case lh_up: guarded_switch_click(gpws_pullup_sw, gpws_pullup_guard, false); break;
    case lh_down: guarded_switch_click(gpws_pullup_sw, gpws_pullup_guard, true); break;
    case rh_up: guarded_switch_click(gpws_gs_sw, gpws_gs_guard, false); break;
    case rh_down: guarded_switch_click(gpws_gs_sw, gpws_gs_guard, true); break;
    case self_test_button: gpws_test_req = gpws_test_req == 0 ? 1 : 0; break;
    default: break;
    }
    return 0;
}

int32_t indicator_click(int, uint32_t) {
    panel_show_click_areas = panel_show_click_areas == 0 ? 1 : 0;
    return 0;
}

// ---------------------------------------------------------------- envelopes

void show_switch(GAUGEHDR* g, uint8_t sw, uint8_t guard, unsigned normal, unsigned inhibit, unsigned closed) {
    // Exactly one of the three pictures shows, as a closed guard hides both switch positions.
    element_set_visible(g, closed, guard == 0);
    element_set_visible(g, normal, guard == 1 && sw == 1);
    element_set_visible(g, inhibit, guard == 1 && sw != 1);
}

// Boundaries are whole feet.
int32_t ft(double v) { return to_i32(v); }

// Both limits grow with the sink rate. At -2000 ft/min the outer one is 1000 * 0.61 + 10 = 620 ft
// and the inner one 200 * 0.377 + 350, about 425 ft, so 500 ft gives 1 and 400 ft gives 2. Below
// 1800 ft/min of descent the inner limit is 0, which no height in the region can meet.
void mode1_descent_rate(const Flight& f) {
    if (!(f.ra > 10 && f.ra <= 2450 && f.v <= -1000)) {
        gpws_mode1_out = 0;
        return;
    }
    const int32_t outer = ft((-f.v - 1000) * 0.61 + 10);
    const int32_t inner = f.v <= -1800 ? ft((-f.v - 1800) * 0.377 + 350) : 0;
    gpws_mode1_out = f.ra <= inner ? 2 : f.ra <= outer ? 1 : 0;
}

// One sample every 18 ticks; after a pause the first sample only starts the count.
void sample_closure(int32_t ra_ft) {
    if (gpws_sampling_restart == 1) {
        gpws_sampling_restart = 0;
        gpws_closure_fpm = 0;
    } else if (tick_timer_due(gpws_sample_timer)) {
        // A fall from 1000 to 950 ft between two samples gives -50 * 60 = -3000 ft/min, so closing
        // on the ground is negative. Between samples the last rate stays in force.
        gpws_closure_fpm = to_i32((static_cast<double>(ra_ft) - gpws_last_sample_ft) * 60);
    } else {
        return;
    }
    gpws_last_sample_ft = ra_ft;
    gpws_sample_step = static_cast<uint8_t>((gpws_sample_step + 1) % 4);
    gpws_sample_armed = 0;
    tick_timer_arm(gpws_sample_timer, gpws_sample_armed, sample_ticks);
}

// Height limit in straight pieces: at -3000 ft/min it is 30 + 0.81 * 1000 = 840 ft. The 0 returned
// above -2000 means no warning, because the caller requires more than 30 ft.
int32_t mode2_outer_ft(int32_t c) {
    const double closing = -static_cast<double>(c);
    if (c > -2000) return 0;
    if (c > -3500) return ft(30 + 0.81 * (closing - 2000));
    if (c > -8000) return ft(1250 + 0.122 * (closing - 3500));
    if (c > -9000) return ft(1800 + 0.2 * (closing - 8000));
    return 2000;
}

void mode2_closure_rate(const Flight& f) {
    host::lookup(mv_altitude_ft);
    // Sampled before the region test, so that the closure rate is already current when the
    // aircraft enters the envelope.
    sample_closure(ft(f.ra));
    // The ceiling climbs from 1650 ft at 230 kt to 2000 ft at 330 kt; at 280 kt it is 1825 ft.
    const int32_t ceiling = f.ias <= 230 ? 1650 : f.ias < 330 ? ft(1650 + 3.5 * (f.ias - 230)) : 2000;
    if (!(f.ra <= ceiling && f.ra > 30 && f.flaps < 4 && !f.gs_received)) {
        gpws_mode2_out = 0;
        return;
    }
    const int32_t outer = mode2_outer_ft(gpws_closure_fpm);
    const int32_t inner = outer / 2;
    const int32_t altitude = ft(mv_value(mv_altitude_ft));
    // Between the two limits the output depends on the past: it is 1 on the way in, but stays 2 if
    // the previous frame's state was the inner warning. This keeps the warning from dropping back
    // as soon as the inner limit is crossed upward.
    if (f.ra <= inner) {
        gpws_mode2_out = 2;
        gpws_mode2_pullup_alt_ft = altitude;
    } else if (f.ra <= outer && gpws_state != state_mode2_inner) {
        gpws_mode2_out = 1;
    } else if (f.ra > outer) {
        gpws_mode2_out = 0;
    }
    // Climbing away 300 ft above where the inner boundary was met ends it.
    if (gpws_mode2_out == 2 && altitude > static_cast<int64_t>(gpws_mode2_pullup_alt_ft) + 300) gpws_mode2_out = 0;
}

// Under these states of the previous frame, a mode 3 output that is already set survives the end
// of its own condition; under the others it is cleared.
bool mode3_holds_output() {
    switch (gpws_state) {
    case state_mode1:
    case state_mode2_inner:
    case state_mode4a:
    case state_mode4b:
    case state_mode4c:
    case state_mode5: return true;
    default: return false;
    }
}

void mode3_altitude_loss(const Flight& f, bool on_ground) {
    host::lookup(mv_altitude_m);
    host::lookup(mv_vertical_speed_raw);
    const int32_t altitude = ft(mv_value(mv_altitude_m) * ft_per_m);
    const bool clean = f.flaps < 4 || f.gear < 10;
    // The highest altitude starts where the phase arms, so a field below sea
    // level is no altitude loss.
    if (on_ground) {
        gpws_mode3_phase = 2;
        gpws_mode3_max_alt_ft = altitude;
        gpws_mode3_alt_change_ft = 0;
    }
    // The check starts on leaving the ground or on a go-around. In phase 0 the stored maximum is
    // not usable, since it was zeroed above 1333 ft, so a go-around takes the present altitude as
    // its first maximum.
    if ((gpws_mode3_phase == 2 || ap_goaround_on == 1) && f.ra >= 30 && clean) {
        if (gpws_mode3_phase == 0) gpws_mode3_max_alt_ft = altitude;
        gpws_mode3_phase = 1;
    }
    // Follows the arming step, so a go-around above 1333 ft does not leave the check active.
    if (f.ra > 1333) {
        gpws_mode3_phase = 0;
        gpws_mode3_max_alt_ft = 0;
        gpws_mode3_alt_change_ft = 0;
    }
    const int32_t ceiling = f.ias <= 190 ? 667 : f.ias < 250 ? ft(667 + 11.1 * (f.ias - 190)) : 1333;
    const bool below_ceiling = f.ra <= ceiling && f.ra > 30;
    // The maximum is raised before the loss is measured, so the loss tested below is never
    // negative.
    if (below_ceiling && gpws_mode3_max_alt_ft <= altitude) gpws_mode3_max_alt_ft = altitude;
    gpws_mode3_alt_change_ft = to_i32(static_cast<double>(altitude) - gpws_mode3_max_alt_ft);
    // The height limit grows with the loss: 50 ft lost gives 6.665 * 50, about 333 ft, so the
    // warning comes at 300 ft but not at 400 ft.
    if (below_ceiling && clean && gpws_mode3_phase == 1 &&
        f.ra <= ft(6.665 * (static_cast<double>(gpws_mode3_max_alt_ft) - altitude))) {
        gpws_mode3_out = 1;
    } else if (!mode3_holds_output()) {
        gpws_mode3_out = 0;
    }
}

bool an_engine_below(const Flight& f, double pct) { return f.n1 < pct || f.n2 < pct; }

// Gear or flaps up close to the ground: below the limit, a slow aircraft
// warns with either engine under `slow_pct`, a fast one under `fast_pct`.
void terrain_clearance(uint8_t& out, const Flight& f, bool region, double slow_ias, int32_t limit, double slow_pct,
                       double fast_pct) {
    // The output latches: when both engines are at or above the percentage no branch writes it, so
    // adding power does not end a warning. It ends when the aircraft rises over the limit or
    // leaves the region.
    if (!region || f.ra > limit) {
        out = 0;
    } else if (f.ias <= slow_ias) {
        if (an_engine_below(f, slow_pct)) out = 1;
    } else if (an_engine_below(f, fast_pct)) {
        out = 2;
    }
}

void mode4a_gear_up(const Flight& f) {
    // 500 ft up to 200 kt, then a ramp to 1000 ft at 270 kt; at 235 kt it is 500 + 7.143 * 35,
    // about 750 ft.
    const int32_t limit = f.ias <= 200 ? 500 : f.ias < 270 ? ft(500 + 7.143 * (f.ias - 200)) : 1000;
    terrain_clearance(gpws_mode4a_out, f, f.ra > 30 && f.ra <= 1000 && f.gear < 10, 200, limit, 90, 80);
}

void mode4b_flaps_up(const Flight& f) {
    // Ramps from 245 ft at 165 kt; 200 kt gives 245 + 7.19 * 35, about 497 ft. Both speed ranges
    // use 90 %, so speed only chooses between output 1 and 2.
    const int32_t limit = f.ias <= 165 ? 245 : f.ias < 270 ? ft(245 + 7.19 * (f.ias - 165)) : 1000;
    terrain_clearance(gpws_mode4b_out, f, f.ra > 30 && f.ra <= 1000 && f.gear > 15000 && f.flaps < 4, 165, limit,
                      90, 90);
}

void mode4c_terrain_after_take_off(const Flight& f, bool on_ground) {
    // Arming restarts the maximum from 0, so heights from an earlier flight or approach cannot
    // trigger the 75 % test.
    if ((on_ground && (f.n1 > 90 || f.n2 > 90)) || ap_goaround_on == 1) {
        gpws_mode4c_phase = 2;
        gpws_mode4c_max_ra_ft = 0;
    }
    if (gpws_mode4c_phase == 2 && f.ra >= 30) gpws_mode4c_phase = 1;
    if (f.ra > 1000) {
        gpws_mode4c_phase = 0;
        gpws_mode4c_max_ra_ft = 0;
    }
    const int32_t ceiling = f.ias <= 200 ? 667 : f.ias < 270 ? ft(667 + 9.51 * (f.ias - 200)) : 1000;
    const int32_t ra = ft(f.ra);
    if (ra > gpws_mode4c_max_ra_ft) gpws_mode4c_max_ra_ft = ra;
    const bool region = f.ra <= ceiling && f.ra > 30 && gpws_mode4c_phase == 1;
    // After a maximum of 400 ft the warning comes at 400 * 75 / 100 = 300 ft or lower. The wide
    // type keeps the product from overflowing.
    gpws_mode4c_out = region && f.ra <= static_cast<int64_t>(gpws_mode4c_max_ra_ft) * 75 / 100 ? 1 : 0;
}

void mode5_below_glideslope(const Flight& f) {
    host::lookup(mv_nav1_gs_dev);
    const double dev = mv_value(mv_nav1_gs_dev);
    // Nearer the ground a larger deviation is needed: -90 counts at 400 ft but not at 120 ft, and
    // at 100 ft or lower nothing does.
    const bool below = (f.ra > 150 && f.ra <= 1000 && dev < -80) || (f.ra > 100 && f.ra <= 150 && dev < -100);
    gpws_mode5_out = f.gs_received && f.gear >= 11700 && f.n1 < 90 && f.n2 < 90 && below ? 1 : 0;
}

// Takes the radio height in feet; the caller makes sure that it is valid and DC is on. The Flight
// below is filled by position, so its values must keep the order of the struct's fields.
void run_envelopes(double ra) {
    host::lookup(mv_flaps_lh_deg);
    host::lookup(mv_indicated_airspeed);
    host::lookup(mv_nav1_gs_received);
    host::lookup(mv_on_ground);
    host::lookup(mv_gear_pos_a);
    host::lookup(mv_eng1_n1_pct);
    host::lookup(mv_eng2_n1_pct);
    const Flight f{ra,
                   vsi_fpm,
                   mv_value(mv_indicated_airspeed),
                   mv_value(mv_flaps_lh_deg),
                   mv_value(mv_gear_pos_a),
                   mv_value(mv_eng1_n1_pct),
                   mv_value(mv_eng2_n1_pct),
                   mv_is_on(mv_nav1_gs_received)};
    const bool on_ground = mv_is_on(mv_on_ground);
    mode1_descent_rate(f);
    mode2_closure_rate(f);
    mode3_altitude_loss(f, on_ground);
    mode4a_gear_up(f);
    mode4b_flaps_up(f);
    mode4c_terrain_after_take_off(f, on_ground);
    mode5_below_glideslope(f);
}

// ---------------------------------------------------------------- priority, calls, self-test

uint16_t state_by_priority() {
    struct Rule {
        const uint8_t& out;
        uint8_t value;
        GpwsState state;
    };
    // The first match wins: with mode 4a at 2 and mode 5 at 1 the result is state_mode4a_fast. Two
    // rows of the same mode cannot compete, as an output holds one value at a time.
    const Rule rules[] = {
        {gpws_mode1_out, 1, state_mode1},   {gpws_mode1_out, 2, state_mode1_inner},
        {gpws_mode2_out, 1, state_mode2},   {gpws_mode2_out, 2, state_mode2_inner},
        {gpws_mode3_out, 1, state_mode3},   {gpws_mode4a_out, 1, state_mode4a},
        {gpws_mode4a_out, 2, state_mode4a_fast}, {gpws_mode4b_out, 1, state_mode4b},
        {gpws_mode4b_out, 2, state_mode4b_fast}, {gpws_mode4c_out, 1, state_mode4c},
        {gpws_mode5_out, 1, state_mode5},
    };
    for (const Rule& r : rules)
        if (r.out == r.value) return r.state;
    return state_clear;
}

// A call still playing is not restarted, so it repeats while the state lasts.
void call_out() {
    // The inhibit switches act only on these calls; the state and the indicator's lamps do not
    // depend on them.
    if (ralt_valid != 1 || gpws_state == state_clear) return;
    if (gpws_state == state_mode5) {
        if (gpws_gs_sw == 1) snd_play(snd_gpwsglideslope, SND_ONCE);
    } else if (gpws_pullup_sw == 1) {
        snd_play(snd_gpwspullup, SND_ONCE);
    }
}

// Runs on each frame in which no test may run, so it must stay harmless to repeat. Clearing the
// request also puts out the test lamp at the next update.
void end_self_test() {
    gpws_test_req = 0;
    gpws_test_step = 0;
    gpws_test_timer = 0;
    gpws_test_armed = 0;
}

void next_test_step(SoundBuffer* call) {
    snd_play(call, SND_ONCE);
    gpws_test_armed = 0;
    tick_timer_arm(gpws_test_timer, gpws_test_armed, test_ticks);
    ++gpws_test_step;
}

// The test plays both calls whatever the inhibit switches say; without the
// essential bus it stops after GLIDE SLOPE.
void self_test(double ra) {
    host::lookup(mv_on_ground);
    // Checked on every frame, so a warning, a loss of DC or leaving the ground below 1500 ft
    // breaks off a running test. A second press of the button does the same by clearing the
    // request.
    const bool may_run = gpws_test_req == 1 && (mv_is_on(mv_on_ground) || ra > 1500) && gpws_state == state_clear && dc();
    if (!may_run || ralt_valid != 1) {
        end_self_test();
        return;
    }
    const bool ess = elec_dc_ess_powered == 1;
    // Step 0 plays at once and later steps wait for the timer: GLIDE SLOPE, 36 ticks, PULL UP, 36
    // ticks, end.
    if (gpws_test_step == 0)
        next_test_step(snd_gpwsglideslope);
    else if (!tick_timer_due(gpws_test_timer))
        return;
    else if (gpws_test_step == 1 && ess)
        next_test_step(snd_gpwspullup);
    else
        end_self_test();
}

// ---------------------------------------------------------------- gauge callbacks

void gpws_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    show_switch(g, gpws_pullup_sw, gpws_pullup_guard, lh_switch_normal, lh_switch_inhibit, lh_guard_closed);
    show_switch(g, gpws_gs_sw, gpws_gs_guard, rh_switch_normal, rh_switch_inhibit, rh_guard_closed);
    element_set_visible(g, test_lamp, gpws_test_req == 1 && dc() && ralt_valid == 1);
    if (!dc()) {
        // Cleared here so that, when power returns, modes 2 and 3 do not act on a state from
        // before the loss.
        gpws_state = state_clear;
        gpws_test_req = 0;
    }
    host::lookup(mv_radio_altitude_m);
    const double ra = mv_value(mv_radio_altitude_m) * ft_per_m;
    // During a pause the outputs and phases keep their values, but the closure sample must be
    // dropped; otherwise the height change over the whole pause would count as that of one
    // interval.
    if (dc() && ralt_valid == 1)
        run_envelopes(ra);
    else
        gpws_sampling_restart = 1;
    // A GPWS without DC stays silent and dark, whatever its envelopes last said.
    if (dc()) gpws_state = state_by_priority();
    // Calls and self-test follow the state update, so a warning found in this frame can sound at
    // once and stops a running test.
    call_out();
    self_test(ra);
}

void indicator_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    element_set_visible(g, pullup_lamp, dc() && gpws_state != state_clear && gpws_state != state_mode5);
    element_set_visible(g, glideslope_lamp, dc() && gpws_state == state_mode5);
}

void cvr_callback(GAUGEHDR*, uint32_t, uintptr_t) {}

} // namespace

// The areas stand in GpwsArea order and the elements in GpwsElement order; a moved entry needs its
// enumerator moved too, or clicks and pictures go to the wrong part.
ZT6K_GAUGE(gpws_zt6k, gpws_callback, gpws_click,
           gauge::elements(gauge::icon(4100, 80, 8, gauge::image::lamp),
                           gauge::icon(4101, 56, 20, gauge::image::lamp),
                           gauge::icon(4102, 56, 20, gauge::image::lamp),
                           gauge::icon(4103, 16, 20, gauge::image::lamp),
                           gauge::icon(4104, 16, 20, gauge::image::lamp),
                           gauge::icon(4105, 0, 0, gauge::image::plain),
                           gauge::icon(4106, 52, 16, gauge::image::plain),
                           gauge::icon(4107, 12, 16, gauge::image::plain),
                           gauge::static_image(4108, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(12, 10, 24, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(12, 30, 24, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(52, 10, 24, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE),
                        gauge::area(52, 30, 24, 20, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE),
                        gauge::area(80, 8, 20, 20, CURSOR_HAND, MOUSE_LEFTSINGLE)));

ZT6K_GAUGE(gpws_ind_zt6k, indicator_callback, indicator_click,
           gauge::elements(gauge::icon(4110, 4, 4, gauge::image::lamp),
                           gauge::icon(4111, 4, 24, gauge::image::lamp),
                           gauge::static_image(4112, 0, 0, gauge::image::plain)),
           gauge::areas(gauge::area(0, 0, 56, 48, CURSOR_HAND, MOUSE_LEFTSINGLE)),
           .tooltip = "GPWS / displays windows click areas");

ZT6K_GAUGE(cvoicerec_zt6k, cvr_callback, nullptr, gauge::elements(gauge::static_image(4120, 0, 0, gauge::image::plain)),
           gauge::no_areas);
