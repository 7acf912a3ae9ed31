// Key-event effects of the flight controls: spoilers and the three
// flight-control surfaces. Surface positions are signed.
#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

void register_flight_controls_effects(Host& host) {
    constexpr double spoilers_full = 16383.0;
    auto set_spoilers = [](Host& h, double position) {
        h.vars().sim_set(var("mv_spoiler_lh_pos"), position);
        h.vars().sim_set(var("mv_spoiler_rh_pos"), position);
    };
    host.on_key_event(key_spoilers_set, [set_spoilers](Host& h, uint32_t v) { set_spoilers(h, as_signed(v)); });
    host.on_key_event(key_spoilers_extend, [set_spoilers](Host& h, uint32_t) { set_spoilers(h, spoilers_full); });
    host.on_key_event(key_spoilers_retract, [set_spoilers](Host& h, uint32_t) { set_spoilers(h, 0.0); });

    host.on_key_event(key_aileron_centre, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_aileron_pos"), 0.0); });
    host.on_key_event(key_rudder_centre, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_rudder_pos"), 0.0); });
    host.on_key_event(key_rudder_set,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_rudder_pos"), as_signed(v)); });
    host.on_key_event(key_elevator_set,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_elevator_pos"), as_signed(v)); });
}

} // namespace zt6k
