// Key-event effects, one block per system. Writes go through sim_set, so a
// variable a test has pinned keeps its value. Values are the host's 32-bit
// integers; surface positions are signed (a negative value arrives as its
// two's complement).
//
// Logged only, with no modelled effect:
//   key_parking_brake_auto: sent every frame while the parking brake is set
//   with green pressure; it leaves the host parking brake as it is.
#include "host/effects.h"

#include <string_view>

#include "host/host.h"
#include "contract/host_var_ids.h"
#include "contract/key_events.h"

namespace zt6k {

namespace {

double as_signed(uint32_t value) { return static_cast<int32_t>(value); }

// Host states that the master frame logic holds in place.
void master_frame_states(Host& host) {
    host.on_key_event(key_master_keep_on,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_master_keep_on"), v ? 1.0 : 0.0); });
    host.on_key_event(key_master_keep_off, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_master_keep_off"), 0.0); });
    host.on_key_event(key_audio_a_set, [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_audio_a"), v ? 1.0 : 0.0); });
    host.on_key_event(key_ext_power_set,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_ext_power_on"), v ? 1.0 : 0.0); });
}

// Spoilers and the three flight-control surfaces.
void flight_controls(Host& host) {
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

} // namespace

void install_key_effects(Host& host) {
    master_frame_states(host);
    flight_controls(host);
    register_electrical_effects(host);
    register_radios_effects(host);
}

} // namespace zt6k
