// Key-event effects of the engine controls: the starters, the throttles (set
// with a signed lever position, full and cut), the fuel levers, the engine
// failures, and the reversers that deploy while a lever stands in reverse.
// How the engines answer (N2 with its starter, light-off, fuel flow) is the
// engine model's (host/models/engines.h).
#include <algorithm>

#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

constexpr double lever_full = 16384.0;

struct EngineVars {
    uint32_t starter, failed, fuel_lever, lever, fraction, reverser;
};
constexpr EngineVars engine_vars[2] = {
    {var("mv_eng1_starter"), var("mv_eng1_failed"), var("mv_eng1_fuel_lever"), var("mv_throttle1_lever"),
     var("mv_throttle1_fraction"), var("mv_eng1_reverser")},
    {var("mv_eng2_starter"), var("mv_eng2_failed"), var("mv_eng2_fuel_lever"), var("mv_throttle2_lever"),
     var("mv_throttle2_fraction"), var("mv_eng2_reverser")},
};

void toggle(Host& host, uint32_t event, uint32_t variable) {
    host.on_key_event(event, [variable](Host& h, uint32_t) {
        h.vars().sim_set(variable, h.vars().get(variable) == 1.0 ? 0.0 : 1.0);
    });
}

void sets(Host& host, uint32_t event, uint32_t variable, double value) {
    host.on_key_event(event, [variable, value](Host& h, uint32_t) { h.vars().sim_set(variable, value); });
}

// The lever travels from full reverse to full forward and no further; the
// reverser is out exactly while the lever is behind idle.
void move_lever(Host& h, const EngineVars& e, double lever) {
    lever = std::clamp(lever, -lever_full, lever_full);
    h.vars().sim_set(e.lever, lever);
    h.vars().sim_set(e.fraction, lever / lever_full);
    h.vars().sim_set(e.reverser, lever < 0.0 ? 1.0 : 0.0);
}

void throttle(Host& host, const EngineVars& e, uint32_t set, uint32_t full, uint32_t cut) {
    host.on_key_event(set, [&e](Host& h, uint32_t value) { move_lever(h, e, as_signed(value)); });
    host.on_key_event(full, [&e](Host& h, uint32_t) { move_lever(h, e, lever_full); });
    host.on_key_event(cut, [&e](Host& h, uint32_t) { move_lever(h, e, 0.0); });
}

} // namespace

void register_engines_effects(Host& host) {
    toggle(host, key_eng1_starter_toggle, engine_vars[0].starter);
    toggle(host, key_eng2_starter_toggle, engine_vars[1].starter);
    toggle(host, key_eng1_fail_toggle, engine_vars[0].failed);
    toggle(host, key_eng2_fail_toggle, engine_vars[1].failed);
    sets(host, key_eng1_fuel_on, engine_vars[0].fuel_lever, 1.0);
    sets(host, key_eng1_fuel_off, engine_vars[0].fuel_lever, 0.0);
    sets(host, key_eng2_fuel_on, engine_vars[1].fuel_lever, 1.0);
    sets(host, key_eng2_fuel_off, engine_vars[1].fuel_lever, 0.0);
    throttle(host, engine_vars[0], key_throttle1_set, key_throttle1_full, key_throttle1_cut);
    throttle(host, engine_vars[1], key_throttle2_set, key_throttle2_full, key_throttle2_cut);
}

} // namespace zt6k
