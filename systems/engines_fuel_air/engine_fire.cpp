// Engine fire and extinguishing, and the thrust-reverser lights.
//
// A fire is ours, not the host's: the failures panel sets it burning; the fire
// lights show it and ring the bell, a burning engine 1 is held at 35 % of the
// engine-2 throttle, and the fire goes out once its extinguisher is discharged
// with both of that engine's cocks shut. Engine 1 then stays failed for as
// long as we are loaded.
//
//   vormelik warn_lhengfire_zt6k   engine-1 fire light: throttle hold, engine-1
//                                  failure bookkeeping, fire-bell bookkeeping
//   vormelik warn_rhengfire_zt6k   engine-2 fire light
//   vormelik eng1_extinct_zt6k     engine-1 extinguisher, puts the fire out
//   vormelik eng2_extinct_zt6k     engine-2 extinguisher, engine-2 fire reset,
//                                  then the start-up sequence
//   vormelik eng_rev_zt6k          reverser lights (blue in transit, amber deployed)
//
// Reads `elec_dc_ess_powered`, `elec_dc_ess_ever_powered`, `elec_dc_powered`,
// the four cocks, `fail_eng1_arm`, `fail_random_arm`, `fail_random_pick`, the
// host engine-1 failure, levers, reversers and tick counter. Writes the fire
// bytes of engine_fire.h and `warn_fire_bell_latch`; sends `key_throttle1_set`
// and `key_eng1_fail_toggle`.
#include <cstdint>

#include "contract/key_events.h"
#include "instruments/central_warning.h"
#include "module/gauge_access.h"
#include "module/gauge_builder.h"
#include "module/gauge_headers.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "startup/failures.h"
#include "startup/startup_sequence.h"
#include "systems/engines_fuel_air/engine_fire.h"
#include "systems/engines_fuel_air/throttles.h"
#include "systems/power_hydraulics/electrical_network.h"

namespace {

int32_t eng1_fire_throttle_target = 0;
uint8_t warn_lh_fire_lamp = 0;
uint8_t warn_rh_fire_lamp = 0;
uint8_t warn_lh_fire_test = 0;
uint8_t warn_rh_fire_test = 0;
uint8_t warn_fire_bell_silence = 0;
uint32_t rev_eng1_deadline = 0;
uint32_t rev_eng2_deadline = 0;
uint8_t rev_eng1_phase = 0;
uint8_t rev_eng2_phase = 0;
uint8_t rev_eng1_deployed = 0;
uint8_t rev_eng2_deployed = 0;

constexpr uint8_t fire_burning = 1;
constexpr uint8_t fire_out = 3;
constexpr uint8_t random_pick_eng1_failure = 1;

bool ess() { return elec_dc_ess_powered == 1; }

// ================================================================ fire lights
// vormelik warn_lhengfire_zt6k, vormelik warn_rhengfire_zt6k

enum FireLightElement : unsigned { fire_light, fire_background };

struct FireSide {
    uint8_t& lamp;
    uint8_t& test;
    uint8_t& other_lamp;
    uint8_t& other_test;
};
const FireSide fire_sides[2] = {
    {warn_lh_fire_lamp, warn_lh_fire_test, warn_rh_fire_lamp, warn_rh_fire_test},
    {warn_rh_fire_lamp, warn_rh_fire_test, warn_lh_fire_lamp, warn_lh_fire_test},
};

// The light is also the push-to-test and the bell-silence button.
template <int Side>
int32_t fire_light_click(int, uint32_t) {
    const FireSide& s = fire_sides[Side];
    if (s.other_test == 1) return 0;
    if (s.test == 1 || s.lamp == 1) {
        if (s.test == 1)
            s.test = 0;
        else if (warn_fire_bell_latch == 1)
            warn_fire_bell_silence = 1;
    } else if (warn_fire_bell_latch != 0) {
        warn_fire_bell_latch = 2;
    } else {
        warn_fire_bell_latch = 1;
        s.test = 1;
    }
    return 0;
}

void light_fire(uint8_t& lamp, bool burning) {
    if (burning && ess()) {
        lamp = 1;
        if (warn_fire_bell_latch == 0) warn_fire_bell_latch = 1;
    } else {
        lamp = 0;
    }
}

void fire_picture(GAUGEHDR* g, const FireSide& s) {
    element_set_visible(g, fire_light, ess() && (s.lamp == 1 || s.test == 1));
}

// The failures panel's random engine-1 failure holds the host engine failed
// every frame; giving the engine back then would undo it every frame.
bool random_failure_holds_eng1() { return fail_random_arm == 1 && fail_random_pick == random_pick_eng1_failure; }

void eng1_failure_bookkeeping() {
    const bool failed = mv_is_on(mv_eng1_failed);
    const bool running = mv_is_off(mv_eng1_failed);
    if (eng1_extinguisher_fired == 1) {
        if (running) host::trigger_key_event(key_eng1_fail_toggle, 0);
    } else if (failed && fail_eng1_arm == 0 && !random_failure_holds_eng1()) {
        host::trigger_key_event(key_eng1_fail_toggle, 0);
    }
}

void lh_fire_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    host::lookup(mv_eng1_failed);
    host::lookup(mv_throttle1_lever);
    host::lookup(mv_throttle2_lever);
    if (eng1_fire_state == fire_burning) {
        eng1_fire_burning = 1;
        eng1_fire_throttle_target = to_i32(0.35 * mv_value(mv_throttle2_lever));
        const double lever1 = mv_value(mv_throttle1_lever);
        if (lever1 < eng1_fire_throttle_target - 2.0 || lever1 > eng1_fire_throttle_target + 2.0)
            host::trigger_key_event(key_throttle1_set, static_cast<uint32_t>(eng1_fire_throttle_target));
    } else {
        eng1_fire_burning = 0;
        eng1_failure_bookkeeping();
    }
    light_fire(warn_lh_fire_lamp, eng1_fire_burning == 1);
    fire_picture(g, fire_sides[0]);
    // The bell for both sides is kept here.
    if (warn_fire_bell_latch == 1 && warn_fire_bell_silence == 1) warn_fire_bell_latch = 2;
    if (!warn_lh_fire_lamp && !warn_rh_fire_lamp && !warn_lh_fire_test && !warn_rh_fire_test) {
        warn_fire_bell_latch = 0;
        warn_fire_bell_silence = 0;
    }
}

void rh_fire_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    light_fire(warn_rh_fire_lamp, eng2_fire_state == fire_burning);
    fire_picture(g, fire_sides[1]);
}

constexpr auto fire_area = gauge::areas(gauge::area(0, 0, 80, 40, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(warn_lhengfire_zt6k, lh_fire_callback, fire_light_click<0>,
           gauge::elements(gauge::icon(3631, 0, 0, gauge::image::bright_lamp),
                           gauge::static_image(3630, 0, 0, gauge::image::plain)),
           fire_area);
ZT6K_GAUGE(warn_rhengfire_zt6k, rh_fire_callback, fire_light_click<1>,
           gauge::elements(gauge::icon(3633, 0, 0, gauge::image::bright_lamp),
                           gauge::static_image(3632, 0, 0, gauge::image::plain)),
           fire_area);

namespace {

// ================================================================ extinguishers
// vormelik eng1_extinct_zt6k, vormelik eng2_extinct_zt6k

// Discharge needs a fire and a bus that has been live once since loading;
// after that the bottle fires even on a dead bus.
int32_t eng1_extinguisher_click(int, uint32_t) {
    if (eng1_fire_burning == 1 && elec_dc_ess_ever_powered == 1) eng1_extinguisher_fired = 1;
    return 0;
}

int32_t eng2_extinguisher_click(int, uint32_t) {
    if (eng2_fire_state == fire_burning && elec_dc_ess_ever_powered == 1) eng2_extinguisher_fired = 1;
    return 0;
}

void eng1_extinguisher_callback(GAUGEHDR*, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (fuel_lh_hp_cock == 0 && fuel_lh_bp_cock == 0 && eng1_extinguisher_fired == 1 &&
        eng1_fire_state == fire_burning)
        eng1_fire_state = fire_out;
}

void eng2_extinguisher_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    if (eng2_fire_state == fire_burning && fuel_rh_hp_cock == 0 && fuel_rh_bp_cock == 0 &&
        eng2_extinguisher_fired == 1)
        eng2_fire_state = 0;
    if (eng2_fire_state == 0) eng2_extinguisher_fired = 0;
    startup_sequence_step(g);
}

constexpr auto extinguisher_area = gauge::areas(gauge::area(20, 10, 70, 50, CURSOR_HAND, MOUSE_LEFTSINGLE));

} // namespace

ZT6K_GAUGE(eng1_extinct_zt6k, eng1_extinguisher_callback, eng1_extinguisher_click,
           gauge::elements(gauge::static_image(3634, 0, 0, gauge::image::plain)), extinguisher_area,
           .tooltip = "eng1 extinguisher");
ZT6K_GAUGE(eng2_extinct_zt6k, eng2_extinguisher_callback, eng2_extinguisher_click,
           gauge::elements(gauge::static_image(3635, 0, 0, gauge::image::plain)), extinguisher_area,
           .tooltip = "eng2 extinguisher");

namespace {

// ================================================================ reverser lights
// vormelik eng_rev_zt6k

enum ReverserElement : unsigned { rev1_blue, rev1_amber, rev2_blue, rev2_amber, rev_background };

constexpr double reverser_ticks = 36;

struct Reverser {
    MODULE_VAR& position;
    uint32_t& deadline;
    uint8_t& phase;
    uint8_t& deployed;
    unsigned blue, amber;
    bool engine1; // the engine-1 lights die with its extinguisher; engine 2 has no such rule
};
const Reverser reversers[2] = {
    {mv_eng1_reverser, rev_eng1_deadline, rev_eng1_phase, rev_eng1_deployed, rev1_blue, rev1_amber, true},
    {mv_eng2_reverser, rev_eng2_deadline, rev_eng2_phase, rev_eng2_deployed, rev2_blue, rev2_amber, false},
};

// The deadline rule: reached once it is at or below the tick count.
bool reached(uint32_t deadline, double ticks) { return static_cast<double>(deadline) <= ticks; }

uint32_t ticks_from_now(double ticks) {
    const double t = ticks + reverser_ticks;
    return t > 0 ? to_u32(t) : 0;
}

void reverser_lights(GAUGEHDR* g, const Reverser& r) {
    host::lookup(r.position);
    const bool out = mv_value(r.position) >= 0.01;
    const bool extinguished = r.engine1 && eng1_extinguisher_fired == 1;
    bool blue = false, amber = false;
    if (elec_dc_powered == 1 && out && r.deployed == 0 && !extinguished) {
        blue = true;
        const double now = tick_now();
        if (r.phase == 0) {
            r.deadline = ticks_from_now(now);
            r.phase = 1;
        }
        if (r.phase == 1 && reached(r.deadline, now)) {
            amber = true;
            r.deployed = 1;
            if (!r.engine1) r.deadline = 0;
        }
    } else if (elec_dc_powered == 1 && out && r.deployed == 1 && !extinguished) {
        blue = amber = true;
        if (r.engine1) r.deadline = 0;
    } else if (elec_dc_powered == 1 && !out && r.deployed == 1) {
        const double now = tick_now();
        if (r.phase == 1) {
            r.deadline = ticks_from_now(now);
            r.phase = 0;
        }
        if (r.phase == 0 && reached(r.deadline, now)) {
            r.deployed = 0;
            r.deadline = 0;
        } else {
            blue = !extinguished;
        }
    }
    element_set_visible(g, r.blue, blue);
    element_set_visible(g, r.amber, amber);
}

void reverser_callback(GAUGEHDR* g, uint32_t service, uintptr_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    for (const Reverser& r : reversers) reverser_lights(g, r);
}

} // namespace

ZT6K_GAUGE(eng_rev_zt6k, reverser_callback, nullptr,
           gauge::elements(gauge::icon(3637, 10, 10, gauge::image::lit_lamp),
                           gauge::icon(3638, 45, 10, gauge::image::lit_lamp),
                           gauge::icon(3637, 105, 10, gauge::image::lit_lamp),
                           gauge::icon(3638, 70, 10, gauge::image::lit_lamp),
                           gauge::static_image(3636, 0, 0, gauge::image::plain)),
           gauge::no_areas, .help_id = 0xA44B);
