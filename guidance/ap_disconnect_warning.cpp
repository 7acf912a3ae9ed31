// The autopilot-disconnect warning, run every frame from the GPS panel toggle
// after its own picture step: once the autopilot has been on, the master
// reading off (or power or hydraulics failing) lights the lamp (element 1 of
// that gauge) for 77 ticks and asks the central warning for the gong, code 9.
//
// Reads `mv_ap_master`, `elec_dc_ess_powered`, `hyd_green_press`,
// `hyd_blue_press`, `ap_descent_mode`; writes `ap_disc_armed`,
// `ap_disc_gong_inhibit`, `ap_descent_armed`, `warn_ap_disc_latch`, and
// releases code 9 of `warn_active_code`.
#include "guidance/ap_disconnect_warning.h"

#include <initializer_list>

#include "guidance/autopilot.h"
#include "guidance/autopilot_panels.h"
#include "instruments/central_warning.h"
#include "module/gauge_access.h"
#include "module/host_services.h"
#include "module/host_vars.h"
#include "systems/power_hydraulics/electrical_network.h"
#include "systems/power_hydraulics/hydraulics.h"

namespace {

uint8_t ap_disc_state = 0;
uint8_t ap_disc_warning_on = 0;
int32_t ap_disc_timer = 0;
uint8_t ap_disc_timer_armed = 0;

constexpr unsigned disconnect_lamp = 1;
constexpr uint8_t disconnect_code = 9;
constexpr double warning_ticks = 77;

} // namespace

void ap_disconnect_warning_update(GAUGEHDR* gauge) {
    for (MODULE_VAR* v : {&mv_nav1_signal, &mv_ap_master, &mv_nav1_gs_received, &mv_radio_altitude_m,
                          &mv_throttle1_lever, &mv_throttle2_lever})
        host::lookup(*v);
    if (ap_disc_armed == 1 && (mv_is_off(mv_ap_master) || elec_dc_ess_powered == 0 || hyd_green_press <= 1400 ||
                               hyd_blue_press <= 1400))
        ap_disc_state = 1;
    if (mv_is_on(mv_ap_master)) {
        ap_disc_armed = 1;
        ap_disc_state = 0;
    }
    if (ap_disc_state == 1 && elec_dc_ess_powered == 1) {
        tick_timer_arm(ap_disc_timer, ap_disc_timer_armed, warning_ticks);
        if (!tick_timer_due(ap_disc_timer)) {
            ap_disc_warning_on = 1;
        } else {
            ap_disc_warning_on = 0;
            ap_disc_timer = 0;
            ap_disc_timer_armed = 0;
            ap_disc_state = 0;
            ap_disc_gong_inhibit = ap_descent_mode == 1 ? 2 : 0;
            ap_disc_armed = 0;
            ap_descent_armed = 0;
        }
    }
    const bool lamp = ap_disc_warning_on == 1 && elec_dc_ess_powered == 1;
    if (lamp && ap_disc_gong_inhibit == 0 && warn_ap_disc_latch == 0) warn_ap_disc_latch = 1;
    element_set_visible(gauge, disconnect_lamp, lamp);
    if (ap_disc_warning_on == 0) {
        // A request still waiting when the warning ends is withdrawn, as well as a sounded one.
        if (warn_ap_disc_latch == 2 || warn_ap_disc_latch == 1) warn_ap_disc_latch = 0;
        if (warn_active_code == disconnect_code) warn_active_code = 0;
    }
}
