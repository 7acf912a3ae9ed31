// Key-event effects of the electrical systems: the five events that bring the
// host's own electrical switches on, and the gyro alignment sent while the
// TADG supply is live. A host switch pinned at 0.0 keeps the module's
// synchronisation sending. The electrical failure and the engine values the
// network reads are plain host variables a test or scenario sets itself.
#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"

namespace zt6k {

namespace {

void switch_on(Host& host, uint32_t event, uint32_t variable) {
    host.on_key_event(event, [variable](Host& h, uint32_t) { h.vars().sim_set(variable, 1.0); });
}

} // namespace

void register_electrical_effects(Host& host) {
    switch_on(host, key_battery_switch_sync, var("mv_battery_switch"));
    switch_on(host, key_master2_switch_sync, var("mv_master2_switch"));
    switch_on(host, key_tadg_switch_sync, var("mv_tadg_switch"));
    switch_on(host, key_gen1_switch_sync, var("mv_gen1_switch"));
    switch_on(host, key_gen2_switch_sync, var("mv_gen2_switch"));
    // Aligning the gyro takes its drift away.
    host.on_key_event(key_gyro_align, [](Host& h, uint32_t) { h.vars().sim_set(var("mv_gyro_drift"), 0.0); });
}

} // namespace zt6k
