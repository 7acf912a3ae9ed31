// Key-event effects of the master frame logic: the host states it holds in
// place (keep-on, keep-off, audio, external power).
//
// Logged only, with no modelled effect:
//   key_parking_brake_auto: sent every frame while the parking brake is set
//   with green pressure; it leaves the host parking brake as it is.
#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

void register_master_frame_effects(Host& host) {
    host.on_key_event(key_master_keep_on,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_master_keep_on"), v ? 1.0 : 0.0); });
    host.on_key_event(key_master_keep_off, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_master_keep_off"), 0.0); });
    host.on_key_event(key_audio_a_set, [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_audio_a"), v ? 1.0 : 0.0); });
    host.on_key_event(key_ext_power_set,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_ext_power_on"), v ? 1.0 : 0.0); });
}

} // namespace zt6k
