// Key-event effects of the host's own autopilot: the master, the lateral
// holds (wings level, heading, NAV: switching one on clears the other two),
// the altitude hold that the latch engages, and the heading, vertical-speed
// and altitude targets the flight model's holds fly. The calculator answers
// "(A:AUTO COORDINATION,bool)" with 0: the host does not coordinate turns.
//
// Logged only, with no modelled effect:
//   key_ap_nav_aux_off: the second NAV mode, which this host does not have
//   key_ap_ready_off_extra: the last mode-off event of the readiness button
#include "contract/key_events.h"
#include "host/effects/effects.h"
#include "host/host.h"
#include "host/models/flight.h"

namespace zt6k {

void register_autopilot_effects(Host& host) {
    auto set = [](Host& h, uint32_t id, bool on) { h.vars().sim_set(id, on ? 1.0 : 0.0); };
    // One lateral mode at a time.
    auto lateral = [set](Host& h, uint32_t id) {
        for (uint32_t mode : {var("mv_ap_wing_leveler"), var("mv_ap_hdg_hold"), var("mv_ap_nav_hold")})
            set(h, mode, mode == id);
    };
    host.on_key_event(key_ap_master_on, [set](Host& h, uint32_t) { set(h, var("mv_ap_master"), true); });
    host.on_key_event(key_ap_master_off, [set](Host& h, uint32_t) {
        set(h, var("mv_ap_master"), false);
        set(h, var("mv_ap_alt_hold"), false);
    });
    host.on_key_event(key_ap_wing_leveler_on, [lateral](Host& h, uint32_t) { lateral(h, var("mv_ap_wing_leveler")); });
    host.on_key_event(key_ap_hdg_hold_on, [lateral](Host& h, uint32_t) { lateral(h, var("mv_ap_hdg_hold")); });
    host.on_key_event(key_ap_nav_hold_on, [lateral](Host& h, uint32_t) { lateral(h, var("mv_ap_nav_hold")); });
    host.on_key_event(key_ap_gps_nav_on, [lateral](Host& h, uint32_t) { lateral(h, var("mv_ap_nav_hold")); });
    host.on_key_event(key_ap_wing_leveler_off, [set](Host& h, uint32_t) { set(h, var("mv_ap_wing_leveler"), false); });
    host.on_key_event(key_ap_hdg_hold_off, [set](Host& h, uint32_t) { set(h, var("mv_ap_hdg_hold"), false); });
    host.on_key_event(key_ap_nav_hold_off, [set](Host& h, uint32_t) { set(h, var("mv_ap_nav_hold"), false); });
    host.on_key_event(key_ap_flag111_off, [set](Host& h, uint32_t) {
        set(h, var("mv_ap_flag111"), false);
        set(h, var("mv_ap_flag112"), false);
    });
    host.on_key_event(key_ap_latch, [set](Host& h, uint32_t) { set(h, var("mv_ap_alt_hold"), true); });
    host.on_key_event(key_ap_hdg_bug_set, [](Host& h, uint32_t v) { flight_model(h).ap.heading_deg = v; });
    host.on_key_event(key_ap_vs_set, [](Host& h, uint32_t v) { flight_model(h).ap.vs_fpm = as_signed(v); });
    host.on_key_event(key_ap_alt_set, [](Host& h, uint32_t v) { flight_model(h).ap.altitude_ft = as_signed(v); });
    host.on_key_event(key_aileron_set,
                      [](Host& h, uint32_t v) { h.vars().sim_set(var("mv_aileron_pos"), as_signed(v)); });
    host.set_calculator("(A:AUTO COORDINATION,bool)", 0.0);
}

} // namespace zt6k
