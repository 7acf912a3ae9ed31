// Key-event effects of the ice protection: pitot heat, the wing's structural
// de-ice, and the engine anti-ice, one event for both engines.
#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

void register_air_ice_effects(Host& host) {
    host.on_key_event(key_pitot_heat_on, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_pitot_heat"), 1.0); });
    host.on_key_event(key_pitot_heat_off, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_pitot_heat"), 0.0); });
    host.on_key_event(key_structural_deice_toggle, [](Host& h, uint32_t) {
        const double on = h.vars().get(var("mv_structural_deice")) > 0.0 ? 0.0 : 1.0;
        h.vars().sim_set(var("mv_structural_deice"), on);
    });
    host.on_key_event(key_eng_anti_ice_set, [](Host& h, uint32_t v) {
        const double on = v != 0 ? 1.0 : 0.0;
        h.vars().sim_set(var("mv_eng1_anti_ice"), on);
        h.vars().sim_set(var("mv_eng2_anti_ice"), on);
    });
}

} // namespace zt6k
